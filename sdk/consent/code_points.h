#pragma once

#include <string>
#include <string_view>

namespace kivra {

// Texts as code points, so that rules that count or move characters never split one. Invalid UTF-8 becomes the
// replacement character.
std::u32string ToCodePoints(std::string_view utf8);
std::string FromCodePoints(std::u32string_view text);

// Replaces every occurrence of from, left to right; returns how many there were.
int ReplaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to);

}  // namespace kivra
