#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace engine {

// Shaping turns characters into the glyphs of the fonts of a chain. It is done once per text, in ems, so
// that every size and every box reuses it: text layout only scales, breaks and places what it gives. Main
// thread only.

struct ShapedGlyph {
    const Font* font = nullptr;
    uint32_t id = 0;                 // 0 is the font's missing glyph
    uint32_t cluster = 0;            // index in the text of the first code unit of the characters it draws
    float advance = 0;               // ems
    float offsetX = 0, offsetY = 0;  // ems, y up
};

// Characters of one font, one script and one direction, in text order. Its glyphs are in drawing order
// from left to right: for a right-to-left run their clusters go down.
struct ShapedRun {
    uint32_t begin = 0, end = 0;  // text range
    uint32_t glyphBegin = 0, glyphEnd = 0;
    const Font* font = nullptr;
    uint8_t level = 0;  // bidirectional embedding level: odd is right to left
};

struct ShapedParagraph {
    uint32_t begin = 0, end = 0;  // text range, without the line feed that ends it
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
    std::vector<uint32_t> breaks;     // where a line may break, ascending, strictly inside the paragraph
    std::vector<uint32_t> graphemes;  // boundaries of the user-perceived characters, with begin and end
    uint8_t baseLevel = 0;
    bool startsRightToLeft = false;  // its first strongly directional character reads right to left
};

struct ShapeOptions {
    bool markup = true;
    // Off: the text comes in the order it is drawn (right-to-left scripts already turned around), and every
    // run is laid out from left to right. On: the text is in reading order and is reordered by the
    // bidirectional algorithm.
    bool bidi = false;
    std::string locale;  // for line breaks and language-specific forms; empty is the root locale
};

struct ShapedText {
    RichText rich;
    FontChain fonts, boldFonts;
    ShapeOptions options;
    std::vector<ShapedParagraph> paragraphs;

    bool IsSpace(uint32_t index) const;
};

// Shapes a text, or returns it from a cache of recent texts. boldFonts serve <b>.
std::shared_ptr<const ShapedText> Shape(std::string_view utf8, const FontChain& fonts, const FontChain& boldFonts,
                                        const ShapeOptions& options = {});

// How many texts were shaped rather than found in the cache, since the start.
uint64_t ShapeCount();

// The characters of a plain text that shape into a missing glyph, each once, in text order.
std::vector<char32_t> FindMissingCharacters(const FontChain& fonts, std::string_view utf8);

}  // namespace engine
