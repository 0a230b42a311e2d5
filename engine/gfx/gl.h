#pragma once

// The one place that sees OpenGL ES. Only the engine's .cpp files include it.

#include <array>
#include <cstdint>

#include <GLES3/gl3.h>

#include "engine/gfx/graphics.h"

namespace engine::gl {

// What the device last set, so that drawing skips calls that change nothing. Valid while a context lives.
struct State {
    GLuint framebuffer = 0;
    std::array<int, 4> viewport{};
    bool scissor = false;
    std::array<int, 4> scissorRect{};
    GLuint program = 0;
    GLuint vertexArray = 0;
    int activeUnit = 0;
    static constexpr int kUnits = 16;
    std::array<GLuint, kUnits> textures{};
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = false;
    bool depthWrite = true;
    CullMode cull = CullMode::None;
};

// Each context gets a new generation; objects made under an older one are gone with it and are not deleted.
uint32_t Generation();
bool Alive(uint32_t generation);
// Called by the window around its context's life.
void ContextCreated();
void ContextDestroyed();

State& Current();
void BindFramebuffer(GLuint framebuffer);
void Viewport(int x, int y, int width, int height);
void Scissor(bool enabled, int x = 0, int y = 0, int width = 0, int height = 0);
void UseProgram(GLuint program);
void BindVertexArray(GLuint vertexArray);
void BindTexture(int unit, GLuint texture);
// Drops the cache's record of a name that is being deleted, since GL may hand it out again.
void ForgetTexture(GLuint texture);
void ForgetProgram(GLuint program);
void ForgetVertexArray(GLuint vertexArray);
void ForgetFramebuffer(GLuint framebuffer);
void SetBlend(BlendMode mode);
void SetDepth(bool test, bool write);
void SetCull(CullMode mode);

// Counts what the GPU holds, for the stats.
void TrackMemory(int64_t bytes);
void CountDraw(int64_t triangles);

// The screen's picture inside the drawable (letterboxed), in GL's pixels from the bottom left.
void SetScreenRect(int x, int y, int width, int height);
std::array<int, 4> ScreenRect();

}  // namespace engine::gl
