#pragma once

#include <string>
#include <string_view>

namespace kivra {

// Text conversions of the consent module. SwitchRTL turns a right-to-left text around for a text element that lays out
// from left to right. They work on code points; an empty text comes back unchanged.
class TextRtlConverter {
public:
    // All characters in reverse order, line breaks included (the last line comes first).
    static std::string SwitchRTL(std::string_view text);
    // The characters of each piece between single spaces reversed; runs of spaces survive.
    static std::string ReverseEachWord(std::string_view text);
    static std::string Reverse(std::string_view text);

    static std::string Reversed(std::string_view text);
    static std::string Reversed2(std::string_view text);
    static std::string CapitalizedTheFirstLetter(std::string_view text);
    // Split at spaces, each word capitalised, joined by single spaces.
    static std::string BreakToEachWord(std::string_view text);
    // Split at "-", else at "_", else at spaces; every word but the first capitalised; joined without separator.
    static std::string BreakToEachWord2(std::string_view text);
    static std::string ToCamelCase(std::string_view text) { return BreakToEachWord2(text); }
    // The characters of text that do not occur in characters, in order.
    static std::string RemoveCharacters(std::string_view text, std::string_view characters);
};

}  // namespace kivra
