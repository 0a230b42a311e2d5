#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/gfx/texture.h"

namespace engine {

struct RenderTargetOptions {
    TextureFormat format = TextureFormat::RGBA8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool depth = false;
    // 1, or 4 for multisampling; drawing into a multisampled target is resolved into Color() when it ends.
    int samples = 1;
};

// A framebuffer drawing into a colour texture (and an optional depth buffer). Shared; freed with its last user.
class RenderTarget {
    struct Key {};

public:
    static std::shared_ptr<RenderTarget> Create(glm::ivec2 size, const RenderTargetOptions& options = {});

    RenderTarget(Key, glm::ivec2 size, const RenderTargetOptions& options);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    const std::shared_ptr<Texture>& Color() const { return _color; }
    glm::ivec2 Size() const { return _size; }
    const RenderTargetOptions& Options() const { return _options; }
    bool Multisampled() const { return _options.samples > 1; }

    // Makes this the target of the draws that follow, over its whole size.
    void Bind();
    // Copies the multisampled picture into Color(); the drawing code calls it when a pass ends.
    void Resolve();
    // The framebuffer that holds Color() itself, for reading back.
    uint32_t ResolvedFramebuffer() const { return _resolved; }

private:
    glm::ivec2 _size{};
    RenderTargetOptions _options;
    std::shared_ptr<Texture> _color;
    uint32_t _generation = 0;
    uint32_t _resolved = 0;      // the colour texture's framebuffer
    uint32_t _multisampled = 0;  // draws go here when multisampled
    uint32_t _colorBuffer = 0;   // multisampled colour
    uint32_t _depthBuffer = 0;
    int64_t _bufferBytes = 0;
};

}  // namespace engine

namespace engine {

// Makes the target (or, for none, the screen's letterboxed picture) the place the next draws go; its size in pixels.
glm::ivec2 BindRenderTarget(RenderTarget* target);
// Clears touch the whole framebuffer whatever the viewport: this keeps them off the screen's bars.
void ScissorToTarget(RenderTarget* target);

}  // namespace engine
