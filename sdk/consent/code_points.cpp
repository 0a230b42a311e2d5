/*
 * Converts between UTF-8 and code points by way of the engine's UTF-16 helpers, and replaces
 * sequences of code points.
 */
#include "sdk/consent/code_points.h"

#include "engine/text/rich_text.h"

namespace kivra {

std::u32string ToCodePoints(std::string_view utf8) {
    const std::u16string units = engine::ToUtf16(utf8);
    std::u32string out;
    out.reserve(units.size());
    // NextCodePoint moves index on, by two units for a surrogate pair.
    for (size_t index = 0; index < units.size();) out.push_back(engine::NextCodePoint(units, index));
    return out;
}

std::string FromCodePoints(std::u32string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (char32_t c : text) engine::AppendUtf16(units, c);
    return engine::ToUtf8(units);
}

int ReplaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
    // An empty from would match at begin for ever.
    if (from.empty()) return 0;
    int count = 0;
    std::u32string out;
    size_t begin = 0;
    for (size_t at = text.find(from); at != std::u32string::npos; at = text.find(from, begin)) {
        out.append(text, begin, at - begin);
        out.append(to);
        // Resuming behind the match means replacements are not searched again: "aa" to "b" in
        // "aaa" gives "ba", count 1.
        begin = at + from.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(text, begin, std::u32string::npos);
    text = std::move(out);
    return count;
}

}  // namespace kivra
