#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/gfx/image.h"
#include "engine/gfx/render_target.h"

namespace engine {

class Material;

// Draws one full-screen triangle into the target (none: the screen) with the material's shader, whose sampler
// uSource gets the source and uTexelSize its 1 / size. The material's blend mode applies; depth and culling do not.
// The shader's vertex stage can take its corner from fullscreen.glsl's FullscreenCorner.
void Blit(const std::shared_ptr<Texture>& source, RenderTarget* target, const Material& material);
// The same, drawing only the target's pixels in the rectangle (from its bottom left); the others keep theirs.
void Blit(const std::shared_ptr<Texture>& source, RenderTarget& target, const Material& material,
          const PixelRect& area);
// The same over these rectangles of the target alone (at most kMaxBlitRects), in one draw, the others keeping their
// pixels; texture coordinates run over the whole target as in a full pass. The shader's vertex stage takes its
// corners from fullscreen.glsl's PassCorner.
inline constexpr int kMaxBlitRects = 64;
void BlitRects(RenderTarget& target, const Material& material, std::span<const PixelRect> rects);
// A plain copy.
void Blit(const std::shared_ptr<Texture>& source, RenderTarget* target);
// Copies a rectangle of one target's pixels exactly into another of the same format, its corner at `to`.
void CopyArea(const RenderTarget& source, const PixelRect& area, RenderTarget& target, glm::ivec2 to);
// Fills a target (or the screen) with one colour, depth too when it has depth.
void Clear(RenderTarget* target, glm::vec4 color);

// Two targets for a simulation that reads last step's state and writes the next.
class PingPong {
public:
    PingPong(glm::ivec2 size, const RenderTargetOptions& options);

    // The state after the last step.
    RenderTarget& Current() { return *_targets[_current]; }
    const std::shared_ptr<Texture>& Result() const { return _targets[_current]->Color(); }
    glm::ivec2 Size() const { return _targets[0]->Size(); }
    // Runs the material over the current state into the other target, which becomes current.
    void Step(const Material& material);
    // The same within a rectangle: the new current target keeps what it held two steps ago elsewhere.
    void Step(const Material& material, const PixelRect& area);
    void Clear(glm::vec4 color);

private:
    std::shared_ptr<RenderTarget> _targets[2];
    int _current = 0;
};

// Reading back stalls the GPU: keep it off the per-frame path. Rows come as GL keeps them, the first at v = 0
// (the bottom of a rendered picture). Colour targets read as RGBA bytes (R8 fills G and B with 0, A with 255);
// Half-float targets read as four floats a pixel (channels they lack as 0, alpha as 1). The span overloads allocate
// nothing.
void ReadPixels(const RenderTarget& target, const PixelRect& rect, std::span<uint8_t> rgba);
void ReadPixels(const RenderTarget& target, const PixelRect& rect, std::span<float> rgba);
std::vector<uint8_t> ReadPixels(const RenderTarget& target);
std::vector<float> ReadPixelsFloat(const RenderTarget& target);
std::vector<uint8_t> ReadPixels(const Texture& texture);
std::vector<float> ReadPixelsFloat(const Texture& texture);
// The picture as seen, top row first: the target's, or with none the screen's.
Image ReadImage(const RenderTarget* target);

}  // namespace engine
