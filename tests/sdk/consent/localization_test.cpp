// The consent popup's texts: the language chosen from the device's locale, and each text prepared for its script.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/device/device.h"
#include "sdk/consent/code_points.h"
#include "sdk/consent/user_consent_localization.h"
#include "sdk/core/platform.h"
#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

// Checks how the popup's language is chosen and how its texts come out of the getters. A locale
// such as pt_BR becomes the code pt-br, which is matched to an entry; the getters then trim that
// entry's texts, put in the company's name and reorder Hebrew and Arabic letters for drawing. Each
// test sets a language, through ChooseLanguage or SetLanguage, before it calls a getter. Entry
// builds the sample data: its texts are all filled, two with outer spaces to be trimmed, and an
// empty header makes the entry incomplete.
UserConsentLanguage Entry(std::string iso, std::string header = "Header") {
    return {.languageIso = std::move(iso),
            .GDPRHeader = std::move(header),
            .GDPRDescription = "Terms of <companyname>, read.",
            .GDPRTermsButton = " Terms ",
            .GDPRPrivacyButton = "Privacy",
            .GDPRAcceptButton = "Accept "};
}

class Localization : public ::testing::Test {
protected:
    // OnDevice replaces the platform for the whole process, so it is dropped after each test.
    void TearDown() override { Platform::Forget(); }

    // The asset as loaded on a device with this locale.
    UserConsentLocalization OnDevice(std::string locale) {
        // The device has to be in place before ChooseLanguage, which takes the locale from it.
        Platform::Use({.device = std::make_shared<platform::Device>(platform::Device::Options{.locale = locale})});
        UserConsentLocalization texts;
        // The French entry lacks its header on purpose, Japanese has no entry, and Hebrew is
        // listed under its older code iw.
        texts.localizations = {Entry("en-US", "English"), Entry("pt", "Portuguese"), Entry("de", "German"),
                               Entry("iw-IL", "Hebrew"),  Entry("th", "Thai"),       Entry("fr", "")};
        texts.ChooseLanguage();
        return texts;
    }
};

TEST_F(Localization, TheDevicesLanguagePicksTheEntryAndAnythingElseIsEnglish) {
    struct Case {
        const char* locale;
        const char* current;
        const char* header;
        int errors;
    };
    // A match keeps the device's own code in lower case, so de_AT gives de-at although the entry
    // is "de". The fallback sets "en-US" as written. he_IL is turned into iw-il first, or it would
    // miss the Hebrew entry.
    for (auto c :
         {Case{"pt_BR", "pt-br", "Portuguese", 0}, Case{"en_US", "en-us", "English", 0},
          Case{"he_IL", "iw-il", "Hebrew", 0}, Case{"th_TH", "th-th", "Thai", 0}, Case{"de_AT", "de-at", "German", 0},
          // No entry for the language, or one that lacks a text: English, with one error line.
          Case{"ja_JP", "en-US", "English", 1}, Case{"fr_FR", "en-US", "English", 1}}) {
        testing::LogCapture log;
        auto texts = OnDevice(c.locale);
        EXPECT_EQ(texts.currentLanguage, c.current) << c.locale;
        EXPECT_EQ(texts.GetLocalization().GDPRHeader, c.header) << c.locale;
        EXPECT_EQ(texts.localizations[texts.currentLanguageIndex].GDPRHeader, c.header) << c.locale;
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << c.locale;
    }
}

TEST_F(Localization, ASystemWithoutAnApiLevelFallsBackToEnglish) {
    EXPECT_EQ(UserConsentLocalization::LanguageIsoOf("Android OS 13 / API-33 (T)", "pt_BR"), "pt-br");
    // The level is the number after "API-" in either case, wherever it stands in the system's
    // description: here 24, not the 12 before it.
    EXPECT_EQ(UserConsentLocalization::ApiLevelOf("Debian GNU/Linux 12 / api-24 (6.1)"), 24);
    EXPECT_THROW(UserConsentLocalization::ApiLevelOf("Plain system"), std::runtime_error);
    EXPECT_EQ(UserConsentLocalization::LanguageIsoOf("API-33", ""), "") << "no locale: an empty code";

    UserConsentLocalization texts;
    texts.localizations = {Entry("de"), Entry("en-GB", "British")};
    // The case of the letters does not matter: the code is stored as en-gb and still finds the
    // entry en-GB.
    texts.SetLanguage("EN-gb");
    EXPECT_EQ(texts.currentLanguage, "en-gb");
    EXPECT_EQ(texts.GetLocalization().GDPRHeader, "British");
    // The chosen language is still en-gb, and with only German left there is no English entry to
    // fall back on either.
    texts.localizations = {Entry("de")};
    EXPECT_THROW(texts.GetLocalization(), std::runtime_error) << "a lookup that finds nothing fails the caller";
}

