#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine::ui {
class Text;
}
namespace gameconfig::v3::config::resources {
class Localization;
}

namespace kivra {

using GdprTexts = gameconfig::v3::config::resources::Localization;

// The consent screens' texts as the game-config service last sent them: one preference text under kGdprTextsKey,
// the JSON of the texts message.
inline constexpr std::string_view kGdprTextsKey = "Kivra.GDPR";
// None when nothing (or the empty text) is stored; throws std::runtime_error when the stored text cannot be read.
std::optional<GdprTexts> StoredGdprTexts();
void StoreGdprTexts(const GdprTexts& texts);

// Stands in a title for the game's name.
inline constexpr std::string_view kGameNamePlaceholder = "[REPLACE_GAME_NAME]";
std::string WithGameName(std::string text);

// One text element of a screen and the stored field that may replace what the canvas gave it.
struct GdprTextBinding {
    using Field = const std::string& (GdprTexts::*)() const;
    engine::Ref<engine::ui::Text> element;
    Field field = nullptr;
    bool gameName = false;  // the placeholder is replaced by the game's name
};

// Remembers what the canvas gave each element the first time and, from then on, sets each one from that canvas text
// and the stored field: a non-empty stored value wins, with its written \n and \r turned into line breaks.
class GdprTextFiller {
public:
    void Fill(const std::vector<GdprTextBinding>& bindings, const GdprTexts* stored);

private:
    std::vector<std::pair<engine::LifeToken, std::string>> _canvasTexts;
    const std::string& CanvasText(const engine::ui::Text& element);
};

// The four pages of the publisher's privacy site; their addresses are the settings' "privacy_site" members.
enum class PrivacyPage { Privacy, Consent, Terms, Request };
std::string PrivacyPageAddress(PrivacyPage page);
// Opens the page in the browser; nothing when its address is not set or is no http or https address.
void OpenPrivacyPage(PrivacyPage page);

}  // namespace kivra
