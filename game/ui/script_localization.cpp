#include "game/ui/script_localization.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace tincture {

std::string ScriptLocalization::game_level() {
    return Translate("game_level");
}

std::string ScriptLocalization::game_ui_accuracy() {
    return Translate("game_ui_accuracy");
}

std::string ScriptLocalization::Translate(const std::string& term) {
    static const std::map<std::string, std::string, std::less<>> kEnglish = {
        {"game_level", "Level {0}"}, {"game_ui_accuracy", "Accuracy {0}%"},
        {"tool_0", "Candy Pop"},     {"tool_1", "Mint Breeze"},
        {"tool_2", "Sunny Drop"},    {"tool_3", "Berry Blast"},
        {"tool_4", "Ocean Wave"},    {"tool_5", "Golden Star"},
    };
    auto found = kEnglish.find(term);
    return found == kEnglish.end() ? term : found->second;
}

std::string ScriptLocalization::Format(const std::string& term, int value) {
    try {
        return fmt::format(fmt::runtime(term), value);
    } catch (const fmt::format_error& e) {
        engine::LogError("ScriptLocalization: the term '{}' does not format: {}", term, e.what());
        return term;
    }
}

}  // namespace tincture
