/*
 * Connects a control to the text engine: setters update a style and hand it over, layout happens
 * on demand, and Build turns the laid out glyphs into mesh quads. All texts share one glyph atlas,
 * whose changed areas the functions at the end copy out. Pixel scale and box size must be set
 * before a layout is read, so measuring goes through Prepared, while drawing and link lookup set
 * them themselves. Links decide whether the control takes part in pointer hits.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

GlyphAtlas& Atlas() {
    // Created on first use and shared by every Text, so equal glyphs can share one place.
    static GlyphAtlas atlas;
    return atlas;
}

HorizontalAlign AlignOf(TextAnchor anchor) {
    // Takes the anchors as numbered in rows of three from the top left: 5 has remainder 2, so it
    // is right, and 5 / 3 = 1 makes it middle.
    switch (static_cast<int>(anchor) % 3) {
        case 0: return HorizontalAlign::Left;
        case 1: return HorizontalAlign::Center;
        default: return HorizontalAlign::Right;
    }
}

VerticalAlign VerticalOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0: return VerticalAlign::Top;
        case 1: return VerticalAlign::Middle;
        default: return VerticalAlign::Bottom;
    }
}

// Glyphs land on whole pixels only when the box's corner does.
glm::vec2 SnapToPixel(glm::vec2 units, float pixelsPerUnit) {
    // At 2 pixels a unit, 10.3 becomes 20.6, rounds to 21 and comes back as 10.5.
    return glm::round(units * pixelsPerUnit) / pixelsPerUnit;
}

}  // namespace

struct Text::Layer {
    engine::Text text{Atlas()};
    TextStyle style;
};

Text::Text() : _layer(std::make_unique<Layer>()) {
    _layer->style.size = _size;
    _layer->style.verticalAlign = VerticalAlign::Middle;
    _layer->style.align = HorizontalAlign::Center;
    _layer->style.color = {1, 1, 1, 1};
    _layer->text.SetStyle(_layer->style);
    SetRaycastTarget(false);
}

// Defaulted here, where Layer is a complete type, because deleting it through the unique_ptr needs
// that.
Text::~Text() = default;

Text& Text::SetText(std::string_view utf8) {
    if (utf8 == _string) return *this;
    _string = utf8;
    _layer->text.SetString(utf8);
    const bool hasLinks = _string.find("<link") != std::string::npos;
    // Touched only when links appear or vanish, so a raycast setting made by hand outlives other
    // changes of the string.
    if (hasLinks != _hasLinks) SetRaycastTarget(hasLinks);
    _hasLinks = hasLinks;
    SetDirty();
    return *this;
}

Text& Text::SetFontSize(float size) {
    if (size == _size) return *this;
    _size = size;
    _layer->style.size = size;
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetFonts(FontChain fonts) {
    _layer->style.fonts = std::move(fonts);
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetAnchor(TextAnchor anchor) {
    _layer->style.align = AlignOf(anchor);
    _layer->style.verticalAlign = VerticalOf(anchor);
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetWrap(bool wrap) {
    _layer->style.wrap = wrap;
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetLineSpacing(float spacing) {
    _layer->style.lineSpacing = spacing;
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetAutoSize(float min, float max) {
    _layer->style.autoSize = {min, max};
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetShadow(std::optional<TextShadowStyle> shadow) {
    if (shadow)
        _layer->style.shadow = TextShadow{shadow->color, shadow->offset, shadow->softness};
    else
        _layer->style.shadow.reset();
    _layer->text.SetStyle(_layer->style);
    SetDirty();
    return *this;
}

Text& Text::SetFitWidth(bool fit, float maxWidth) {
    _fitWidth = fit;
    _maxWidth = maxWidth;
    SetDirty();
    return *this;
}

Text& Text::SetFitHeight(bool fit) {
    _fitHeight = fit;
    SetDirty();
    return *this;
}

// Gives the layer the current scale and box before anything is measured. The box comes from the
// rectangle as it is at the call, so a resize is picked up by the next one.
Text::Layer& Text::Prepared() {
    _layer->text.SetPixelScale(Canvas::Scaling().pixelsPerUnit);
    _layer->text.SetBox(GetRect().LocalRect().Size());
    return *_layer;
}

glm::vec2 Text::PreferredSize() {
    return Prepared().text.PreferredSize();
}

float Text::ContentHeight() {
    return Prepared().text.Layout().extent.y;
}

float Text::ShownSize() {
    return Prepared().text.Layout().size;
}

bool Text::CanDraw() {
    return _layer->text.CanDraw();
}

void Text::FitSize() {
    if (!_fitWidth && !_fitHeight) return;
    auto& rect = GetRect();
    // Width goes first: wrapped text may break differently at the new width, and ContentHeight
    // then lays out in the resized box.
    if (_fitWidth) {
        // Rounding up and adding one leaves slack against rounding: 120.4 becomes 122. A limit of
        // zero or less means none.
        float width = std::ceil(PreferredSize().x) + 1;
        if (_maxWidth > 0) width = std::min(width, _maxWidth);
        rect.SetWidth(width);
    }
    if (_fitHeight) rect.SetHeight(std::ceil(ContentHeight()) + 1);
}

void Text::Build(CanvasMesh& mesh, const DrawContext& context) {
    if (_string.empty()) return;
    Layer& layer = *_layer;
    layer.text.SetPixelScale(context.pixelsPerUnit);
    layer.text.SetBox(context.rect.Size());
    const glm::vec4 tint = Color();
    // The control's colour wins over the style's, and the style is handed over again only when the
    // two differ.
    if (layer.style.color != tint) {
        layer.style.color = tint;
        layer.text.SetStyle(layer.style);
    }
    const TextLayout& laid = layer.text.Layout();
    // Unscaled text sits on whole pixels; scaled text (a button being pressed) simply follows its control.
    const bool unscaled = context.toCanvas.scale == glm::vec2(1);
    // Glyph rectangles count from the box's bottom left corner, so that corner is the origin for
    // all of them.
    glm::vec2 origin = context.toCanvas.Apply(context.rect.min);
    if (unscaled) origin = SnapToPixel(origin, context.pixelsPerUnit);
    const glm::vec2 scale = context.toCanvas.scale;
    for (const GlyphQuad& q : laid.quads) {
        const glm::vec2 lo = origin + glm::vec2(q.rect.x, q.rect.y) * scale;
        const glm::vec2 hi = origin + glm::vec2(q.rect.z, q.rect.w) * scale;
        mesh.AddGlyph({lo, hi}, q.uv, q.page, context.Shade(q.color));
    }
}

// Its glyphs' sizes are free to go at once, not when its memory is: a new scene drops them before it first draws.
void Text::OnDestroy() {
    // Needed because the layer itself lives on until the destructor runs.
    _layer->text.ReleaseGlyphs();
}

const std::string* Text::LinkAt(glm::vec2 canvasPoint) {
    return LinkAtLocal(GetRect().ToCanvas().Inverse(canvasPoint));
}

const std::string* Text::LinkAtLocal(glm::vec2 local) const {
    if (!_hasLinks) return nullptr;
    // Laying out is a cache lookup unless something changed.
    auto& layer = const_cast<Layer&>(*_layer);
    layer.text.SetPixelScale(Canvas::Scaling().pixelsPerUnit);
    layer.text.SetBox(GetRect().LocalRect().Size());
    // Local space starts at the pivot but the layout at the box's low corner, so the point is
    // moved over.
    return layer.text.LinkAt(local - GetRect().LocalRect().min);
}

bool Text::HitTest(glm::vec2 local) const {
    // Text with links is hit only on a link, so the words around it let the pointer through to
    // what lies behind.
    if (_hasLinks) return LinkAtLocal(local) != nullptr;
    return Graphic::HitTest(local);
}

bool Text::AcceptsPress(const PointerEvent& event) {
    return LinkAt(event.position) != nullptr;
}

void Text::OnPointerClick(PointerEvent& event) {
    if (const std::string* link = LinkAt(event.position)) {
        // Copied before the event is raised, since a handler may set new text and so invalidate
        // what the pointer refers to.
        const std::string id = *link;
        LinkClicked.Raise(id);
    }
}

// Copies out the changed rectangle of each page. Pages with no change are skipped, so an update's
// place in the list isn't its page number; the index stored in it is.
std::vector<GlyphPageUpdate> TakeGlyphPageUpdates() {
    std::vector<GlyphPageUpdate> updates;
    GlyphAtlas& atlas = Atlas();
    for (int i = 0; i < atlas.PageCount(); ++i) {
        const auto dirty = atlas.TakeDirty(i);
        if (dirty.Empty()) continue;
        const AtlasPage& page = atlas.Page(i);
        GlyphPageUpdate update{i, {page.width, page.height}, dirty.x, dirty.y, dirty.width, dirty.height, {}};
        update.texels.resize(static_cast<size_t>(dirty.width) * dirty.height);
        for (int row = 0; row < dirty.height; ++row) {
            // Steps by the page's full width on the source side and by the rectangle's width on
            // the target side, which packs the rows with no gaps. In a page 512 wide, row 1 of a
            // rectangle at (8, 2) starts at 3 * 512 + 8 = 1544.
            const uint8_t* from = &page.pixels[static_cast<size_t>(dirty.y + row) * page.width + dirty.x];
            std::copy(from, from + dirty.width, &update.texels[static_cast<size_t>(row) * dirty.width]);
        }
        updates.push_back(std::move(update));
    }
    return updates;
}

int GlyphPageCount() {
    return Atlas().PageCount();
}

GlyphPageUpdate WholeGlyphPage(int index) {
    const AtlasPage& page = Atlas().Page(index);
    // Has the same form as a partial update, with a rectangle covering the page, so a receiver can
    // treat both alike.
    return {index, {page.width, page.height}, 0, 0, page.width, page.height, page.pixels};
}

uint64_t GlyphAtlasGeneration() {
    return Atlas().Generation();
}

void DropUnusedGlyphSizes() {
    Atlas().DropUnusedSizes();
}

}  // namespace engine::ui
