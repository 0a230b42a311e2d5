/*
 * Loads the consent texts from a JSON asset, picks the entry for the device's language and hands
 * out each text prepared for its script. The loader parses the asset with FromJson and then calls
 * ChooseLanguage, which leaves a code in currentLanguage. The text getters look the entry up by
 * that code on each call, so SetLanguage takes effect at the next text asked for. An entry counts
 * only when none of its five texts is empty; with no matching entry the getters throw.
 */
#include "sdk/consent/user_consent_localization.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "platform/device/device.h"
#include "sdk/consent/arabic_shaper.h"
#include "sdk/consent/code_points.h"
#include "sdk/consent/consent_log.h"
#include "sdk/consent/text_rtl_converter.h"
#include "sdk/core/platform.h"

namespace kivra {
namespace {

constexpr std::string_view kAssetFile = "consent/UserConsentLocalization.json";
constexpr char32_t kTah = 0x0637;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsTrimmed(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x00A0 ||
           c == 0x2028 || c == 0x2029 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

std::u32string Trimmed(std::u32string text) {
    while (!text.empty() && IsTrimmed(text.back())) text.pop_back();
    size_t first = 0;
    while (first < text.size() && IsTrimmed(text[first])) ++first;
    return text.substr(first);
}

std::string Trim(std::string_view text) {
    return FromCodePoints(Trimmed(ToCodePoints(text)));
}

// Without a "-" find gives npos and the whole code is kept: "pt-BR" gives "pt", "hi" stays "hi".
std::string LanguagePart(std::string_view code) {
    return std::string(code.substr(0, code.find('-')));
}

// A missing member and one that is not a string both give an empty string. For one of the five
// texts this makes the entry incomplete, so lookups pass it over and the load does not fail.
std::string Member(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::string UserConsentLanguage::FallbackIso() const {
    return LanguagePart(languageIso);
}

bool UserConsentLanguage::IsComplete() const {
    return !GDPRHeader.empty() && !GDPRDescription.empty() && !GDPRTermsButton.empty() && !GDPRPrivacyButton.empty() &&
           !GDPRAcceptButton.empty();
}

std::string UserConsentLanguage::Prepared(std::string_view text) const {
    if (IsArabic()) return ArabicShaper::Fix(text);
    if (IsHebrew()) return TextRtlConverter::SwitchRTL(text);
    return Trim(text);
}

// A missing list gives an asset without entries, not null. Entries keep the file's order, which
// decides between two entries of one language in FindLocalization.
std::shared_ptr<UserConsentLocalization> UserConsentLocalization::FromJson(const nlohmann::json& root) {
    auto asset = std::make_shared<UserConsentLocalization>();
    auto entries = root.find("localizations");
    if (entries == root.end() || !entries->is_array()) return asset;
    for (const auto& entry : *entries) {
        if (!entry.is_object()) continue;
        asset->localizations.push_back({.languageIso = Member(entry, "languageIso"),
                                        .GDPRHeader = Member(entry, "GDPRHeader"),
                                        .GDPRDescription = Member(entry, "GDPRDescription"),
                                        .GDPRTermsButton = Member(entry, "GDPRTermsButton"),
                                        .GDPRPrivacyButton = Member(entry, "GDPRPrivacyButton"),
                                        .GDPRAcceptButton = Member(entry, "GDPRAcceptButton")});
    }
    return asset;
}

void UserConsentLocalization::RegisterLoader() {
    engine::Resources::RegisterLoader<UserConsentLocalization>(
        [](std::string_view) -> std::shared_ptr<UserConsentLocalization> {
            auto text = engine::Resources::ReadText(kAssetFile);
            if (!text) return nullptr;
            // With exceptions switched off, malformed JSON comes back as a discarded value, which
            // the next test catches together with valid JSON that is not an object.
            auto root = nlohmann::json::parse(*text, nullptr, false);
            if (root.is_discarded() || !root.is_object()) {
                ConsentLogError("The consent texts are not a JSON object");
                return nullptr;
            }
            auto asset = FromJson(root);
            asset->ChooseLanguage();
            return asset;
        });
}

void UserConsentLocalization::ChooseLanguage() {
    try {
        currentLanguage = GetLanguageIso();
    } catch (const std::exception& e) {
        ConsentLogError(fmt::format("Language not detected: {}", e.what()));
        currentLanguage.clear();
    }
    const UserConsentLanguage* found = FindLocalization();
    if (!found) {
        ConsentLogError(fmt::format("Can't find language with iso {}!", currentLanguage));
        // The fallback code keeps its capitals while FindLocalization compares lower-cased
        // entries, so the exact pass cannot match it and the language part "en" decides: the first
        // complete English entry wins, whatever its region.
        currentLanguage = kFallbackIso;
        found = FindLocalization();
    }
    // found points into localizations, so the difference is its index. The lookups search by code
    // and do not read it.
    currentLanguageIndex = found ? static_cast<int>(found - localizations.data()) : -1;
}

// Reads the first space-separated word that starts with "api-" in any case: "Android OS 13 /
// API-33" gives 33. Characters after the digits, as in "API-33b", make it throw, and stoi throws
// by itself on a missing or overflowing number; ChooseLanguage catches all of these.
int UserConsentLocalization::ApiLevelOf(std::string_view operatingSystem) {
    size_t begin = 0;
    while (begin <= operatingSystem.size()) {
        size_t end = std::min(operatingSystem.find(' ', begin), operatingSystem.size());
        const std::string word(operatingSystem.substr(begin, end - begin));
        if (Lower(word).starts_with("api-")) {
            const std::string number = word.substr(word.find('-') + 1);
            size_t used = 0;
            const int level = std::stoi(number, &used);
            if (used != number.size()) throw std::runtime_error("the API level is not a number: " + word);
            ConsentLogInfo(fmt::format("Android system ver: {}", level));
            return level;
        }
        begin = end + 1;
    }
    throw std::runtime_error("the system description names no API level");
}

// "iw_IL" becomes "iw-IL" and then "iw-il". A locale without "_" gets an empty region, so "hi"
// becomes "hi-": an entry "hi" does not equal it but is still found by its language part.
std::string UserConsentLocalization::LanguageIsoOf(std::string_view operatingSystem, std::string_view phoneLocale) {
    // Below the activity's API level the system's default locale is asked, from it the activity's: both are the
    // device's locale here, but a description without a level still fails the detection.
    ApiLevelOf(operatingSystem);
    std::string code;
    if (phoneLocale.empty()) {
        ConsentLogInfo("locale null");
    } else {
        const auto underscore = phoneLocale.find('_');
        const std::string_view language = phoneLocale.substr(0, underscore);
        const std::string_view country =
            underscore == std::string_view::npos ? std::string_view() : phoneLocale.substr(underscore + 1);
        code = fmt::format("{}-{}", language, country);
        ConsentLogInfo("Android lang: " + code);
    }
    // A code with a script or variant keeps its language and region only.
    if (std::count(code.begin(), code.end(), '-') >= 2) code = code.substr(0, code.find('-', code.find('-') + 1));
    const std::string lower = Lower(code);
    ConsentLogInfo("Lang ISO " + lower);
    return lower;
}

std::string UserConsentLocalization::GetLanguageIso() const {
    auto& device = Platform::Device();
    return LanguageIsoOf(device.OperatingSystem(), device.Locale());
}

// The code is not checked here and gets no English fallback: if no complete entry fits it, the
// next GetLocalization throws. It is lowered because FindLocalization lowers only the entry's
// side.
void UserConsentLocalization::SetLanguage(std::string_view code) {
    currentLanguage = Lower(code);
}

// The exact pass covers all entries before the language pass starts, so an earlier entry of the
// same language cannot hide the right region: with "pt-PT" before "pt-BR", "pt-br" finds the
// second and "pt-ao" the first. The pointer holds only until localizations changes.
const UserConsentLanguage* UserConsentLocalization::FindLocalization() const {
    // An entry that lacks a text is passed over, so that such a language falls back to English as a whole.
    for (const auto& entry : localizations)
        if (entry.IsComplete() && Lower(entry.languageIso) == currentLanguage) return &entry;
    // The entry's language part is compared as written, so it must be lower case in the asset to
    // match here.
    const std::string language = LanguagePart(currentLanguage);
    for (const auto& entry : localizations)
        if (entry.IsComplete() && entry.FallbackIso() == language) return &entry;
    return nullptr;
}

const UserConsentLanguage& UserConsentLocalization::GetLocalization() const {
    if (const auto* entry = FindLocalization()) return *entry;
    throw std::runtime_error(fmt::format("the consent texts have no entry for {}", currentLanguage));
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized(bool) const {
    const auto& entry = GetLocalization();
    return entry.Prepared(entry.GDPRHeader);
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(std::string_view companyName, bool) const {
    const auto& entry = GetLocalization();
    if (entry.IsArabic()) return ArabicDescription(entry.GDPRDescription, companyName);
    if (entry.IsHebrew()) {
        // The Hebrew entry's own description is not used, though it must not be empty for the
        // entry to count as complete. The find below succeeds because the constant statement
        // contains kHebrewStatementCompany.
        std::string statement(kHebrewStatement);
        statement.replace(statement.find(kHebrewStatementCompany), kHebrewStatementCompany.size(), companyName);
        return statement;
    }
    auto text = ToCodePoints(entry.GDPRDescription);
    ReplaceAll(text, ToCodePoints(UserConsentLanguage::PlaceholderCompany), ToCodePoints(companyName));
    return FromCodePoints(Trimmed(std::move(text)));
}

std::string UserConsentLocalization::ArabicDescription(std::string_view description, std::string_view companyName) {
    const std::u32string placeholder = ToCodePoints(UserConsentLanguage::PlaceholderCompany);
    const std::u32string company = ToCodePoints(companyName);
    auto source = ToCodePoints(description);
    ReplaceAll(source, placeholder, company);
    auto text = ToCodePoints(ArabicShaper::Fix(FromCodePoints(source)));
    // Each break goes one place before its anchor; an anchor that shaping changed or that is missing gives none.
    auto breakBefore = [&text](size_t anchor) {
        // With the anchor at 3 in "ab Kc" the break goes in at 2 and gives "ab" and " Kc": the
        // character before the anchor opens the new line.
        if (anchor != std::u32string::npos && anchor >= 1) text.insert(anchor - 1, 1, U'\n');
    };
    if (!company.empty()) {
        breakBefore(text.find(company.front()));
        if (company.size() >= kLongCompanyName)
            if (auto last = text.rfind(company.back()); last != std::u32string::npos) text.insert(last + 1, 1, U'\n');
    }
    // Searched only after the company's breaks are in, so that the position already counts them.
    breakBefore(text.find(kTah));
    ReplaceAll(text, placeholder, company);
    // Shaping turned each line around but kept their order: the last line holds the statement's start.
    std::vector<std::u32string> lines;
    size_t begin = 0;
    for (size_t at = text.find(U'\n'); at != std::u32string::npos; at = text.find(U'\n', begin)) {
        lines.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    lines.push_back(text.substr(begin));
    std::u32string out;
    // Each line gets a break after it, the last one too: lines a, b, c come out as c, b, a with a
    // closing line break.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) out += *line + U'\n';
    return FromCodePoints(out);
}

// The length counts code points before trimming. "Terms and Conditions" has 20, so its last space
// becomes the break: "Terms and" over "Conditions". A long caption without a space is returned as
// it came, untrimmed.
std::string UserConsentLocalization::WrappedCaption(std::string_view caption) {
    auto text = ToCodePoints(caption);
    if (text.size() < kCaptionWrapLength) return FromCodePoints(Trimmed(std::move(text)));
    const auto space = text.rfind(U' ');
    if (space == std::u32string::npos) return std::string(caption);
    text[space] = U'\n';
    return FromCodePoints(Trimmed(std::move(text)));
}

std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized(bool) const {
    const auto& entry = GetLocalization();
    return WrappedCaption(entry.Prepared(entry.GDPRTermsButton));
}

std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized(bool) const {
    const auto& entry = GetLocalization();
    return WrappedCaption(entry.Prepared(entry.GDPRPrivacyButton));
}

// Prepared itself trims only in its last branch, so Arabic and Hebrew results are trimmed here.
// This caption is not wrapped.
std::string UserConsentLocalization::GetAcceptText(bool) const {
    const auto& entry = GetLocalization();
    return Trim(entry.Prepared(entry.GDPRAcceptButton));
}

}  // namespace kivra
