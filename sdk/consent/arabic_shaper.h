#pragma once

#include <string>
#include <string_view>

namespace kivra {

// Arabic text for a text element that lays out from left to right: vowel marks dropped, digits in their
// Hindu-Arabic form, letters joined into their presentation forms and each line in visual order.
struct ArabicShaper {
    static std::string Fix(std::string_view text);
};

}  // namespace kivra
