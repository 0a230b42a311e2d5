#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/shaper.h"

namespace engine {

// Text laid out in a box. Sizes and positions are in canvas units; the pixel scale (pixels per unit) says
// how large the text is on the screen, and glyphs are rasterised at exactly that size. Output positions
// are from the box's bottom-left corner, y up, and whole pixels from it: put that corner on a pixel and
// the text is sharp.

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// The order in which a wrapped paragraph fills its lines, for text that comes in drawing order (bidi off).
// A right-to-left paragraph turned around as a whole begins at its end, so Backward puts that end on the
// first line. Auto is Backward for paragraphs whose first strongly directional character is right to left.
enum class LineOrder { Auto, Forward, Backward };

struct AutoSize {
    float min = 0, max = 0;  // canvas units; off while max is 0

    bool Enabled() const { return max > 0; }
    bool operator==(const AutoSize&) const = default;
};

struct TextOutline {
    glm::vec4 color{1, 1, 1, 1};
    float width = 4;  // canvas units

    bool operator==(const TextOutline&) const = default;
};

struct TextShadow {
    glm::vec4 color{0, 0, 0, 0.5f};
    glm::vec2 offset{0, -4};  // canvas units, y up
    float softness = 4;       // blur radius in canvas units; 0 is a sharp copy

    bool operator==(const TextShadow&) const = default;
};

struct TextStyle {
    // How characters become glyphs: a change here shapes the text again.
    FontChain fonts = FontChain::Default(FontWeight::Bold);
    FontChain boldFonts;  // for <b>; empty: fonts
    bool markup = true;
    bool bidi = false;   // see ShapeOptions::bidi
    std::string locale;  // for line breaks; empty is the root locale

    // Where glyphs go.
    float size = 64;  // the font's em in canvas units
    AutoSize autoSize;
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float lineSpacing = 1;  // times the font's own line height
    bool wrap = true;
    LineOrder lineOrder = LineOrder::Auto;

    // How they look.
    glm::vec4 color{0, 0, 0, 1};
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
};

// One glyph bitmap to draw: the renderer samples the coverage of the atlas page and multiplies the colour.
struct GlyphQuad {
    int page = 0;
    glm::vec4 rect{0};  // x0, y0 (bottom-left), x1, y1 (top-right), canvas units
    glm::vec4 uv{0};    // u0, v0 at (x0, y0) and u1, v1 at (x1, y1); v counts the page's rows, so v0 > v1
    glm::vec4 color{1};
};

struct TextLine {
    glm::vec4 rect{0};  // the line's ink advance and its height, as GlyphQuad::rect
    float baseline = 0;
    uint32_t begin = 0, end = 0;  // the code units of the text (markup taken out) it holds, before any cut
};

struct LinkRegion {
    std::string id;
    glm::vec4 rect{0};  // one per link and line, as GlyphQuad::rect
};

// A glyph in its place, before it is looked up in an atlas.
struct PlacedGlyph {
    const Font* font = nullptr;
    uint32_t id = 0;
    float pixelSize = 0;
    glm::ivec2 origin{0};  // pen position on the baseline, pixels from the box's bottom-left, y up
    glm::vec4 color{1};
};

struct PlacedText {
    std::vector<PlacedGlyph> glyphs;  // in drawing order
    std::vector<TextLine> lines;
    std::vector<LinkRegion> links;
    float size = 0;                 // the font size it was laid out at (the chosen one, with AutoSize)
    glm::vec2 extent{0};            // the widest line and the height of all lines, canvas units
    bool fits = true;               // nothing ran past the box, and no word was split
    std::vector<float> pixelSizes;  // the distinct sizes of its glyphs, for atlas leases
};

// Breaks the lines of a shaped text, chooses its size and places its glyphs in a box.
PlacedText PlaceText(const ShapedText& shaped, const TextStyle& style, glm::vec2 box, float pixelScale);

// The glyph quads of placed text (shadows first, then outlines, then the glyphs), rasterising into the
// atlas what it lacks.
std::vector<GlyphQuad> BuildQuads(const PlacedText& placed, const TextStyle& style, float pixelScale,
                                  GlyphAtlas& atlas);

// The size of the text on one line per paragraph, at style.size (or the largest AutoSize): what a button
// that fits its label needs.
glm::vec2 MeasureText(const ShapedText& shaped, const TextStyle& style, float pixelScale);

std::shared_ptr<const ShapedText> ShapeForStyle(std::string_view utf8, const TextStyle& style);

}  // namespace engine
