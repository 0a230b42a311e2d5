/*
 * Runs full-screen and rectangle passes into a render target or the screen, and clears, copies and
 * reads back pixels. The drawing calls bind the target and set the scissor first, then go through
 * DrawPass, which applies the material, fills its uniforms, draws and resolves the target.
 * Readbacks of targets and textures check the format before they reach Read. Passes and texture
 * readbacks share one PassKit, rebuilt when the GL generation changes.
 */
#include "engine/gfx/passes.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/gfx/gl.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"

namespace engine {
namespace {

constexpr int kRgba = 4;

// Things every pass shares, made with the context that uses them.
struct PassKit {
    uint32_t generation = 0;
    // Draws here fetch no vertex attributes, but a core profile context still refuses to draw
    // without a vertex array bound.
    GLuint emptyVertexArray = 0;
    GLuint scratchFramebuffer = 0;
    std::shared_ptr<Material> copy;
};

// Names made in one context mean nothing in another, so a changed generation drops the old ones
// without deleting them. The same reset empties copy, which the plain Blit then creates again.
PassKit& Kit() {
    static PassKit kit;
    if (kit.generation != gl::Generation()) {
        kit = {};
        kit.generation = gl::Generation();
        glGenVertexArrays(1, &kit.emptyVertexArray);
        glGenFramebuffers(1, &kit.scratchFramebuffer);
    }
    return kit;
}

// Throws unless the rectangle is non-empty and wholly inside. In a 64x64 picture x 56 with width 8
// just fits (64), x 60 with width 8 does not (68).
void CheckArea(glm::ivec2 size, const PixelRect& rect) {
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.x + rect.width > size.x ||
        rect.y + rect.height > size.y)
        throw std::out_of_range(fmt::format("Rectangle {},{} {}x{} is outside the {}x{} picture", rect.x, rect.y,
                                            rect.width, rect.height, size.x, size.y));
}

void CheckRect(glm::ivec2 size, const PixelRect& rect, size_t count) {
    CheckArea(size, rect);
    // The count is in channel values, not bytes: a 16x8 rectangle needs 512 elements, be they
    // uint8_t or float.
    if (count != size_t(rect.width) * rect.height * kRgba)
        throw std::invalid_argument("The buffer does not hold the rectangle's pixels");
}

// The caller must have sized `out` for width * height * 4 values of the given type, as
// glReadPixels is not told its length.
void Read(GLuint framebuffer, const PixelRect& rect, GLenum type, void* out) {
    gl::BindFramebuffer(framebuffer);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, type, out);
}

GLuint TextureFramebuffer(const Texture& texture) {
    GLuint framebuffer = Kit().scratchFramebuffer;
    gl::BindFramebuffer(framebuffer);
    // Attaching replaces the previous texture, so the returned framebuffer stands for this one
    // only until the next call.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Handle(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("This texture's format cannot be read back");
    return framebuffer;
}

// Draws the pass into the bound target, within the viewport and the scissor box that are set: the full-screen
// triangle, or with rects given those rectangles (in the target's pixels).
void DrawPass(const std::shared_ptr<Texture>& source, RenderTarget* target, const Material& material,
              std::span<const PixelRect> rects = {}) {
    PassKit& kit = Kit();
    // glUniform calls act on the program in use, so the material has to be applied before the
    // uniforms below are set.
    material.Apply();
    gl::SetDepth(false, false);
    gl::SetCull(CullMode::None);
    const Shader& shader = *material.GetShader();
    if (source) {
        int unit = shader.Common().sourceUnit;
        if (unit >= 0) gl::BindTexture(unit, source->Handle());
        int texel = shader.Common().texelSize;
        if (texel >= 0) glUniform2f(texel, 1.0f / float(source->Width()), 1.0f / float(source->Height()));
    }
    // Set on every draw, as a full pass draws no rectangles.
    if (shader.Common().blitRectCount >= 0) glUniform1i(shader.Common().blitRectCount, GLint(rects.size()));
    if (!rects.empty()) {
        if (shader.Common().blitRects < 0) throw std::logic_error(fmt::format("{} draws no rectangles", shader.Name()));
        const glm::vec2 size = target ? glm::vec2(target->Size()) : glm::vec2(1.0f);
        std::vector<glm::vec4> corners;
        // Each rectangle becomes its lower left and upper right corners in clip space: 16,0 16x32
        // in a 64x64 target gives (-0.5, -1) and (0, 0).
        for (const PixelRect& rect : rects)
            corners.emplace_back(glm::vec2(rect.x, rect.y) / size * 2.0f - 1.0f,
                                 glm::vec2(rect.x + rect.width, rect.y + rect.height) / size * 2.0f - 1.0f);
        glUniform4fv(shader.Common().blitRects, GLsizei(corners.size()), &corners[0].x);
    }
    gl::BindVertexArray(kit.emptyVertexArray);
    // Two triangles a rectangle: 3 rectangles make 6 triangles and 18 vertices, which the vertex
    // stage places by itself.
    const auto triangles = rects.empty() ? 1 : 2 * rects.size();
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(3 * triangles));
    gl::CountDraw(int64_t(triangles));
    // Without this a multisampled target's Color() would still show the picture from before the
    // pass.
    if (target) target->Resolve();
}

}  // namespace

void Blit(const std::shared_ptr<Texture>& source, RenderTarget* target, const Material& material) {
    BindRenderTarget(target);
    ScissorToTarget(target);
    DrawPass(source, target, material);
}

void Blit(const std::shared_ptr<Texture>& source, RenderTarget& target, const Material& material,
          const PixelRect& area) {
    // An empty area draws nothing, and the target is neither bound nor marked as changed.
    if (area.width <= 0 || area.height <= 0) return;
    BindRenderTarget(&target);
    gl::Scissor(true, area.x, area.y, area.width, area.height);
    DrawPass(source, &target, material);
    gl::Scissor(false);
}

