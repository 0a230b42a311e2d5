#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace kivra {

// Turns Unicode Devanagari (Hindi) into the character codes of the legacy Kruti Dev font encoding, for a text shown
// in a font of that encoding. It works on code points and ends on any input.
class UnicodeToKruti {
public:
    static std::string Convert(std::string_view text);
    // The text with the first occurrence of search replaced; unchanged when there is none.
    static std::string ReplaceFirstOccurrence(std::string_view text, std::string_view search,
                                              std::string_view replacement);

    // Entry i of the first list becomes entry i of the second, in this order.
    using Pair = std::pair<std::u32string, std::u32string>;
    static const std::vector<Pair>& Table();

    static std::u32string Convert(std::u32string text);
};

// Converts the text of its own text element once, at its first frame.
class hindiGlyph final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> hindiText;

    void Start() override;
};

}  // namespace kivra
