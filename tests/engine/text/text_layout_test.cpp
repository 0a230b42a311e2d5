/*
 * Checks text layout by two routes: a Text backed by a glyph atlas, which ends in coloured quads,
 * and ShapeForStyle followed by PlaceText, which ends in placed glyphs and a chosen size.
 * Expectations are mostly relations, such as a line being as full as it can be or two styles
 * giving equal rectangles, so they don't hang on exact font metrics. Rectangles run from the lower
 * left to the upper right corner with y up, and line offsets count UTF-16 units. Within a test the
 * atlas and the style are shared, so a change to the style reaches every later call that is handed
 * it.
 */
#include "engine/text/text_layout.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/text/text.h"
#include "engine/text/visual_order.h"
#include "tests/engine/text/samples.h"

namespace engine {
namespace {

// Compared with canvas units, so it is one pixel only at a pixel scale of 1.
constexpr float kPixel = 1.01f;  // one pixel of rounding, and a hair

// An unlisted language gives an empty view, not a failure, so a mistyped code shows only in the
// expectations on the laid-out lines.
std::string_view Sample(std::string_view language) {
    for (const auto& sample : samples::kParagraphs)
        if (sample.language == language) return sample.text;
    return {};
}

float Width(glm::vec4 rect) {
    return rect.z - rect.x;
}
// Relies on w being the upper edge. A quad's uv runs the other way, so this would give a negative
// height for it.
float Height(glm::vec4 rect) {
    return rect.w - rect.y;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Returns the layout by value because the Text that made it is gone when the call ends. The
    // atlas belongs to the fixture, so glyphs are looked up in the same one on each call of a
    // test.
    TextLayout Lay(std::string_view text, const TextStyle& style, glm::vec2 box, float scale = 1) {
        Text laid(atlas);
        laid.SetString(text);
        laid.SetStyle(style);
        laid.SetBox(box);
        laid.SetPixelScale(scale);
        return laid.Layout();
    }

    // Leaves out Text and the atlas, for tests that need what the quads don't tell: the size that
    // was chosen and the font of each glyph.
    PlacedText Place(std::string_view text, const TextStyle& style, glm::vec2 box, float scale = 1) {
        return PlaceText(*ShapeForStyle(text, style), style, box, scale);
    }

    // The half-open range counts UTF-16 units of the shaped text. Applied to the UTF-8 source it
    // would cut non-Latin text in the wrong places.
    static std::u16string LineText(std::string_view text, const TextStyle& style, const TextLine& line) {
        return ShapeForStyle(text, style)->rich.text.substr(line.begin, line.end - line.begin);
    }

    GlyphAtlas atlas;
    // GoogleTest builds a new fixture for each test, so tests may change this without resetting it
    // for the next one.
    TextStyle style{.size = 40};
};

TEST_F(TextLayoutTest, AlignsALineInItsBox) {
    struct Case {
        HorizontalAlign align;
        VerticalAlign verticalAlign;
    };
    const glm::vec2 box{1000, 300};
    for (auto align : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
        for (auto vertical : {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom}) {
            style.align = align;
            style.verticalAlign = vertical;
            auto laid = Lay("Level 4", style, box);
            ASSERT_EQ(laid.lines.size(), 1u);
            glm::vec4 line = laid.lines[0].rect;
            float x = align == HorizontalAlign::Left     ? 0
                      : align == HorizontalAlign::Center ? (box.x - Width(line)) / 2
                                                         : box.x - Width(line);
            float y = vertical == VerticalAlign::Top      ? box.y - Height(line)
                      : vertical == VerticalAlign::Middle ? (box.y - Height(line)) / 2
                                                          : 0;
            EXPECT_NEAR(line.x, x, kPixel);
            EXPECT_NEAR(line.y, y, kPixel);
            EXPECT_LT(line.y, laid.lines[0].baseline);
            EXPECT_LT(laid.lines[0].baseline, line.w);
            // Glyph edges are rounded to pixels and the line's rectangle need not be, hence the
            // slack at both ends.
            for (const auto& quad : laid.quads) {
                EXPECT_GE(quad.rect.x, line.x - kPixel);
                EXPECT_LE(quad.rect.z, line.z + kPixel);
                EXPECT_LT(quad.rect.y, quad.rect.w);  // y up
                EXPECT_GT(quad.uv.y, quad.uv.w);      // so rows go down
            }
        }
    }
}

TEST_F(TextLayoutTest, RasterisesAtThePixelSizeInUseOnWholePixels) {
    std::vector<float> tallest;
    for (float scale : {1.0f, 1.5f, 2.25f}) {
        auto laid = Lay("Accuracy 94%", style, {600, 100}, scale);
        ASSERT_FALSE(laid.quads.empty());
        float most = 0;
        for (const auto& quad : laid.quads) {
            for (int i = 0; i < 4; ++i) {
                // Edges are whole in pixels, not in canvas units: at scale 1.5 an edge at 10 is
                // pixel 15 and passes, while one at 10.5 would be 15.75 and fail.
                float pixels = quad.rect[i] * scale;
                EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << scale;
            }
            most = std::max(most, Height(quad.rect) * scale);
        }
        // Back in canvas units, so that the three scales can be compared with each other.
        tallest.push_back(most / scale);
        EXPECT_NEAR(laid.extent.x, Lay("Accuracy 94%", style, {600, 100}, 1).extent.x, 2);
    }
    // The same size on the canvas, drawn with more pixels.
    EXPECT_NEAR(tallest[1], tallest[0], 2);
    // Two units leave room for each scale rounding its glyphs to a different pixel grid.
    EXPECT_NEAR(tallest[2], tallest[0], 2);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksAtLineFeeds) {
    std::string_view text = Sample("en");
    auto laid = Lay(text, style, {600, 1000});
    EXPECT_GT(laid.lines.size(), 3u);
    EXPECT_TRUE(laid.fits);
    std::u16string joined;
    for (const auto& line : laid.lines) {
        EXPECT_LE(Width(line.rect), 600);
        // The space at a break belongs to neither line. That is why joining the lines has to put
        // one back to get the source text again.
        auto words = LineText(text, style, line);
        EXPECT_NE(words.front(), u' ');
        EXPECT_NE(words.back(), u' ');
        joined += (joined.empty() ? u"" : u" ") + words;
    }
    EXPECT_EQ(joined, ToUtf16(text));
    // Each line is as full as it can be: the next word would not have fitted.
    for (size_t i = 0; i + 1 < laid.lines.size(); ++i) {
        auto next = LineText(text, style, laid.lines[i + 1]);
        // Adds the first word of the following line. If that line is a single word, find gives
        // npos and substr takes all of it.
        auto longer = ToUtf8(LineText(text, style, laid.lines[i]) + u" " + next.substr(0, next.find(u' ')));
        // The box is wide enough to keep the text on one line, so the extent is its unwrapped
        // width.
        EXPECT_GT(Lay(longer, style, {1e5f, 100}).extent.x, 600);
    }

    auto paragraphs = Lay("One\nTwo\n\nFour", style, {600, 1000});
    ASSERT_EQ(paragraphs.lines.size(), 4u);
    // Two line feeds in a row leave an empty line, with begin equal to end, that still takes up a
    // full line's height.
    EXPECT_EQ(paragraphs.lines[2].begin, paragraphs.lines[2].end);
    // Line feeds count in the offsets: "One", "Two" and three feeds make 3 + 1 + 3 + 1 + 1 = 9.
    EXPECT_EQ(paragraphs.lines[3].begin, 9u);
    EXPECT_NEAR(Height(paragraphs.lines[2].rect), Height(paragraphs.lines[0].rect), 0.01f);
    // Lines touch: the bottom of one is the top of the next.
    EXPECT_NEAR(paragraphs.lines[0].rect.y, paragraphs.lines[1].rect.w, 0.01f);
}

TEST_F(TextLayoutTest, WrapsThaiBetweenWordsThoughItHasNoSpaces) {
    std::vector<std::string_view> words = {"เรา", "ใช้",    "ข้อมูล", "ของ", "คุณ",  "เพื่อ", "แสดง",   "โฆษณา",
                                           "ที่",   "เหมาะ", "กับ",   "คุณ",  "และ", "เพื่อ", "ปรับปรุง", "เกม"};
    std::string text;
    std::vector<uint32_t> wordStarts;
    for (auto word : words) {
        // Measured in UTF-16 units, before the word is added, to match line.begin. The first word
        // has three characters, so the second starts at 3, although it is nine bytes into the
        // UTF-8 string.
        wordStarts.push_back(static_cast<uint32_t>(ToUtf16(text).size()));
        text += word;
    }
    auto laid = Lay(text, style, {300, 1000});
    EXPECT_GT(laid.lines.size(), 3u);
    EXPECT_TRUE(laid.fits);  // no word had to be split
    for (const auto& line : laid.lines) {
        EXPECT_LE(Width(line.rect), 300);
        // The break may fall between any two listed words, but a line starting inside one fails.
        EXPECT_NE(std::find(wordStarts.begin(), wordStarts.end(), line.begin), wordStarts.end()) << line.begin;
    }
}

TEST_F(TextLayoutTest, SplitsAWordThatIsWiderThanTheBoxBetweenCharacters) {
    auto laid = Lay("Supercalifragilistic", style, {150, 1000});
    EXPECT_GT(laid.lines.size(), 1u);
    // The box has height to spare, so it is the split word alone that makes fits false.
    EXPECT_FALSE(laid.fits);
    for (const auto& line : laid.lines) {
        EXPECT_LE(Width(line.rect), 150);
        // Even when a word is split, no line may come out empty.
        EXPECT_LT(line.begin, line.end);
    }
}

TEST_F(TextLayoutTest, StartsRightToLeftParagraphsInDrawingOrderFromTheirEnd) {
    for (auto language : {"he", "ar"}) {
        // The string is already in drawing order, so its reading starts at the string's end. The
        // first line must therefore take the tail of the string and the last line its head.
        std::string visual = ToVisualOrder(Sample(language));
        auto laid = Lay(visual, style, {500, 2000});
        ASSERT_GT(laid.lines.size(), 2u);
        EXPECT_EQ(laid.lines.front().end, ToUtf16(visual).size());
        EXPECT_EQ(laid.lines.back().begin, 0u);
        // Read line after line, each from right to left, the paragraph comes back in its reading order.
        std::string read;
        for (const auto& line : laid.lines)
            read += (read.empty() ? "" : " ") + ToVisualOrder(ToUtf8(LineText(visual, style, line)));
        // Reordering a line a second time turns it back to reading order, so the lines joined from
        // the top must equal the whole paragraph turned back.
        EXPECT_EQ(read, ToVisualOrder(visual)) << language;

        style.lineOrder = LineOrder::Forward;
        EXPECT_EQ(Lay(visual, style, {500, 2000}).lines.front().begin, 0u);
        // Put back for the next language, whose first layout depends on Auto.
        style.lineOrder = LineOrder::Auto;
    }
}

TEST_F(TextLayoutTest, LaysReadingOrderOutWithBidiAsItsDrawingOrderWithout) {
    for (std::string_view text : {Sample("he"), Sample("ar"), std::string_view("Level 4: שלום, עולם")}) {
        for (bool wrap : {false, true}) {
            style.wrap = wrap;
            // Copied after wrap is set, so the two styles differ in bidi alone.
            TextStyle bidi = style;
            bidi.bidi = true;
            auto logical = Lay(text, bidi, {500, 2000});
            auto visual = Lay(ToVisualOrder(text), style, {500, 2000});
            ASSERT_EQ(logical.lines.size(), visual.lines.size()) << text;
            // Stops here on a mismatch, since the loop below indexes both lists by the same i.
            ASSERT_EQ(logical.quads.size(), visual.quads.size()) << text;
            // Arabic's presentation forms may be other glyphs of the same shape as the joined letters.
            for (size_t i = 0; i < logical.quads.size(); ++i)
                EXPECT_EQ(logical.quads[i].rect, visual.quads[i].rect) << text << " glyph " << i;
        }
    }
}

TEST_F(TextLayoutTest, ChoosesTheLargestSizeThatFits) {
    style.autoSize = {.min = 10, .max = 200};
    for (auto [text, box] : {std::pair{Sample("en"), glm::vec2{600, 400}}, std::pair{Sample("th"), glm::vec2{500, 600}},
                             std::pair{std::string_view("Level 4"), glm::vec2{300, 500}}}) {
        auto chosen = Place(text, style, box);
        EXPECT_TRUE(chosen.fits) << text;
        // Strictly inside the limits, so it was the box that decided the size and not the range.
        EXPECT_GT(chosen.size, 10) << text;
        EXPECT_LT(chosen.size, 200) << text;
        TextStyle fixed = style;
        // Turns the search off, so that size is used as given.
        fixed.autoSize = {};
        fixed.size = chosen.size;
        EXPECT_TRUE(Place(text, fixed, box).fits) << text;
        // Bounds how coarse the search may be: if 50 is chosen, 50 must fit and 50.5 must not.
        fixed.size = chosen.size + 0.5f;
        EXPECT_FALSE(Place(text, fixed, box).fits) << text;
    }
    EXPECT_EQ(Place("Level 4", style, {5000, 5000}).size, 200);
    auto tooSmall = Place(Sample("en"), style, {50, 50});
    // When even the smallest size is too big, the minimum is used and fits reports the overflow.
    EXPECT_EQ(tooSmall.size, 10);
    EXPECT_FALSE(tooSmall.fits);
}

TEST_F(TextLayoutTest, MeasuresTheUnwrappedTextForButtonsThatFitTheirLabel) {
    Text label(atlas);
    label.SetStyle(style);
    label.SetString("Accuracy 94%");
    // Asked before any box is set: the preferred size depends on the text and style alone.
    glm::vec2 preferred = label.PreferredSize();
    EXPECT_GT(preferred.x, 4 * style.size);
    EXPECT_GT(preferred.y, style.size);

    // A box of exactly the preferred size must not wrap through rounding, or a button sized to its
    // label would break it in two.
    label.SetBox(preferred);
    EXPECT_EQ(label.Layout().lines.size(), 1u);
    EXPECT_TRUE(label.Layout().fits);
    // One unit too narrow is enough to break at the only space. The extra height keeps the box
    // from being the limit.
    label.SetBox({preferred.x - 1, 3 * preferred.y});
    EXPECT_EQ(label.Layout().lines.size(), 2u);

    Text two(atlas);
    two.SetStyle(style);
    two.SetString("Go\nAccuracy 94%");
    // The width is that of the widest line, here the same text as before, and the height grows by
    // a line for each line feed.
    EXPECT_FLOAT_EQ(two.PreferredSize().x, preferred.x);
    EXPECT_NEAR(two.PreferredSize().y, 2 * preferred.y, 0.01f);
}

TEST_F(TextLayoutTest, FindsTheLinksAndTheRectanglesTheirGlyphsCover) {
    std::string_view text = "Read our <link=\"privacy\">privacy policy</link> now.";
    auto laid = Lay(text, style, {2000, 200});
    ASSERT_EQ(laid.links.size(), 1u);
    EXPECT_EQ(laid.links[0].id, "privacy");
    glm::vec4 link = laid.links[0].rect;
    int covered = 0;
    for (const auto& quad : laid.quads)
        covered += (quad.rect.x + quad.rect.z) / 2 > link.x && (quad.rect.x + quad.rect.z) / 2 < link.z;
    EXPECT_EQ(covered, 13);  // "privacypolicy": the space draws nothing

    Text hit(atlas);
    hit.SetStyle(style);
    hit.SetString(text);
    // The same box as above, so the rectangle found there holds for the hit tests here.
    hit.SetBox({2000, 200});
    ASSERT_NE(hit.LinkAt({(link.x + link.z) / 2, (link.y + link.w) / 2}), nullptr);
    EXPECT_EQ(*hit.LinkAt({(link.x + link.z) / 2, (link.y + link.w) / 2}), "privacy");
    EXPECT_EQ(hit.LinkAt({link.x - 5, (link.y + link.w) / 2}), nullptr);
    EXPECT_EQ(hit.LinkAt({(link.x + link.z) / 2, link.y - 5}), nullptr);

    // A link that wraps has a rectangle on each of its lines.
    Text head(atlas);
    head.SetStyle(style);
    head.SetString("Read our privacy");
    // Wide enough for the line up to "privacy" but not for "policy" after it, so the break falls
    // inside the link.
    auto wrapped = Lay(text, style, {head.PreferredSize().x + 5, 400});
    ASSERT_EQ(wrapped.links.size(), 2u);
    EXPECT_EQ(wrapped.links[1].id, "privacy");
    // With y up, the second line's top lies at or below the first line's bottom.
    EXPECT_LT(wrapped.links[1].rect.w, wrapped.links[0].rect.y + kPixel);
}

TEST_F(TextLayoutTest, AppliesColourSizeAndBoldTags) {
    auto laid = Lay("<color=#ff0000>ab</color>cd", style, {1000, 200});
    ASSERT_EQ(laid.quads.size(), 4u);
    EXPECT_EQ(laid.quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(laid.quads[3].color, style.color);

    auto big = Lay("a<size=200%>b</size>", style, {1000, 400});
    auto plain = Lay("ab", style, {1000, 400});
    // The tallest run sets the height of the line: one letter at 200% doubles it.
    EXPECT_NEAR(Height(big.lines[0].rect), 2 * Height(plain.lines[0].rect), 1);
    EXPECT_NEAR(Height(big.quads[1].rect), 2 * Height(plain.quads[1].rect), 2);
    // An absolute 80 equals 200% of the style's 40. The tag is never closed and holds to the end
    // of the text.
    EXPECT_NEAR(Height(Lay("a<size=80>b", style, {1000, 400}).quads[1].rect), Height(big.quads[1].rect), 1);

    style.fonts = FontChain::Default(FontWeight::Regular);
    style.boldFonts = FontChain::Default(FontWeight::Bold);
    // The same letter twice, so only the font can differ.
    auto placed = Place("a<b>a</b>", style, {1000, 200});
    ASSERT_EQ(placed.glyphs.size(), 2u);
    EXPECT_EQ(placed.glyphs[0].font->StyleName(), "Regular");
    EXPECT_EQ(placed.glyphs[1].font->StyleName(), "Bold");
}

TEST_F(TextLayoutTest, DrawsShadowsThenOutlinesThenGlyphs) {
    style.outline = TextOutline{.color = {1, 1, 1, 1}, .width = 3};
    style.shadow = TextShadow{.color = {0, 0, 0, 0.5f}, .offset = {4, -6}, .softness = 2};
    auto laid = Lay("Hi", style, {1000, 200});
    // Two glyphs in three layers. Each layer is complete before the next, so glyph i has its
    // shadow at i, its outline at 2 + i and itself at 4 + i.
    ASSERT_EQ(laid.quads.size(), 6u);
    for (int i = 0; i < 2; ++i) {
        const auto &shadow = laid.quads[i], &outline = laid.quads[2 + i], &glyph = laid.quads[4 + i];
        EXPECT_EQ(shadow.color, style.shadow->color);
        EXPECT_EQ(outline.color, style.outline->color);
        EXPECT_EQ(glyph.color, style.color);
        // An outline of 3 adds 3 on each side, 6 in all.
        EXPECT_NEAR(Width(outline.rect), Width(glyph.rect) + 6, 2);
        // Centres are compared, because softness may widen the shadow's rectangle evenly on both
        // sides.
        EXPECT_NEAR((shadow.rect.x + shadow.rect.z) / 2, (glyph.rect.x + glyph.rect.z) / 2 + 4, 1);
        EXPECT_NEAR((shadow.rect.y + shadow.rect.w) / 2, (glyph.rect.y + glyph.rect.w) / 2 - 6, 1);
    }
}

TEST_F(TextLayoutTest, RedoesOnlyWhatAChangeNeeds) {
    Text label(atlas);
    label.SetStyle(style);
    label.SetString("Level 4 of the cached kind");
    label.SetBox({800, 200});
    // Read before the first layout, so the whole test is allowed exactly one shaping.
    auto shapes = ShapeCount();
    label.Layout();
    auto revision = label.Revision();
    auto glyphs = atlas.GlyphCount();
    // Empties the record of changed regions, so that the check below sees only what later calls
    // draw.
    for (int page = 0; page < atlas.PageCount(); ++page) atlas.TakeDirty(page);

    // Nothing changed: the same layout, no work in the atlas.
    label.Layout();
    label.SetBox({800, 200});
    label.SetStyle(style);
    label.Layout();
    EXPECT_EQ(label.Revision(), revision);
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_TRUE(atlas.TakeDirty(0).Empty());

    // A new box, colour or scale places the glyphs again but shapes nothing.
    label.SetBox({400, 200});
    label.Layout();
    TextStyle red = style;
    red.color = {1, 0, 0, 1};
    label.SetStyle(red);
    EXPECT_EQ(label.Layout().quads.front().color, red.color);
    label.SetPixelScale(2);
    label.Layout();
    EXPECT_EQ(ShapeCount(), shapes + 1);
    // One step each for the box, the colour and the scale; setting equal values above added none.
    EXPECT_EQ(label.Revision(), revision + 3);

    // The old size has no user left: dropping it makes the label look its glyphs up again.
    auto generation = atlas.Generation();
    // Scale 2 moved the label from 40 to 80 pixels, which leaves the 40 pixel glyphs unused. The
    // drop then empties the whole atlas, the size in use included, so the next layout has to fill
    // it again.
    EXPECT_GT(atlas.DropUnusedSizes(), 0u);
    EXPECT_NE(atlas.Generation(), generation);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    const auto& again = label.Layout();
    EXPECT_EQ(label.Revision(), revision + 4);
    EXPECT_GT(atlas.GlyphCount(), 0u);
    for (const auto& quad : again.quads) EXPECT_LT(quad.page, atlas.PageCount());
    EXPECT_EQ(atlas.DropUnusedSizes(), 0u);  // the label's size is leased
}

TEST_F(TextLayoutTest, DrawsEveryConsentParagraphWithNoMissingGlyph) {
    style.fonts = FontChain::Default(FontWeight::Regular);
    for (const auto& sample : samples::kParagraphs) {
        for (bool bidi : {false, true}) {
            style.bidi = bidi;
            Text paragraph(atlas);
            paragraph.SetStyle(style);
            // Without bidi the text is drawn in the order given, so it has to be put in drawing
            // order first.
            paragraph.SetString(bidi ? std::string(sample.text) : ToVisualOrder(sample.text));
            paragraph.SetBox({900, 2000});
            EXPECT_TRUE(paragraph.CanDraw()) << sample.language;
            EXPECT_TRUE(paragraph.Layout().fits) << sample.language;
            EXPECT_GT(paragraph.Layout().lines.size(), 1u) << sample.language;
        }
    }
    Text missing(atlas);
    // One character that the default style's fonts lack is enough, though the rest of the string
    // can be drawn.
    missing.SetString("Level 中");
    EXPECT_FALSE(missing.CanDraw());
}

}  // namespace
}  // namespace engine
