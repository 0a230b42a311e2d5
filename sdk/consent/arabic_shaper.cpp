/*
 * Strips vowel marks and swaps the digits code point by code point, then leaves joining and line
 * order to the engine.
 */
#include "sdk/consent/arabic_shaper.h"

#include "engine/text/visual_order.h"
#include "sdk/consent/code_points.h"

namespace kivra {
namespace {

constexpr char32_t kHinduArabicZero = 0x0660;

// The harakat, the superscript alef and the Quranic marks.
bool IsVowelMark(char32_t c) {
    // The gaps are deliberate: 0x06DD, 0x06DE, 0x06E5, 0x06E6 and 0x06E9 are signs or letters of
    // their own, not combining marks.
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

}  // namespace

std::string ArabicShaper::Fix(std::string_view text) {
    std::u32string plain;
    for (char32_t c : ToCodePoints(text)) {
        if (IsVowelMark(c)) continue;
        plain.push_back(c >= U'0' && c <= U'9' ? kHinduArabicZero + (c - U'0') : c);
    }
    return engine::ToVisualOrder(FromCodePoints(plain));
}

}  // namespace kivra
