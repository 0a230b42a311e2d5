/*
 * Supplies the shared look: one constant Theme, the colours for a tone, the font chain and a
 * parser for written colours. The theme is built on first use and then handed out by reference.
 */
#include "engine/ui/kit/theme.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine::ui {
const ToneColors& Theme::Colors(Tone tone) const {
    switch (tone) {
        case Tone::Go: return go;
        case Tone::Ad: return ad;
        case Tone::Primary: return primary;
        case Tone::Neutral: return neutral;
        case Tone::Danger: return danger;
    }
    // Reached only by a value outside the enum.
    return go;
}

const FontChain& Theme::Fonts() const {
    return FontChain::Default(FontWeight::Bold);
}

const Theme& CurrentTheme() {
    static const Theme theme;
    return theme;
}

glm::vec4 HexColor(const char* hex) {
    const size_t length = hex ? std::strlen(hex) : 0;
    if ((length != 7 && length != 9) || hex[0] != '#')
        throw std::invalid_argument(std::string("Bad colour ") + (hex ? hex : ""));
    glm::vec4 color{0, 0, 0, 1};
    // Seven characters give three pairs and keep alpha 1; nine give a fourth, the alpha. "#ff8000"
    // becomes 1, 0.502, 0, 1.
    for (size_t i = 0; i + 1 < length; i += 2) {
        const std::string pair(hex + 1 + i, 2);
        size_t used = 0;
        const int value = std::stoi(pair, &used, 16);
        // stoi stops quietly at a bad second digit, as in "1g", so the count of characters used is
        // checked.
        if (used != 2) throw std::invalid_argument(std::string("Bad colour ") + hex);
        color[static_cast<int>(i / 2)] = static_cast<float>(value) / 255.0f;
    }
    return color;
}

}  // namespace engine::ui
