#include "engine/text/shaper.h"

#include <gtest/gtest.h>

#include "engine/text/visual_order.h"

namespace engine {
namespace {

struct RunFont {
    uint32_t begin, end;
    std::string family;
    bool operator==(const RunFont&) const = default;
};

std::vector<RunFont> Runs(const ShapedParagraph& paragraph) {
    std::vector<RunFont> runs;
    for (const auto& run : paragraph.runs) runs.push_back({run.begin, run.end, run.font->FamilyName()});
    return runs;
}

std::vector<uint32_t> GlyphIds(const ShapedParagraph& paragraph) {
    std::vector<uint32_t> ids;
    for (const auto& glyph : paragraph.glyphs) ids.push_back(glyph.id);
    return ids;
}

std::shared_ptr<const ShapedText> ShapeDefault(std::string_view text, bool bidi = false) {
    return Shape(text, FontChain::Default(), FontChain::Default(), {.bidi = bidi});
}

TEST(Shaping, SplitsRunsWhereTheFontChangesAndKeepsSpacesWithTheirNeighbours) {
    auto shaped = ShapeDefault("Level 4 Жук กบ ש!");
    ASSERT_EQ(shaped->paragraphs.size(), 1u);
    // The space after the Thai word stays Thai; the Hebrew font has no '!', so it goes to the first that has.
    EXPECT_EQ(Runs(shaped->paragraphs[0]), (std::vector<RunFont>{{0, 8, "Quicksand"},
                                                                 {8, 12, "Noto Sans"},
                                                                 {12, 15, "Noto Sans Thai"},
                                                                 {15, 16, "Noto Sans Hebrew"},
                                                                 {16, 17, "Quicksand"}}));
    for (auto id : GlyphIds(shaped->paragraphs[0])) EXPECT_NE(id, 0u);
}

TEST(Shaping, SplitsParagraphsAtLineFeeds) {
    auto shaped = ShapeDefault("one\n\ntwo");
    ASSERT_EQ(shaped->paragraphs.size(), 3u);
    EXPECT_EQ(shaped->paragraphs[1].begin, shaped->paragraphs[1].end);
    EXPECT_EQ(shaped->paragraphs[2].begin, 5u);
    EXPECT_EQ(shaped->paragraphs[2].glyphs.size(), 3u);
}

TEST(Shaping, LeavesTextInDrawingOrderAsItComesUnlessBidiIsOn) {
    // Drawing order: clusters go up from left to right, even for Hebrew and joined Arabic.
    for (std::string_view text : {"םולש", "\uFEE3\uFEAE\uFEA3\uFE92\uFE8E", "ab םולש"}) {
        auto shaped = ShapeDefault(text);
        const auto& glyphs = shaped->paragraphs[0].glyphs;
        ASSERT_FALSE(glyphs.empty());
        for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_LT(glyphs[i - 1].cluster, glyphs[i].cluster) << text;
        for (const auto& run : shaped->paragraphs[0].runs) EXPECT_EQ(run.level, 0) << text;
    }
    // Reading order with bidi: the Hebrew run reads from right to left, and draws as its turned-around copy.
    auto logical = ShapeDefault("ab שלום", true);
    auto visual = ShapeDefault(ToVisualOrder("ab שלום"));
    EXPECT_EQ(logical->paragraphs[0].runs.back().level, 1);
    EXPECT_EQ(GlyphIds(logical->paragraphs[0]), GlyphIds(visual->paragraphs[0]));
}

TEST(Shaping, JoinsArabicInReadingOrderOnlyWithBidi) {
    // The same word, joined by the shaper or by the text's source, is drawn with the same glyphs.
    auto logical = ShapeDefault("مرحبا", true);
    auto visual = ShapeDefault(ToVisualOrder("مرحبا"));
    EXPECT_EQ(GlyphIds(logical->paragraphs[0]), GlyphIds(visual->paragraphs[0]));
    auto unjoined = ShapeDefault("مرحبا");
    EXPECT_NE(GlyphIds(unjoined->paragraphs[0]), GlyphIds(logical->paragraphs[0]));
}

TEST(Shaping, FormsDevanagariClustersWithTheirScript) {
    // ka, virama, ssa join into one conjunct; the i sign goes before the consonant it follows.
    auto conjunct = ShapeDefault("क्ष");
    EXPECT_EQ(conjunct->paragraphs[0].glyphs.size(), 1u);
    auto ka = ShapeDefault("क")->paragraphs[0].glyphs.at(0).id;
    auto ki = ShapeDefault("कि");
    ASSERT_EQ(ki->paragraphs[0].glyphs.size(), 2u);
    EXPECT_EQ(ki->paragraphs[0].glyphs[1].id, ka);
    EXPECT_EQ(ki->paragraphs[0].graphemes, (std::vector<uint32_t>{0, 2}));
}

TEST(Shaping, StacksThaiMarksOnTheirConsonantAndSplitsSaraAm) {
    struct Case {
        std::string_view text;
        std::vector<bool> advances;  // which glyphs move the pen
    };
    // Sara am is drawn as a nikhahit over the consonant and a sara aa after it.
    for (const auto& c :
         {Case{"ที่", {true, false, false}}, Case{"กำ", {true, false, true}}, Case{"น้ำ", {true, false, false, true}}}) {
        auto shaped = ShapeDefault(c.text);
        std::vector<bool> advances;
        for (const auto& glyph : shaped->paragraphs[0].glyphs) advances.push_back(glyph.advance > 0);
        EXPECT_EQ(advances, c.advances) << c.text;
        EXPECT_EQ(shaped->paragraphs[0].graphemes.size(), 2u) << c.text;
    }
}

TEST(Shaping, ShapesAnUnchangedTextOnce) {
    auto before = ShapeCount();
    auto a = ShapeDefault("Cached label 94%");
    auto b = ShapeDefault("Cached label 94%");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(ShapeCount(), before + 1);
    ShapeDefault("Cached label 95%");
    ShapeDefault("Cached label 94%", true);
    EXPECT_EQ(ShapeCount(), before + 3);
}

}  // namespace
}  // namespace engine
