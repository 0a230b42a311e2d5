#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// How a material's colour meets what is already drawn.
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode { None, Back, Front };

struct GraphicsStats {
    int64_t gpuBytes = 0;   // textures, buffers and render buffers alive now
    int64_t drawCalls = 0;  // since the last ResetFrameStats
    int64_t triangles = 0;
};

const GraphicsStats& Stats();
// Called once a frame by whoever presents it.
void ResetFrameStats();

// A number that no earlier call gave, from any thread. Meshes, textures and materials take one whenever what they
// draw changes, so that whoever keeps a picture of them can tell whether it still shows them.
uint64_t NextRevision();

// The size in pixels of the screen's picture (the letterboxed part of the window); zero with no window.
glm::ivec2 ScreenSize();

}  // namespace engine
