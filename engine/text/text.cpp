/*
 * Keeps one text's layout up to date in three stages: shaping, placing and building quads. Setters
 * only drop _shaped or raise a flag; the work waits for Layout, where each stage makes the next
 * one run, so a change redoes its own stage and those after it. PreferredSize and CanDraw need
 * shaping alone and leave the placement as it is.
 */
#include "engine/text/text.h"

namespace engine {
namespace {

// The same fields that ShapeForStyle passes on; a field added there must be compared here too, or
// a stale shape is kept.
bool SameShaping(const TextStyle& a, const TextStyle& b) {
    return a.fonts == b.fonts && a.boldFonts == b.boldFonts && a.markup == b.markup && a.bidi == b.bidi &&
           a.locale == b.locale;
}

bool SamePlacement(const TextStyle& a, const TextStyle& b) {
    // Colours are placed with the glyphs.
    return a.size == b.size && a.autoSize == b.autoSize && a.align == b.align && a.verticalAlign == b.verticalAlign &&
           a.lineSpacing == b.lineSpacing && a.wrap == b.wrap && a.lineOrder == b.lineOrder && a.color == b.color;
}

// Half-open, so a point on the edge shared by two touching rectangles is in only one.
bool Inside(glm::vec4 rect, glm::vec2 point) {
    return point.x >= rect.x && point.x < rect.z && point.y >= rect.y && point.y < rect.w;
}

}  // namespace

Text::Text(GlyphAtlas& atlas) : _atlas(atlas) {}

void Text::SetString(std::string_view utf8) {
    if (utf8 == _string) return;
    _string = utf8;
    _shaped.reset();
}

void Text::SetStyle(const TextStyle& style) {
    if (!SameShaping(style, _style)) {
        _shaped.reset();
    } else if (!SamePlacement(style, _style)) {
        _placeAgain = true;
    } else if (style.outline != _style.outline || style.shadow != _style.shadow) {
        _quadsAgain = true;
    }
    _style = style;
}

void Text::SetBox(glm::vec2 size) {
    if (size == _box) return;
    _box = size;
    _placeAgain = true;
}

void Text::SetPixelScale(float pixelsPerUnit) {
    // Placement divides by the scale, so zero and negative values are ignored.
    if (pixelsPerUnit == _scale || pixelsPerUnit <= 0) return;
    _scale = pixelsPerUnit;
    _placeAgain = true;
}

void Text::Shape() {
    _shaped = ShapeForStyle(_string, _style);
    _placeAgain = true;
}

void Text::Place() {
    _placed = PlaceText(*_shaped, _style, _box, _scale);
    // Leases for the new sizes first, so that sizes kept across the change never lose their last one.
    std::vector<GlyphAtlas::SizeLease> leases;
    for (float size : _placed.pixelSizes) leases.push_back(_atlas.Lease(size));
    _leases.swap(leases);
    _layout.lines = _placed.lines;
    _layout.links = _placed.links;
    _layout.size = _placed.size;
    _layout.extent = _placed.extent;
    _layout.fits = _placed.fits;
    _placeAgain = false;
    _quadsAgain = true;
}

const TextLayout& Text::Layout() {
    if (!_shaped) Shape();
    if (_placeAgain) Place();
    // A new atlas generation redoes the quads alone; lines and glyph positions stay.
    if (_quadsAgain || _atlasGeneration != _atlas.Generation()) {
        _layout.quads = BuildQuads(_placed, _style, _scale, _atlas);
        _atlasGeneration = _atlas.Generation();
        _quadsAgain = false;
        ++_revision;
    }
    return _layout;
}

glm::vec2 Text::PreferredSize() {
    if (!_shaped) Shape();
    return MeasureText(*_shaped, _style, _scale);
}

// The result points into _layout.links, so it holds only until the next placement.
const std::string* Text::LinkAt(glm::vec2 point) {
    for (const auto& link : Layout().links)
        if (Inside(link.rect, point)) return &link.id;
    return nullptr;
}

bool Text::CanDraw() {
    if (!_shaped) Shape();
    for (const auto& paragraph : _shaped->paragraphs)
        for (const auto& glyph : paragraph.glyphs)
            if (glyph.id == 0) return false;
    // Without fonts, only an empty text counts as drawable.
    return !_style.fonts.Empty() || _shaped->rich.text.empty();
}

void Text::ReleaseGlyphs() {
    _leases.clear();
    // A later Layout places again and so takes new leases.
    _placeAgain = true;
}

}  // namespace engine
