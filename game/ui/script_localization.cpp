/*
 * Looks up captions in a built-in English table and fills in their one argument. Translate returns
 * text that still holds {0}, and Format expects that text rather than a key, so callers translate
 * first and format afterwards.
 */
#include "game/ui/script_localization.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/tools/tool_models.h"

namespace tincture {

std::string ScriptLocalization::game_level() {
    return Translate("game_level");
}

std::string ScriptLocalization::game_ui_accuracy() {
    return Translate("game_ui_accuracy");
}

std::string ScriptLocalization::Translate(const std::string& term) {
    static const std::map<std::string, std::string, std::less<>> kEnglish = {
        {"game_level", "Level {0}"},
        {"game_ui_accuracy", "Accuracy {0}%"},
    };
    // The tool models' terms, "tool_{id}", read their names from the models themselves.
    constexpr std::string_view kToolTerm = "tool_";
    // The rest of the term must be a number to its last character and a known model id. A term
    // such as "tool_3x" stops at the x, falls through to the table and comes back unchanged.
    if (term.starts_with(kToolTerm)) {
        int id = 0;
        const char* digits = term.data() + kToolTerm.size();
        auto [end, error] = std::from_chars(digits, term.data() + term.size(), id);
        if (error == std::errc() && end == term.data() + term.size() &&
            std::ranges::find(ToolModelIds(), id) != ToolModelIds().end())
            return std::string(ToolModelName(id));
    }
    auto found = kEnglish.find(term);
    return found == kEnglish.end() ? term : found->second;
}

std::string ScriptLocalization::Format(const std::string& term, int value) {
    try {
        // The format is known only at run time, so a bad one throws here; the caller then gets the
        // text unfilled.
        return fmt::format(fmt::runtime(term), value);
    } catch (const fmt::format_error& e) {
        engine::LogError("ScriptLocalization: the term '{}' does not format: {}", term, e.what());
        return term;
    }
}

}  // namespace tincture
