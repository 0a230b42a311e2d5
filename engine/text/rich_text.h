#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// The style that markup gives to a stretch of text.
struct TextSpan {
    bool bold = false;
    std::optional<glm::vec4> color;
    float size = 0;       // canvas units; 0 keeps the text's own size
    float sizeScale = 1;  // from a percentage, applied to whichever size holds
    int link = -1;        // index into RichText::links

    bool operator==(const TextSpan&) const = default;
};

// Text with its markup taken out. The tags are <b>, <color=#rgb[a]|#rrggbb[aa]>, <size=N> (canvas units),
// <size=N%> and <link="id">, each closed by </name>. Anything else that looks like a tag stays text.
struct RichText {
    std::u16string text;             // tabs become spaces, carriage returns go
    std::vector<uint16_t> spanAt;    // for each code unit of text, an index into spans
    std::vector<TextSpan> spans;     // spans[0] is the unmarked style
    std::vector<std::string> links;  // the ids, in the order they open

    const TextSpan& SpanAt(size_t index) const { return spans[spanAt[index]]; }
};

RichText ParseRichText(std::string_view utf8, bool markup = true);

// Appends one code point to UTF-16 text.
void AppendUtf16(std::u16string& out, char32_t c);
// The code point that starts at index, and moves index past it.
char32_t NextCodePoint(std::u16string_view text, size_t& index);
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace engine
