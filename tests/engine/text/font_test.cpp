/*
 * Checks how fonts are found by family and style, loaded from files and joined into chains that
 * pick one font for each cluster. The expected names and indexes follow the order of the default
 * families, so the tests need those fonts installed, and reordering the families changes the
 * numbers. The later tests ask a chain whether it can draw whole texts and which characters it
 * lacks.
 */
#include "engine/text/font.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/text/visual_order.h"
#include "tests/engine/text/samples.h"

namespace engine {
namespace {

TEST(Fonts, FindsEveryDefaultFamilyInBothWeights) {
    for (auto weight : {FontWeight::Bold, FontWeight::Regular}) {
        const auto& chain = FontChain::Default(weight);
        // The loop below indexes both lists with the same i, so a difference in size must end the
        // test here.
        ASSERT_EQ(chain.Fonts().size(), DefaultFontFamilies().size());
        for (size_t i = 0; i < chain.Fonts().size(); ++i) {
            const auto& font = *chain.Fonts()[i];
            EXPECT_EQ(font.FamilyName(), DefaultFontFamilies()[i].family);
            EXPECT_EQ(font.StyleName(), weight == FontWeight::Bold ? "Bold" : "Regular");
            EXPECT_TRUE(std::filesystem::exists(font.Path()));
        }
    }
    EXPECT_EQ(FontChain::Default().Primary().FamilyName(), "Quicksand");
}

TEST(Fonts, FindsNoFamilyThatIsNotInstalledAndRefusesFilesThatAreNoFonts) {
    EXPECT_EQ(FindFontFile("No Such Family Here", "Bold"), std::nullopt);
    EXPECT_EQ(FindFontFile("Quicksand", "Black"), std::nullopt);
    EXPECT_THROW(Font::Load("/nonexistent/font.ttf"), std::runtime_error);
    auto notAFont = std::filesystem::temp_directory_path() / "tincture_not_a_font.ttf";
    { std::ofstream(notAFont) << "plain words"; }
    // The inner scope has closed the stream, so the words are on disk when Load reads them.
    EXPECT_THROW(Font::Load(notAFont.string()), std::runtime_error);
    std::filesystem::remove(notAFont);
}

TEST(Fonts, LoadsAFileOnceByItsPath) {
    auto path = FindFontFile("Quicksand", "Bold");
    ASSERT_TRUE(path);
    auto a = Font::Load(*path), b = Font::Load(*path);
    // Equal pointers show that the second load returned the same object and did not parse the file
    // again.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->Id(), FontChain::Default().Primary().Id());
    EXPECT_GT(a->Ascender(), 0.5f);
    EXPECT_GT(a->Descender(), 0.1f);

    // A font named by its file leads a chain that still draws every script.
    auto lightFile = FindFontFile("Quicksand Light");
    ASSERT_TRUE(lightFile);
    auto chain = FontChain::WithDefaults(Font::Load(*lightFile));
    EXPECT_EQ(chain.Primary().Path(), *lightFile);
    // The leading font takes what it can draw, at index 0; the Cyrillic letter falls through to a
    // default family behind it.
    EXPECT_EQ(chain.FontFor(U"A"), 0);
    EXPECT_EQ(chain.Fonts()[chain.FontFor(U"Ж")]->FamilyName(), "Noto Sans");
    // The default chain already starts with this font, so leading with it adds no second entry.
    EXPECT_EQ(FontChain::WithDefaults(a).Fonts().size(), FontChain::Default().Fonts().size());
}

TEST(FontChain, GivesEachClusterTheFirstFontThatHasAllOfIt) {
    struct Case {
        std::u32string_view cluster;
        // Index into Fonts(), or -1 when no font has the whole cluster.
        int font;
    };
    const auto& chain = FontChain::Default();
    // A cluster is judged as a whole: e with a combining accent stays in font 0, and a Devanagari
    // letter with its zero width joiner stays in font 4.
    for (auto c : {Case{U"A", 0}, Case{U"é", 0}, Case{U"Ж", 1}, Case{U"ب", 2}, Case{U"ﻣ", 2}, Case{U"ש", 3},
                   Case{U"क्ष", 4}, Case{U"ที่", 5}, Case{U"e\u0301", 0}, Case{U"न\u200D", 4}, Case{U"中", -1}})
        EXPECT_EQ(chain.FontFor(c.cluster), c.font) << static_cast<uint32_t>(c.cluster[0]);
}

TEST(FontChain, DrawsTheConsentParagraphsInAllTenLanguagesWithNoMissingGlyph) {
    for (auto weight : {FontWeight::Bold, FontWeight::Regular}) {
        const auto& chain = FontChain::Default(weight);
        for (const auto& sample : samples::kParagraphs) {
            EXPECT_TRUE(chain.CanDraw(sample.text)) << sample.language;
            // As the popup gets them when bidi is off: Arabic joined, right-to-left turned around.
            EXPECT_TRUE(chain.CanDraw(ToVisualOrder(sample.text))) << sample.language << " in drawing order";
        }
    }
}

TEST(FontChain, NamesTheCharactersThatNoFontHas) {
    const auto& chain = FontChain::Default();
    // The first character occurs twice in the text but is named once.
    EXPECT_EQ(chain.MissingCharacters("Level 4: 中文 中 😀!"), (std::vector<char32_t>{U'中', U'文', U'😀'}));
    EXPECT_EQ(chain.MissingCharacters("Accuracy 94%\nLevel 4"), std::vector<char32_t>{});
    EXPECT_EQ(chain.MissingCharacters(""), std::vector<char32_t>{});
    // A chain without fonts can draw nothing, so it names each character.
    EXPECT_EQ(FontChain().MissingCharacters("ab"), (std::vector<char32_t>{U'a', U'b'}));
}

}  // namespace
}  // namespace engine
