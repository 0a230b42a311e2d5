/*
 * Keeps a copy of the GL state and sends a call only when the wanted value differs from it, beside
 * the counts of draws and memory and the screen rectangle. Apart from the atomic revision counter,
 * this is file-level state without locks, so it belongs to one thread. ContextCreated has to run
 * before the setters are used, and GL state changed past them would leave the copy stale.
 */
#include "engine/gfx/gl.h"

#include <atomic>

namespace engine {
namespace {

GraphicsStats stats;
uint32_t generation = 0;
bool contextAlive = false;
gl::State state;
std::array<int, 4> screenRect{};

}  // namespace

uint64_t NextRevision() {
    static std::atomic<uint64_t> last{0};
    // The increment is one atomic step, so two threads cannot receive the same number; the first
    // one given is 1.
    return ++last;
}

const GraphicsStats& Stats() {
    return stats;
}

void ResetFrameStats() {
    stats.drawCalls = 0;
    stats.triangles = 0;
}

glm::ivec2 ScreenSize() {
    return {screenRect[2], screenRect[3]};
}

namespace gl {

uint32_t Generation() {
    return generation;
}
bool Alive(uint32_t objectGeneration) {
    // The number alone is not enough: after ContextDestroyed, generation still holds the dead
    // context's number until another is created.
    return contextAlive && objectGeneration == generation;
}

void ContextCreated() {
    ++generation;
    contextAlive = true;
    state = State{};
    // GL's own defaults differ from the cache's in these two.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Rows come without padding. At GL's default of 4, a one-byte-per-pixel row 3 pixels wide
    // would be read as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void ContextDestroyed() {
    contextAlive = false;
    screenRect = {};
    // What the context held went with it.
    stats.gpuBytes = 0;
}

State& Current() {
    return state;
}

void BindFramebuffer(GLuint framebuffer) {
    if (state.framebuffer == framebuffer) return;
    state.framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Viewport(int x, int y, int width, int height) {
    std::array<int, 4> rect{x, y, width, height};
    if (state.viewport == rect) return;
    state.viewport = rect;
    glViewport(x, y, width, height);
}

void Scissor(bool enabled, int x, int y, int width, int height) {
    if (enabled != state.scissor) {
        state.scissor = enabled;
        if (enabled)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
    // The cached rectangle stays when the test goes off, as it does in GL, so switching back on
    // with the same one needs no glScissor.
    if (!enabled) return;
    std::array<int, 4> rect{x, y, width, height};
    if (state.scissorRect == rect) return;
    state.scissorRect = rect;
    glScissor(x, y, width, height);
}

void UseProgram(GLuint program) {
    if (state.program == program) return;
    state.program = program;
    glUseProgram(program);
}

void BindVertexArray(GLuint vertexArray) {
    if (state.vertexArray == vertexArray) return;
    state.vertexArray = vertexArray;
    glBindVertexArray(vertexArray);
}

void BindTexture(int unit, GLuint texture) {
    // glBindTexture acts on the active unit, so that is switched first. The unit indexes the cache
    // and must lie in 0 to kUnits - 1.
    if (state.activeUnit != unit) {
        state.activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    if (state.textures[unit] == texture) return;
    state.textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void ForgetTexture(GLuint texture) {
    // One texture can sit on several units, so the search does not stop at the first match.
    for (auto& bound : state.textures)
        if (bound == texture) bound = 0;
}

void ForgetProgram(GLuint program) {
    // GL keeps a deleted program in use until another replaces it; the zero makes the next real
    // program go through.
    if (state.program == program) state.program = 0;
}

void ForgetVertexArray(GLuint vertexArray) {
    if (state.vertexArray == vertexArray) state.vertexArray = 0;
}

void ForgetFramebuffer(GLuint framebuffer) {
    if (state.framebuffer == framebuffer) state.framebuffer = 0;
}

void SetBlend(BlendMode mode) {
    if (state.blend == mode) return;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        // Blending is switched on only when coming from Opaque, so state.blend must keep the old
        // mode until the end.
        if (state.blend == BlendMode::Opaque) glEnable(GL_BLEND);
        // Alpha keeps the destination's alpha meaningful for targets that are composited later.
        switch (mode) {
            case BlendMode::Alpha:
                // Source alpha 0.5 over destination alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            // The alpha factors zero and one leave the destination's alpha untouched, here and in
            // Multiply.
            case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
            case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
            case BlendMode::Opaque: break;
        }
    }
    state.blend = mode;
}

void SetDepth(bool test, bool write) {
    if (state.depthTest != test) {
        state.depthTest = test;
        if (test)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    if (state.depthWrite != write) {
        state.depthWrite = write;
        // The mask governs glClear as well: depth is cleared only while writing is on.
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void SetCull(CullMode mode) {
    if (state.cull == mode) return;
    if (mode == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        if (state.cull == CullMode::None) glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    state.cull = mode;
}

void TrackMemory(int64_t bytes) {
    // A negative count takes memory off. ContextDestroyed zeroes the total, so objects of a dead
    // context must not subtract theirs afterwards.
    stats.gpuBytes += bytes;
}

void CountDraw(int64_t triangles) {
    ++stats.drawCalls;
    stats.triangles += triangles;
}

void SetScreenRect(int x, int y, int width, int height) {
    screenRect = {x, y, width, height};
}
std::array<int, 4> ScreenRect() {
    return screenRect;
}

}  // namespace gl
}  // namespace engine
