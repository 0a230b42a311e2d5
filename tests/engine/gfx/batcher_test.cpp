/*
 * Checks the 2D batcher by drawing into a small target and reading pixels back. Each picture goes
 * through Begin, some drawing calls and End, and the tests compare chosen pixels or the number of
 * draw calls. Expected values follow from the geometry, with y pointing down and pixel (0, 0) at
 * the top left.
 */
#include "engine/gfx/batcher.h"

#include <gtest/gtest.h>

#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/texture.h"
#include "gfx_test.h"

namespace engine {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};

// A 64 x 64 target cleared to black, with one canvas unit to the pixel unless asked otherwise.
class BatcherTest : public test::GfxTest {
protected:
    void SetUp() override { _target = RenderTarget::Create({kSize, kSize}); }
    // The target's size in pixels stays fixed, so a larger canvas means more units per pixel: 640
    // units over 64 pixels is 10 each.
    void Begin(float canvas = kSize) {
        Clear(_target.get(), {0, 0, 0, 1});
        _batcher.Begin({canvas, canvas}, _target.get());
    }
    Image End() {
        // The batch has to be ended before the target is read, or drawing still held in it would
        // be absent from the picture.
        _batcher.End();
        return ReadImage(_target.get());
    }
    // The batcher is given plain pointers, so callers keep the returned texture until the batch
    // has ended.
    static std::shared_ptr<Texture> Solid(glm::u8vec4 color, glm::ivec2 size = {1, 1}) {
        Image image(size.x, size.y, color);
        return Texture::FromImage(image);
    }

    std::shared_ptr<RenderTarget> _target;
    Batcher2D _batcher;
};

TEST_F(BatcherTest, OneDrawCallPerRunOfTextureMaterialAndClip) {
    auto a = Solid({255, 0, 0, 255}), b = Solid({0, 255, 0, 255});
    struct Case {
        const char* what;
        std::vector<const Texture*> textures;
        int calls;
    };
    // Returning to an earlier texture does not join its old batch, because drawing order must
    // hold: a, b, a takes three calls. Shapes and plain quads, drawn without a texture, share one.
    for (const auto& c :
         {Case{"same", {a.get(), a.get(), a.get()}, 1}, Case{"alternating", {a.get(), b.get(), a.get()}, 3},
          Case{"colour and shapes", {nullptr, nullptr}, 1}}) {
        Begin();
        for (const Texture* texture : c.textures) {
            _batcher.Quad(texture, {0, 0, 8, 8}, kWhite);
            if (!texture) _batcher.Circle({4, 4}, 3, kRed);
        }
        End();
        EXPECT_EQ(_batcher.DrawCalls(), c.calls) << c.what;
    }
    Begin();
    _batcher.Quad(a.get(), {0, 0, 8, 8}, kWhite);
    // The texture never changes here. Setting the clip and removing it again splits the three
    // quads into three calls.
    _batcher.PushClip({0, 0, 4, 4});
    _batcher.Quad(a.get(), {0, 0, 8, 8}, kWhite);
    _batcher.PopClip();
    _batcher.Quad(a.get(), {0, 0, 8, 8}, kWhite);
    End();
    EXPECT_EQ(_batcher.DrawCalls(), 3);
}

