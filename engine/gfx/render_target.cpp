/*
 * Builds framebuffers that draw into a colour texture, with optional 4-sample buffers and depth,
 * and makes them or the screen current. A plain target draws straight into the texture's
 * framebuffer; a multisampled one draws into renderbuffers, and Resolve copies the result into the
 * texture. Raw framebuffer binds bypass the cache in gl, so code that makes them must set the
 * cached name again.
 */
#include "engine/gfx/render_target.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/gfx/gl.h"

namespace engine {
namespace {

constexpr int kMultisamples = 4;
constexpr int kDepthBytes = 4;

GLenum ColorStorage(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8: return GL_RGBA8;
        case TextureFormat::RGBA16F: return GL_RGBA16F;
        case TextureFormat::R8: return GL_R8;
        case TextureFormat::RG16F: return GL_RG16F;
        case TextureFormat::R16F: return GL_R16F;
        case TextureFormat::Depth: break;
    }
    throw std::invalid_argument("A render target's colour cannot be a depth format");
}

// Bytes a pixel, for the memory count alone; the default covers RGBA8 and RG16F.
int ColorBytes(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA16F: return 8;
        case TextureFormat::R8: return 1;
        case TextureFormat::R16F: return 2;
        default: return 4;
    }
}

void CheckComplete(glm::ivec2 size) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(fmt::format("A {}x{} render target is incomplete (0x{:x})", size.x, size.y, status));
}

}  // namespace

std::shared_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size, const RenderTargetOptions& options) {
    return std::make_shared<RenderTarget>(Key{}, size, options);
}

RenderTarget::RenderTarget(Key, glm::ivec2 size, const RenderTargetOptions& options) : _size(size), _options(options) {
    if (options.samples != 1 && options.samples != kMultisamples)
        throw std::invalid_argument(fmt::format("A render target takes 1 or 4 samples, not {}", options.samples));
    // Looked up ahead of the GL objects so that a depth format throws first, even for a
    // single-sample target, which makes no other use of the result.
    GLenum storage = ColorStorage(options.format);
    _color = Texture::Create(size, {options.format, options.filter, options.wrap, false});
    _generation = gl::Generation();

    GLuint name = 0;
    glGenFramebuffers(1, &name);
    _resolved = name;
    gl::BindFramebuffer(_resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->Handle(), 0);

    if (Multisampled()) {
        // The check at the end sees only the framebuffer bound last, so the texture's is checked
        // before the multisampled one replaces it.
        CheckComplete(size);
        glGenFramebuffers(1, &name);
        _multisampled = name;
        gl::BindFramebuffer(_multisampled);
        glGenRenderbuffers(1, &name);
        _colorBuffer = name;
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kMultisamples, storage, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
        // Counts the renderbuffers, not the texture: 256x256 RGBA8 at 4 samples adds 1048576
        // bytes, and depth as much again.
        _bufferBytes += int64_t(size.x) * size.y * ColorBytes(options.format) * kMultisamples;
    }
    if (options.depth) {
        glGenRenderbuffers(1, &name);
        _depthBuffer = name;
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        // Depth attaches to the framebuffer that draws use, and its sample count must match the
        // colour's or that framebuffer is incomplete.
        int samples = Multisampled() ? kMultisamples : 1;
        if (Multisampled())
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        _bufferBytes += int64_t(size.x) * size.y * kDepthBytes * samples;
    }
    CheckComplete(size);
    gl::TrackMemory(_bufferBytes);
}

RenderTarget::~RenderTarget() {
    // The names went with their context; deleting them in a newer one could hit unrelated objects.
    if (!gl::Alive(_generation)) return;
    for (GLuint framebuffer : {_resolved, _multisampled}) {
        if (!framebuffer) continue;
        // GL may hand the freed name out again, so the cache must not go on taking it for bound.
        gl::ForgetFramebuffer(framebuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }
    for (GLuint buffer : {_colorBuffer, _depthBuffer})
        if (buffer) glDeleteRenderbuffers(1, &buffer);
    gl::TrackMemory(-_bufferBytes);
}

void RenderTarget::Bind() {
    // Whatever is drawn next lands in the colour.
    _color->MarkChanged();
    gl::BindFramebuffer(Multisampled() ? _multisampled : _resolved);
    gl::Viewport(0, 0, _size.x, _size.y);
}

void RenderTarget::Resolve() {
    if (!Multisampled()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
    // A scissor box would clip the copy too.
    gl::Scissor(false);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Both binding points now differ from the cache's single one.
    gl::Current().framebuffer = _resolved;
    // Leaves the single-sample framebuffer bound, so further draws into this target need Bind
    // again.
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
}

}  // namespace engine

namespace engine {

// The size leaves out the picture's origin: a screen rectangle at 0,60 of 1920x1080 returns
// 1920x1080, and the offset is found only in the viewport.
glm::ivec2 BindRenderTarget(RenderTarget* target) {
    if (target) {
        target->Bind();
        return target->Size();
    }
    auto rect = gl::ScreenRect();
    gl::BindFramebuffer(0);
    gl::Viewport(rect[0], rect[1], rect[2], rect[3]);
    return {rect[2], rect[3]};
}

// For the screen the box stays on after the call, until something else sets it.
void ScissorToTarget(RenderTarget* target) {
    if (target) {
        gl::Scissor(false);
        return;
    }
    auto rect = gl::ScreenRect();
    gl::Scissor(true, rect[0], rect[1], rect[2], rect[3]);
}

}  // namespace engine
