/*
 * Allocates the solver's render targets through one helper, so that single and double slabs get
 * the same clamping and no depth.
 */
#include "game/fluid/slab.h"

namespace tincture {
namespace {

std::shared_ptr<engine::RenderTarget> Target(int width, int height, engine::TextureFormat format,
                                             engine::TextureFilter filter) {
    return engine::RenderTarget::Create(
        {width, height}, {.format = format, .filter = filter, .wrap = engine::TextureWrap::Clamp, .depth = false});
}

}  // namespace

Slab::Slab(int width, int height, engine::TextureFormat format, engine::TextureFilter filter)
    : Read(Target(width, height, format, filter)) {}

// Both targets are alike in size, format and filter, so a swap changes nothing but which one holds
// the newest state.
DoubleSlab::DoubleSlab(int width, int height, engine::TextureFormat format, engine::TextureFilter filter)
    : Read(Target(width, height, format, filter)), Write(Target(width, height, format, filter)) {}

}  // namespace tincture
