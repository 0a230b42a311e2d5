/*
 * Checks that copying a render target gives an independent texture of the same size without
 * mipmaps, by repainting the target after the copy and reading the copy's pixels.
 */
#include <gtest/gtest.h>

#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/texture.h"
#include "game/framework/utility.h"
#include "tests/engine/gfx/gfx_test.h"

namespace tincture {
namespace {

using TextureCopy = engine::test::GfxTest;

TEST_F(TextureCopy, CopiesTheTargetsPictureIntoANewTexture) {
    auto target = engine::RenderTarget::Create({4, 2});
    engine::Clear(target.get(), {1, 0, 0, 1});
    auto copy = Utility::toTexture2D(*target);
    // Blue replaces red in the target alone: a copy sharing its storage would now read 0 in byte 0
    // and 255 in byte 2.
    engine::Clear(target.get(), {0, 0, 1, 1});
    EXPECT_EQ(copy->Size(), glm::ivec2(4, 2));
    EXPECT_FALSE(copy->Options().mipmaps);
    auto pixels = engine::ReadPixels(*copy);
    ASSERT_EQ(pixels.size(), 4u * 2 * 4);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
}

}  // namespace
}  // namespace tincture