TEST_F(Localization, EachScriptGetsItsTexts) {
    UserConsentLocalization texts;
    texts.localizations = {Entry("en-US"), Entry("iw-IL"), Entry("ar")};
    texts.localizations[1].GDPRHeader = "הפרטיות שלך";
    texts.localizations[2].GDPRHeader = "خصوصيتك";

    texts.SetLanguage("en-US");
    EXPECT_EQ(texts.GetGDPRDescriptionLocalized("Ombrel Games"), "Terms of Ombrel Games, read.");
    EXPECT_EQ(texts.GetGDPRTermsButtonTextLocalized(), "Terms");
    EXPECT_EQ(texts.GetAcceptText(), "Accept");
    EXPECT_FALSE(texts.IsOverflowRequired());

    texts.SetLanguage("iw-IL");
    // The letters come back in reverse, ready to be drawn from left to right. In the statement
    // below, the Latin company name keeps its own order within the reversed lines.
    EXPECT_EQ(texts.GetGDPRHeaderLocalized(), "ךלש תויטרפה");
    // The built-in statement, whatever the asset says, with the company's name in it.
    EXPECT_EQ(
        texts.GetGDPRDescriptionLocalized("Tincture"),
        "ינא ,וז היצקילפאב שומיש ידי לע\nשומישה יאנתל יתמכסה תא עיבמ\nרשאמו Tincture לש\n.תויטרפה תוינידמ תא יתארקש");
    EXPECT_TRUE(texts.IsOverflowRequired());

    texts.SetLanguage("ar");
    // The string is UTF-8, so its front() would be a single byte; the comparison needs whole code
    // points.
    const auto header = ToCodePoints(texts.GetGDPRHeaderLocalized());
    EXPECT_EQ(header.front(), 0xFEDA) << "the last letter, kaf in its final form, comes first";
}

TEST_F(Localization, TheArabicStatementPutsTheCompanyOnALineOfItsOwn) {
    // "I accept the terms of <company> and confirm", with the first line holding the statement's start.
    const auto text = UserConsentLocalization::ArabicDescription("أوافق على شروط <companyname> وأؤكد", "Ombrel Games");
    const auto lines = ToCodePoints(text);
    std::vector<std::u32string> split{U""};
    // Cuts the text at each break, which gives one piece more than there are breaks: three lines
    // that each end with a break make 4 pieces, the last one empty.
    for (char32_t c : lines) c == U'\n' ? split.push_back(U"") : split.back().push_back(c);
    ASSERT_EQ(split.size(), 4u) << text;
    EXPECT_EQ(split.back(), U"") << "every line ends with a break";
    EXPECT_EQ(FromCodePoints(split[1]), " Ombrel Games");
    // Within a line the letters are in drawing order, so the first letter of the statement is the
    // last of its line.
    EXPECT_EQ(split[0].back(), 0xFE83) << "the start of the statement, alef with hamza, ends the first line";

    // A short name keeps the rest on its line; the letter tah is shaped away, so it breaks nothing.
    const auto shortName = UserConsentLocalization::ArabicDescription("شروط <companyname> وأؤكد", "Acme");
    EXPECT_EQ(std::count(shortName.begin(), shortName.end(), '\n'), 2) << shortName;
    const auto noAnchor = UserConsentLocalization::ArabicDescription("طط", "");
    EXPECT_EQ(std::count(noAnchor.begin(), noAnchor.end(), '\n'), 1) << "no anchor: one line";
}

TEST_F(Localization, ALongCaptionBreaksAtItsLastSpace) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The limit lies between the first two captions: 17 characters stay on one line, and 18 are
    // broken, with the last space replaced by the break. Outer spaces are trimmed, and a long
    // caption without a space, such as the 19 letters of the German one, stays whole.
    for (auto c : {Case{"Terms of Use, read", "Terms of Use,\nread"}, Case{"Terms of Use, rea", "Terms of Use, rea"},
                   Case{" Privacy Policy  ", "Privacy Policy"}, Case{"Nutzungsbedingungen", "Nutzungsbedingungen"},
                   Case{"Условия использования", "Условия\nиспользования"}, Case{"ข้อกำหนดการใช้งาน", "ข้อกำหนดการใช้งาน"}})
        EXPECT_EQ(UserConsentLocalization::WrappedCaption(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kivra