TEST_F(BatcherTest, ClipsNestAndKeepDrawingInside) {
    Begin();
    _batcher.PushClip({0, 0, 32, 64});
    _batcher.PushClip({16, 0, 32, 32});  // meets its parent in x 16 to 32
    _batcher.Quad(nullptr, {0, 0, 64, 64}, kRed);
    _batcher.PopClip();
    // Drawn after the inner clip is removed, so only the outer one applies: white shows at x 10
    // and is cut off at x 40.
    _batcher.Quad(nullptr, {0, 48, 64, 16}, kWhite);
    _batcher.PopClip();
    Image picture = End();
    EXPECT_EQ(picture.At(20, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(10, 10), glm::u8vec4(0, 0, 0, 255));
    // Inside the inner rectangle, which reaches x 48, but outside its parent, so a nested clip can
    // only narrow the area.
    EXPECT_EQ(picture.At(40, 10), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(picture.At(20, 40), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(picture.At(10, 56), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(picture.At(40, 56), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(BatcherTest, ShapesHaveSmoothEdgesAtAnyScale) {
    // The same circle on canvases of two sizes covers the same pixels, with a one-pixel soft rim.
    for (float canvas : {64.0f, 640.0f}) {
        float unit = canvas / kSize;
        Begin(canvas);
        // The quarter in the radius puts the edges at 11.75 and 52.25 pixels, inside a pixel and
        // not on a border between two. On the larger canvas the same circle has centre 320 and
        // radius 202.5.
        _batcher.Circle(glm::vec2(32) * unit, 20.25f * unit, kWhite);
        Image picture = End();
        EXPECT_EQ(picture.At(32, 32).r, 255) << canvas;
        EXPECT_EQ(picture.At(2, 2).r, 0) << canvas;
        int partial = 0;
        // Counts the partly covered pixels along the middle row. The row crosses the rim twice, so
        // 2 to 4 means one or two soft pixels a side.
        for (int x = 0; x < kSize; ++x) partial += picture.At(x, 32).r > 10 && picture.At(x, 32).r < 245;
        EXPECT_GE(partial, 2) << canvas;
        EXPECT_LE(partial, 4) << canvas;
    }

    // A rounded rectangle leaves its corners out; a ring keeps only its outline.
    Begin();
    _batcher.Rounded({8, 8, 48, 48}, {.radius = 12}, kWhite);
    Image rounded = End();
    // The corner's arc is centred at (20, 20). The middle of this pixel is about 14.8 from there,
    // outside the radius of 12.
    EXPECT_EQ(rounded.At(9, 9).r, 0);
    EXPECT_EQ(rounded.At(9, 32).r, 255);
    Begin();
    _batcher.Circle({32, 32}, 20, kWhite, 4);
    Image ring = End();
    EXPECT_EQ(ring.At(32, 32).r, 0);
    // The middle of this pixel is about 17.5 from the centre, within the 4-unit outline between
    // radius 16 and 20.
    EXPECT_EQ(ring.At(32, 14).r, 255);
}

TEST_F(BatcherTest, DropShadowsFadeOutwards) {
    Begin();
    _batcher.DropShadow({16, 16, 32, 32}, 8, 6, kWhite);
    Image picture = End();
    EXPECT_EQ(picture.At(32, 32).r, 255);
    // Above the highest pixel value, so the first comparison passes whatever it reads.
    int previous = 256;
    for (int x = 44; x < 56; ++x) {
        int value = picture.At(x, 32).r;
        EXPECT_LE(value, previous) << x;
        previous = value;
    }
    EXPECT_GT(picture.At(49, 32).r, 0);  // past the edge, still some shadow
    // Just inside the edge at x 48 the shadow is already weaker, so the fade lies on both sides of
    // the edge.
    EXPECT_LT(picture.At(47, 32).r, 255);
    EXPECT_EQ(picture.At(58, 32).r, 0);
}

TEST_F(BatcherTest, FillsShowTheirShare) {
    struct Case {
        Fill fill;
        glm::ivec2 shown, hidden;
    };
    // The third value reverses the direction. Horizontal fills start at the left, vertical ones at
    // the bottom, and radial ones at the top going clockwise. A radial 0.7 covers 252 degrees,
    // which takes in the bottom left at 225 but not the top left at 315.
    for (auto c : {Case{{FillMethod::Horizontal, 0.5f}, {10, 32}, {54, 32}},
                   Case{{FillMethod::Horizontal, 0.5f, true}, {54, 32}, {10, 32}},
                   Case{{FillMethod::Vertical, 0.25f}, {32, 60}, {32, 40}},
                   Case{{FillMethod::Radial360, 0.25f}, {48, 16}, {16, 16}},
                   Case{{FillMethod::Radial360, 0.7f}, {16, 48}, {16, 16}},
                   Case{{FillMethod::Radial360, 0.25f, true}, {16, 16}, {48, 16}}}) {
        Begin();
        _batcher.Filled(nullptr, {0, 0, 64, 64}, c.fill, kWhite);
        Image picture = End();
        EXPECT_EQ(picture.At(c.shown.x, c.shown.y).r, 255) << int(c.fill.method) << " " << c.fill.amount;
        EXPECT_EQ(picture.At(c.hidden.x, c.hidden.y).r, 0) << int(c.fill.method) << " " << c.fill.amount;
    }
}

TEST_F(BatcherTest, NineSliceKeepsItsBordersAndImagesKeepTheirTopUp) {
    // A 4 x 4 image: a red border one texel wide around white.
    Image frame(4, 4, {255, 0, 0, 255});
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) frame.Set(x, y, {255, 255, 255, 255});
    // Nearest filtering keeps each texel one flat colour, so exact pixel values can be compared.
    auto texture = Texture::FromImage(frame, {.filter = TextureFilter::Nearest});
    Begin();
    _batcher.Sliced(texture.get(), {0, 0, 64, 32}, {.border = {1, 1, 1, 1}, .unitsPerTexel = 4}, kWhite);
    Image picture = End();
    EXPECT_EQ(picture.At(2, 16), glm::u8vec4(255, 0, 0, 255));  // left border, 4 units wide
    // Plain stretching would make the left border 64 / 4 = 16 units wide and leave this pixel red.
    // Slicing keeps it at 4.
    EXPECT_EQ(picture.At(6, 16), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(picture.At(61, 16), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(32, 2), glm::u8vec4(255, 0, 0, 255));

    Image marked(2, 2, {0, 0, 255, 255});
    marked.Set(0, 0, {255, 0, 0, 255});  // the top left texel
    auto image = Texture::FromImage(marked, {.filter = TextureFilter::Nearest});
    Begin();
    _batcher.Quad(image.get(), {0, 0, 64, 64}, kWhite);
    // The red texel covers the top left 32 x 32 pixels. An image drawn upside down would show blue
    // here.
    EXPECT_EQ(End().At(8, 8), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(BatcherTest, GlyphsTakeCoverageFromTheAtlasAndColourFromTheText) {
    auto atlas = Texture::Create({2, 1}, {.format = TextureFormat::R8, .filter = TextureFilter::Nearest});
    // One byte a texel: full coverage on the left, about half on the right.
    atlas->Upload(std::vector<uint8_t>{255, 128});
    Begin();
    _batcher.Glyph(atlas.get(), {0, 0, 64, 64}, {0, 0, 1, 1}, {0, 1, 0, 1});
    Image picture = End();
    EXPECT_EQ(picture.At(16, 32), glm::u8vec4(0, 255, 0, 255));
    // Half coverage of green over black gives about 128; the tolerance of 1 allows for rounding in
    // the blend.
    EXPECT_NEAR(picture.At(48, 32).g, 128, 1);
}

}  // namespace
}  // namespace engine
