#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kivra {

// The consent popup's texts in one language.
struct UserConsentLanguage {
    // A language code ("hi", "th", "ar") or a language-region code ("en-US", "iw-IL").
    std::string languageIso;
    std::string GDPRHeader;
    // "<companyname>" marks where the company name goes.
    std::string GDPRDescription;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;
    std::string GDPRAcceptButton;

    static constexpr std::string_view PlaceholderCompany = "<companyname>";
    static constexpr std::string_view ArabicIso = "ar";
    static constexpr std::string_view HebrewIso = "iw-IL";
    static constexpr std::string_view HindiIso = "hi";
    static constexpr std::string_view ThaiIso = "th";

    // The script tests compare the entry's own code exactly.
    bool IsArabic() const { return languageIso == ArabicIso; }
    bool IsHebrew() const { return languageIso == HebrewIso; }
    bool IsHindi() const { return languageIso == HindiIso; }
    bool IsThai() const { return languageIso == ThaiIso; }
    bool GoesOverflow() const { return IsArabic() || IsHebrew(); }
    // The language part: the code before its first "-".
    std::string FallbackIso() const;

    // Every text is there.
    bool IsComplete() const;
    // A text prepared for the entry's script: Arabic shaped, Hebrew turned around, anything else trimmed.
    std::string Prepared(std::string_view text) const;
};

// The consent popup's texts in many languages. When it is loaded it picks the entry for the device's language,
// falling back to English; that choice stays for the run unless SetLanguage changes it.
class UserConsentLocalization {
public:
    std::vector<UserConsentLanguage> localizations;
    // The code that lookups use.
    std::string currentLanguage;
    // The chosen entry's position; -1 when none was found.
    int currentLanguageIndex = -1;

    static constexpr std::string_view kResourceName = "UserConsentLocalization";
    static constexpr std::string_view kFallbackIso = "en-US";
    // The Hebrew statement, its letters in visual order; the company name replaces the one it carries.
    static constexpr std::string_view kHebrewStatement =
        "ינא ,וז היצקילפאב שומיש ידי לע\nשומישה יאנתל יתמכסה תא עיבמ\nרשאמו Ombrel Games לש\n.תויטרפה תוינידמ תא "
        "יתארקש";
    static constexpr std::string_view kHebrewStatementCompany = "Ombrel Games";
    // A terms or privacy caption this long breaks at its last space.
    static constexpr size_t kCaptionWrapLength = 18;
    // A company name this long gets a line of its own in the Arabic statement.
    static constexpr size_t kLongCompanyName = 12;

    // The entries of a JSON object {"localizations": [...]}; unknown members are ignored.
    static std::shared_ptr<UserConsentLocalization> FromJson(const nlohmann::json& root);
    // Registers the loader that reads the asset from the assets folder and picks its language.
    static void RegisterLoader();

    // Picks the entry for the device's language, else the first English one.
    void ChooseLanguage();

    // The device's lower-case language-region code ("en-us", "pt-br", "iw-il").
    std::string GetLanguageIso() const;
    std::string GetCurrentLanguage() const { return GetLanguageIso(); }
    // From a system description with an "API-nn" word and a locale in the phone's form ("iw_IL"); throws
    // std::runtime_error when the description names no API level.
    static std::string LanguageIsoOf(std::string_view operatingSystem, std::string_view phoneLocale);
    static int ApiLevelOf(std::string_view operatingSystem);

    void SetLanguage(std::string_view code);
    // The complete entry for currentLanguage, else the first complete one whose language part matches; throws
    // std::runtime_error when there is none.
    const UserConsentLanguage& GetLocalization() const;
    const UserConsentLanguage* FindLocalization() const;

    // The flag changes no text.
    std::string GetGDPRHeaderLocalized(bool fromSettings = false) const;
    std::string GetGDPRDescriptionLocalized(std::string_view companyName, bool fromSettings = false) const;
    std::string GetGDPRTermsButtonTextLocalized(bool fromSettings = false) const;
    std::string GetGDPRPrivacyButtonTextLocalized(bool fromSettings = false) const;
    std::string GetAcceptText(bool fromSettings = false) const;
    bool GetIsHindi() const { return GetLocalization().IsHindi(); }
    bool GetIsThai() const { return GetLocalization().IsThai(); }
    bool IsOverflowRequired() const { return GetLocalization().GoesOverflow(); }

    // The Arabic statement: shaped, with line breaks around the company name and its lines in reverse order.
    static std::string ArabicDescription(std::string_view description, std::string_view companyName);
    // A long caption breaks at its last space.
    static std::string WrappedCaption(std::string_view caption);
};

}  // namespace kivra