void BlitRects(RenderTarget& target, const Material& material, std::span<const PixelRect> rects) {
    if (rects.size() > size_t(kMaxBlitRects)) throw std::invalid_argument("Too many rectangles for one pass");
    // DrawPass takes an empty list to mean the full-screen triangle, so letting one through would
    // paint the whole target.
    if (rects.empty()) return;
    for (const PixelRect& rect : rects) CheckArea(target.Size(), rect);
    BindRenderTarget(&target);
    ScissorToTarget(&target);
    DrawPass(nullptr, &target, material, rects);
}

void Blit(const std::shared_ptr<Texture>& source, RenderTarget* target) {
    PassKit& kit = Kit();
    if (!kit.copy) kit.copy = Material::Create(Shader::Load("blit.glsl"));
    Blit(source, target, *kit.copy);
}

// Works on both targets' single-sample framebuffers, so a multisampled source gives the picture of
// its last Resolve.
void CopyArea(const RenderTarget& source, const PixelRect& area, RenderTarget& target, glm::ivec2 to) {
    CheckArea(source.Size(), area);
    CheckArea(target.Size(), {to.x, to.y, area.width, area.height});
    // Binding the target counts as drawing into it.
    target.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.ResolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.ResolvedFramebuffer());
    // glBlitFramebuffer obeys the scissor test, so a box left on would cut the copy short.
    gl::Scissor(false);
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, to.x, to.y, to.x + area.width,
                      to.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Both binding points now differ from the cache's single one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Current().framebuffer = 0;
}

void Clear(RenderTarget* target, glm::vec4 color) {
    BindRenderTarget(target);
    ScissorToTarget(target);
    bool depth = !target || target->Options().depth;
    // glClear obeys the depth mask, so depth writes go on first, and stay on afterwards; the depth
    // test is passed back as it was.
    if (depth) gl::SetDepth(gl::Current().depthTest, true);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    if (target) target->Resolve();
}

PingPong::PingPong(glm::ivec2 size, const RenderTargetOptions& options)
    : _targets{RenderTarget::Create(size, options), RenderTarget::Create(size, options)} {}

// GL leaves sampling a texture while drawing into it undefined, so the pass reads one target and
// writes the other. The index flips after the draw: if Blit throws, the current state stays
// current.
void PingPong::Step(const Material& material) {
    Blit(_targets[_current]->Color(), _targets[1 - _current].get(), material);
    _current = 1 - _current;
}

void PingPong::Step(const Material& material, const PixelRect& area) {
    Blit(_targets[_current]->Color(), *_targets[1 - _current], material, area);
    _current = 1 - _current;
}

// Both are cleared, so that a Step within a rectangle finds the new colour outside it and not an
// older state.
void PingPong::Clear(glm::vec4 color) {
    engine::Clear(_targets[0].get(), color);
    engine::Clear(_targets[1].get(), color);
}

// Format and size are checked before GL writes through the pointer. The resolved framebuffer is
// the one read, since glReadPixels fails on a multisampled one.
void ReadPixels(const RenderTarget& target, const PixelRect& rect, std::span<uint8_t> rgba) {
    if (IsFloatFormat(target.Options().format)) throw std::invalid_argument("A float target reads back as floats");
    CheckRect(target.Size(), rect, rgba.size());
    Read(target.ResolvedFramebuffer(), rect, GL_UNSIGNED_BYTE, rgba.data());
}

void ReadPixels(const RenderTarget& target, const PixelRect& rect, std::span<float> rgba) {
    if (!IsFloatFormat(target.Options().format))
        throw std::invalid_argument("Only a float target reads back as floats");
    CheckRect(target.Size(), rect, rgba.size());
    Read(target.ResolvedFramebuffer(), rect, GL_FLOAT, rgba.data());
}

std::vector<uint8_t> ReadPixels(const RenderTarget& target) {
    std::vector<uint8_t> pixels(size_t(target.Size().x) * target.Size().y * kRgba);
    ReadPixels(target, target.Color()->Whole(), pixels);
    return pixels;
}

std::vector<float> ReadPixelsFloat(const RenderTarget& target) {
    std::vector<float> pixels(size_t(target.Size().x) * target.Size().y * kRgba);
    ReadPixels(target, target.Color()->Whole(), pixels);
    return pixels;
}

std::vector<uint8_t> ReadPixels(const Texture& texture) {
    if (IsFloatFormat(texture.Format())) throw std::invalid_argument("A float texture reads as floats");
    std::vector<uint8_t> pixels(size_t(texture.Width()) * texture.Height() * kRgba);
    Read(TextureFramebuffer(texture), texture.Whole(), GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<float> ReadPixelsFloat(const Texture& texture) {
    if (!IsFloatFormat(texture.Format())) throw std::invalid_argument("Only a float texture reads as floats");
    std::vector<float> pixels(size_t(texture.Width()) * texture.Height() * kRgba);
    Read(TextureFramebuffer(texture), texture.Whole(), GL_FLOAT, pixels.data());
    return pixels;
}

Image ReadImage(const RenderTarget* target) {
    Image image;
    if (target) {
        image = Image(target->Size().x, target->Size().y);
        ReadPixels(*target, target->Color()->Whole(), image.pixels);
    } else {
        // The screen's picture can sit away from the window's corner, so its origin goes into the
        // read as well as its size.
        auto rect = gl::ScreenRect();
        image = Image(rect[2], rect[3]);
        Read(0, {rect[0], rect[1], rect[2], rect[3]}, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    image.FlipRows();
    return image;
}

}  // namespace engine
