/*
 * Keeps the consent texts as JSON in one preference, lays them over the texts a canvas came with,
 * and opens the pages of the privacy site. Reading and storing share one key and one message type.
 * A filler holds the canvas texts it has seen, so it must live as long as the elements it fills.
 */
#include "sdk/ui/gdpr_texts.h"

#include <stdexcept>

#include <google/protobuf/util/json_util.h>

#include "engine/core/application.h"
#include "engine/ui/text.h"
#include "gameconfig/config/v3/resources/gdpr.pb.h"
#include "platform/http/address_opener.h"
#include "platform/settings/settings.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/core/string_utils.h"

namespace kivra {

std::optional<GdprTexts> StoredGdprTexts() {
    const std::string json = PrefsStorage::Instance().GetString(kGdprTextsKey);
    if (json.empty()) return std::nullopt;
    GdprTexts texts;
    google::protobuf::util::JsonParseOptions options;
    // Lets texts with fields unknown to this build still be read.
    options.ignore_unknown_fields = true;
    if (auto status = google::protobuf::util::JsonStringToMessage(json, &texts, options); !status.ok())
        throw std::runtime_error("The stored consent texts cannot be read: " + std::string(status.message()));
    return texts;
}

void StoreGdprTexts(const GdprTexts& texts) {
    std::string json;
    // Throws before the preference is touched, so the texts stored earlier survive a failure.
    if (auto status = google::protobuf::util::MessageToJsonString(texts, &json); !status.ok())
        throw std::runtime_error("The consent texts cannot be written: " + std::string(status.message()));
    PrefsStorage::Instance().SetString(kGdprTextsKey, json);
}

std::string WithGameName(std::string text) {
    const std::string name = engine::Application::ProductName();
    // The search resumes behind the inserted name, so a name containing the placeholder can't loop
    // forever. In "Welcome to [REPLACE_GAME_NAME]!" the match is at 11; with the name "Abc" the
    // next search starts at 14.
    for (auto at = text.find(kGameNamePlaceholder); at != std::string::npos;
         at = text.find(kGameNamePlaceholder, at + name.size()))
        text.replace(at, kGameNamePlaceholder.size(), name);
    return text;
}

// Must first run before the element's text is changed, since what it finds then is kept as the
// canvas text. The returned reference holds only until the next new element is added, which may
// move the entries.
const std::string& GdprTextFiller::CanvasText(const engine::ui::Text& element) {
    for (auto& [token, text] : _canvasTexts)
        if (token == element.Token()) return text;
    return _canvasTexts.emplace_back(element.Token(), element.String()).second;
}

void GdprTextFiller::Fill(const std::vector<GdprTextBinding>& bindings, const GdprTexts* stored) {
    for (const auto& binding : bindings) {
        auto* element = binding.element.TryGet();
        if (!element) continue;
        // Both branches call CanvasText before SetText, so the original is remembered even when a
        // stored value replaces it.
        std::string text = stored && binding.field
                               ? StringUtils::GetValueOrOriginal((stored->*binding.field)(), CanvasText(*element))
                               : CanvasText(*element);
        element->SetText(binding.gameName ? WithGameName(std::move(text)) : text);
    }
}

std::string PrivacyPageAddress(PrivacyPage page) {
    // The order must match PrivacyPage, whose value is the index: Terms is 2 and gives
    // "privacy_site.terms".
    static constexpr const char* kMembers[] = {"privacy", "consent", "terms", "request"};
    const auto* settings = Platform::Current().settings;
    const std::string path = "privacy_site." + std::string(kMembers[static_cast<int>(page)]);
    return settings && settings->Has(path) ? settings->String(path) : std::string();
}

void OpenPrivacyPage(PrivacyPage page) {
    const std::string address = PrivacyPageAddress(page);
    if (address.empty()) return Log::Instance().Warn("No address is set for this page of the privacy site", "Open");
    platform::OpenAddress(address);
}

}  // namespace kivra
