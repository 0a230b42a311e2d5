/*
 * Reverses, capitalises and filters UTF-8 text. The methods share one path: decode to code points,
 * split or rearrange, join, encode again, so that a character of several bytes is not torn apart.
 * Split and Join undo each other when given the same separator, which the right-to-left conversion
 * relies on to keep spacing.
 */
#include "sdk/consent/text_rtl_converter.h"

#include <algorithm>
#include <vector>

#include <unicode/uchar.h>

#include "sdk/consent/code_points.h"

namespace kivra {
namespace {

// Empty pieces are kept: "a  b" gives "a", "" and "b", and an empty text gives one empty piece.
// Join can therefore restore runs of spaces.
std::vector<std::u32string> Split(const std::u32string& text, char32_t separator) {
    std::vector<std::u32string> pieces;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::u32string::npos; at = text.find(separator, begin)) {
        pieces.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    pieces.push_back(text.substr(begin));
    return pieces;
}

std::u32string Join(const std::vector<std::u32string>& pieces, std::u32string_view separator) {
    std::u32string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

std::u32string Capitalised(std::u32string word) {
    // u_toupper maps one code point to one code point, so the length stays the same and a letter
    // such as ß, whose capital form is two letters, is unchanged.
    if (!word.empty()) word[0] = static_cast<char32_t>(u_toupper(static_cast<UChar32>(word[0])));
    return word;
}

}  // namespace

std::string TextRtlConverter::SwitchRTL(std::string_view text) {
    if (text.empty()) return std::string(text);
    // For "ab cd" the steps give "ba dc", "cd ab" and "dc ba". The word reversals cancel out,
    // which leaves the whole text reversed.
    return ReverseEachWord(Reverse(ReverseEachWord(text)));
}

std::string TextRtlConverter::ReverseEachWord(std::string_view text) {
    auto words = Split(ToCodePoints(text), U' ');
    for (auto& word : words) std::reverse(word.begin(), word.end());
    return FromCodePoints(Join(words, U" "));
}

std::string TextRtlConverter::Reverse(std::string_view text) {
    auto points = ToCodePoints(text);
    std::reverse(points.begin(), points.end());
    return FromCodePoints(points);
}

std::string TextRtlConverter::Reversed(std::string_view text) {
    const auto points = ToCodePoints(text);
    std::u32string out;
    for (auto it = points.rbegin(); it != points.rend(); ++it) out.push_back(*it);
    return FromCodePoints(out);
}

std::string TextRtlConverter::Reversed2(std::string_view text) {
    return Reverse(text);
}

std::string TextRtlConverter::CapitalizedTheFirstLetter(std::string_view text) {
    return FromCodePoints(Capitalised(ToCodePoints(text)));
}

std::string TextRtlConverter::BreakToEachWord(std::string_view text) {
    if (text.empty()) return std::string(text);
    auto words = Split(ToCodePoints(text), U' ');
    // Dropping the empty pieces is what shrinks runs of spaces: "a  b" becomes "A B".
    std::erase_if(words, [](const std::u32string& word) { return word.empty(); });
    for (auto& word : words) word = Capitalised(word);
    return FromCodePoints(Join(words, U" "));
}

std::string TextRtlConverter::BreakToEachWord2(std::string_view text) {
    if (text.empty()) return std::string(text);
    const auto points = ToCodePoints(text);
    // Only one separator is used per text. "user_first-name" is split at "-" alone and becomes
    // "user_firstName".
    const char32_t separator = points.find(U'-') != std::u32string::npos   ? U'-'
                               : points.find(U'_') != std::u32string::npos ? U'_'
                                                                           : U' ';
    auto words = Split(points, separator);
    // Starts at 1 so that the first word keeps its case: "user_first_name" becomes
    // "userFirstName".
    for (size_t i = 1; i < words.size(); ++i) words[i] = Capitalised(words[i]);
    return FromCodePoints(Join(words, U""));
}

std::string TextRtlConverter::RemoveCharacters(std::string_view text, std::string_view characters) {
    if (text.empty() && characters.empty()) return "Both input strings are empty";
    if (text.empty()) return {};
    // Used as a set of single characters, not as a sequence: removing "-b" from "a-b-c" leaves
    // "ac".
    const auto remove = ToCodePoints(characters);
    std::u32string out;
    for (char32_t c : ToCodePoints(text))
        if (remove.find(c) == std::u32string::npos) out.push_back(c);
    return FromCodePoints(out);
}

}  // namespace kivra
