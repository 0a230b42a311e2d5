// The converters of the consent popup's scripts: Hindi into the legacy Kruti Dev codes, right-to-left text turned
// around, and Arabic shaped for a left-to-right text element.

#include <random>

#include <gtest/gtest.h>

#include "sdk/consent/arabic_shaper.h"
#include "sdk/consent/code_points.h"
#include "sdk/consent/text_rtl_converter.h"
#include "sdk/consent/unicode_to_kruti.h"

namespace kivra {
namespace {

std::u32string Kruti(std::u32string text) {
    return UnicodeToKruti::Convert(std::move(text));
}

TEST(UnicodeToKruti, MovesTheShortIAndTheRephAndPairsTheQuotes) {
    struct Case {
        std::u32string in, out;
    };
    for (const auto& c : {
             Case{U"a'b'c", U"a^b*c"},
             Case{U"\u0915\u093F", U"fd"},
             // Before the whole of a conjunct.
             Case{U"\u0915\u094D\u0937\u093F", U"f{k"},
             // The reph goes behind its syllable, vowel sign included.
             Case{U"\u0905\u0930\u094D\u0915\u093E", U"vdkZ"},
             // A reph at the very start stays, and so do those after it.
             Case{U"\u0930\u094D\u0915\u0905\u0930\u094D\u0915", U"j~dvj~d"},
             Case{U"\u0958", U"d"},
             Case{U"\u0915\u093C", U"d"},
             // An unpaired quote opens; double quotes pair too.
             Case{U"a'b'c'd", U"a^b*c^d"},
             Case{U"\"x\"", U"\u00DF\u00DB\u00DE"},
             // A sign with nothing before or after it stays where it is.
             Case{U"\u093F\u0915", U"\u093Fd"},
             Case{U"\u0915\u0930\u094D", U"dj~"},
             // Punctuation and the danda.
             Case{U"\u0915, \u0915.\u0964", U"d] d-A"},
         })
        EXPECT_EQ(FromCodePoints(Kruti(c.in)), FromCodePoints(c.out)) << FromCodePoints(c.in);
}

TEST(UnicodeToKruti, ConvertsHindiWordsAsTheLegacyFontsDrawThem) {
    EXPECT_EQ(UnicodeToKruti::Convert("स्वीकार करें"), "Lohdkj djsa");
    EXPECT_EQ(UnicodeToKruti::Convert("नीति"), "uhfr");
    // The reph follows the whole syllable, its anusvara included.
    EXPECT_EQ(UnicodeToKruti::Convert("शर्तें"), "'krsaZ");
}

TEST(UnicodeToKruti, NoPairProducesItsOwnInputSoEveryInputEnds) {
    EXPECT_EQ(UnicodeToKruti::Table().size(), 170u);
    for (const auto& [from, to] : UnicodeToKruti::Table()) EXPECT_EQ(to.find(from), std::u32string::npos);

    // Random runs of Devanagari, signs, quotes and spaces all come back, with no short i left behind its consonant.
    const std::u32string alphabet = U"\u0915\u0930\u094D\u093F\u093E\u0902\u0937\u0958\u093C\u0928'\" \u0964";
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(1, 24);
    for (int run = 0; run < 2000; ++run) {
        std::u32string text;
        for (size_t n = length(random); n > 0; --n) text.push_back(alphabet[pick(random)]);
        EXPECT_EQ(Kruti(text).find(U'\u0915'), std::u32string::npos) << FromCodePoints(text);
    }
}

TEST(TextRtlConverter, SwitchRtlReversesEveryCharacterLineBreaksIncluded) {
    EXPECT_EQ(TextRtlConverter::SwitchRTL("Hello world"), "dlrow olleH");
    EXPECT_EQ(TextRtlConverter::SwitchRTL("שלום  עולם"), "םלוע  םולש") << "runs of spaces survive";
    EXPECT_EQ(TextRtlConverter::SwitchRTL("אב\nגד"), "דג\nבא") << "the last line comes first";
    EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
    EXPECT_EQ(TextRtlConverter::ReverseEachWord("ab cd"), "ba dc");
}

TEST(TextRtlConverter, WordsAreCapitalisedAndJoined) {
    EXPECT_EQ(TextRtlConverter::BreakToEachWord("red  green blue"), "Red Green Blue");
    EXPECT_EQ(TextRtlConverter::ToCamelCase("level-select_screen"), "levelSelect_screen");
    EXPECT_EQ(TextRtlConverter::ToCamelCase("level_select screen"), "levelSelect screen");
    EXPECT_EQ(TextRtlConverter::RemoveCharacters("syringe", "ey"), "sring");
    EXPECT_EQ(TextRtlConverter::RemoveCharacters("", ""), "Both input strings are empty");
    EXPECT_EQ(TextRtlConverter::RemoveCharacters("", "x"), "");
}

TEST(ArabicShaper, JoinsTheLettersDropsTheVowelsAndWritesHinduArabicDigits) {
    // Lam and alef make one ligature, the fatha goes, and the line turns around.
    EXPECT_EQ(ToCodePoints(ArabicShaper::Fix("لَا 12")), (std::u32string{0x0661, 0x0662, U' ', 0xFEFB}));
    // Letters take their joined forms: beh final, beh initial, in visual order.
    EXPECT_EQ(ToCodePoints(ArabicShaper::Fix("بب")), (std::u32string{0xFE90, 0xFE91}));
    // Lines keep their order.
    EXPECT_EQ(ToCodePoints(ArabicShaper::Fix("ب\nبب")), (std::u32string{0xFE8F, U'\n', 0xFE90, 0xFE91}));
}

}  // namespace
}  // namespace kivra
