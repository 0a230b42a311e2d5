#pragma once

#include <string>

namespace tincture {

// The game's translated captions; each is a format with one argument, {0}.
struct ScriptLocalization {
    static std::string game_level();
    static std::string game_ui_accuracy();
    // The text of any term in the current language; the term itself when the table lacks it.
    static std::string Translate(const std::string& term);
    // The term's text with the argument in place of {0}.
    static std::string Format(const std::string& term, int value);
};

}  // namespace tincture
