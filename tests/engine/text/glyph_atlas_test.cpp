/*
 * Checks a cache that rasterises glyphs into pages: one bitmap for each glyph, size and effect, no
 * overlaps, new pages as they fill, and sizes dropped once nobody leases them. A caller asks for a
 * glyph and then takes the page's dirty rectangle to learn which texels to upload. Taking it also
 * clears it, so the order of calls in these tests matters.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/text/shaper.h"

namespace engine {
namespace {

// Finds a glyph's id by shaping the character with the default chains and taking the first glyph
// of the first paragraph. The id has meaning only in the font that supplied it, so use characters
// that the primary font has, since Quicksand() returns that font.
uint32_t GlyphOf(std::string_view character) {
    auto shaped = Shape(character, FontChain::Default(), FontChain::Default());
    return shaped->paragraphs.at(0).glyphs.at(0).id;
}

const Font& Quicksand() {
    return FontChain::Default().Primary();
}

// Scans the glyph's rectangle for its strongest texel; 255 means that some pixel is fully covered.
// The glyph needs a valid page, so a space, whose page is -1, must not be passed.
int MaxCoverage(const GlyphAtlas& atlas, const AtlasGlyph& glyph) {
    int most = 0;
    const auto& page = atlas.Page(glyph.page);
    for (int y = glyph.rect.y; y < glyph.rect.y + glyph.rect.height; ++y)
        for (int x = glyph.rect.x; x < glyph.rect.x + glyph.rect.width; ++x) most = std::max<int>(most, page.At(x, y));
    return most;
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: x 0 with
// width 10 against x 10 asks whether 10 < 10.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, RasterisesAGlyphOncePerSizeAndMarksWhereItWent) {
    GlyphAtlas atlas;
    auto h = GlyphOf("H");
    AtlasGlyph small = atlas.Glyph(Quicksand(), h, 20);
    ASSERT_EQ(atlas.PageCount(), 1);
    AtlasRect dirty = atlas.TakeDirty(0);
    EXPECT_FALSE(dirty.Empty());
    EXPECT_EQ(atlas.TakeDirty(0), AtlasRect{});
    auto texels = atlas.Page(0).Texels(small.rect);
    ASSERT_EQ(texels.size(), static_cast<size_t>(small.rect.width * small.rect.height));
    // Texels are packed by the rectangle's width, not the page's, so index width + 1 is the second
    // texel of the second row.
    EXPECT_EQ(texels[small.rect.width + 1], atlas.Page(0).At(small.rect.x + 1, small.rect.y + 1));

    AtlasGlyph again = atlas.Glyph(Quicksand(), h, 20);
    EXPECT_EQ(again.rect, small.rect);
    EXPECT_TRUE(atlas.TakeDirty(0).Empty());  // nothing new to upload

    // Twice the size is rasterised anew at that size, not scaled: twice the height, still crisp.
    AtlasGlyph large = atlas.Glyph(Quicksand(), h, 40);
    EXPECT_NE(large.rect, small.rect);
    EXPECT_NEAR(large.rect.height, 2 * small.rect.height, 2);
    EXPECT_NEAR(large.top, 2 * small.top, 2);
    EXPECT_EQ(MaxCoverage(atlas, large), 255);
    AtlasRect second = atlas.TakeDirty(0);
    // The small glyph's area was taken before, so only the new glyph may be dirty now.
    EXPECT_FALSE(Overlap(second, small.rect));
    EXPECT_EQ(atlas.GlyphCount(), 2u);

    EXPECT_EQ(atlas.Glyph(Quicksand(), GlyphOf(" "), 20).page, -1);  // a space has no bitmap
}

TEST(GlyphAtlas, OpensPagesAsTheyFillWithoutOverlap) {
    // Small pages make 24 glyphs, six characters in four sizes, spill over onto further pages.
    GlyphAtlas atlas(64);
    std::vector<AtlasGlyph> placed;
    for (float size : {14.0f, 18.0f, 24.0f, 30.0f})
        for (std::string_view c : {"A", "g", "W", "8", "%", "Q"})
            placed.push_back(atlas.Glyph(Quicksand(), GlyphOf(c), size));
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        ASSERT_GE(a.page, 0);
        EXPECT_LE(a.rect.x + a.rect.width, atlas.Page(a.page).width);
        EXPECT_LE(a.rect.y + a.rect.height, atlas.Page(a.page).height);
        // Glyphs on different pages may share coordinates, so only pairs on the same page are held
        // against each other.
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[j].page == a.page && Overlap(a.rect, placed[j].rect)) << i << " " << j;
    }
    // A glyph larger than a page gets a page of its own.
    AtlasGlyph huge = atlas.Glyph(Quicksand(), GlyphOf("W"), 200);
    EXPECT_GE(atlas.Page(huge.page).width, huge.rect.width);
}

TEST(GlyphAtlas, DropsSizesThatNobodyLeasesAndStartsANewGeneration) {
    GlyphAtlas atlas;
    auto a = GlyphOf("a");
    auto kept = atlas.Lease(32);
    atlas.Glyph(Quicksand(), a, 32);
    EXPECT_EQ(atlas.DropUnusedSizes(), 0u);
    auto generation = atlas.Generation();

    {
        auto passing = atlas.Lease(48);
        atlas.Glyph(Quicksand(), a, 48);
        // passing still leases 48 here; the end of its scope gives the size up, and the next call
        // drops it.
        EXPECT_EQ(atlas.DropUnusedSizes(), 0u);
    }
    EXPECT_EQ(atlas.DropUnusedSizes(), 1u);
    EXPECT_NE(atlas.Generation(), generation);
    // Dropping one size empties the whole atlas, the leased 32 included, so glyphs from an earlier
    // generation must be asked for again.
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    EXPECT_EQ(atlas.PageCount(), 1);
    // The whole page is blank and to be uploaded again.
    EXPECT_EQ(atlas.TakeDirty(0), (AtlasRect{0, 0, atlas.Page(0).width, atlas.Page(0).height}));

    // The lease moves with the object: 32 stays held through moved, and nothing is dropped.
    GlyphAtlas::SizeLease moved = std::move(kept);
    atlas.Glyph(Quicksand(), a, 32);
    EXPECT_EQ(atlas.DropUnusedSizes(), 0u);
}

TEST(GlyphAtlas, GrowsOutlinesAndSoftensShadows) {
    GlyphAtlas atlas;
    auto o = GlyphOf("o");
    AtlasGlyph fill = atlas.Glyph(Quicksand(), o, 40);
    AtlasGlyph outline = atlas.Glyph(Quicksand(), o, 40, GlyphEffect::Outline, 3);
    AtlasGlyph blur = atlas.Glyph(Quicksand(), o, 40, GlyphEffect::Blur, 4);
    // An outline of 3 adds 3 on each side: 6 to the width, with the left edge 3 further left and
    // the top 3 higher.
    EXPECT_NEAR(outline.rect.width, fill.rect.width + 6, 2);
    EXPECT_NEAR(outline.left, fill.left - 3, 1);
    EXPECT_NEAR(outline.top, fill.top + 3, 1);
    EXPECT_EQ(blur.rect.width, fill.rect.width + 8);
    EXPECT_EQ(blur.top, fill.top + 4);
    // Blurring spreads a stroke's coverage over its neighbours, so its peak falls.
    EXPECT_LT(MaxCoverage(atlas, blur), MaxCoverage(atlas, fill));
    EXPECT_EQ(atlas.GlyphCount(), 3u);
}

}  // namespace
}  // namespace engine
