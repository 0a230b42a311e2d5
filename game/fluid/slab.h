#pragma once

#include <memory>

#include "engine/gfx/render_target.h"

namespace tincture {

// One render target of the dye solver: no depth, clamped at the edges, allocated at once.
struct Slab {
    std::shared_ptr<engine::RenderTarget> Read;

    Slab() = default;
    Slab(int width, int height, engine::TextureFormat format, engine::TextureFilter filter);
};

// Two targets for a field that each pass rewrites: a pass reads Read, renders into Write and swaps, so that
// Read always holds the newest state.
struct DoubleSlab {
    std::shared_ptr<engine::RenderTarget> Read;
    std::shared_ptr<engine::RenderTarget> Write;

    DoubleSlab() = default;
    DoubleSlab(int width, int height, engine::TextureFormat format, engine::TextureFilter filter);
    void Swap() { Read.swap(Write); }
};

}  // namespace tincture
