/*
 * Turns changes to a control's graphic into canvas rebuilds, and draws two simple graphics, a
 * rectangle and a shadow. Setters that affect the picture call SetDirty, which tells the canvas it
 * changed; a later Build then adds shapes coloured by the context's tint and alpha. The shadow
 * also looks at the graphic that follows it on the same object, so component order matters.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

void Graphic::Awake() {
    GetRect();
}

// Looked up on first use and then kept, so it also works when called before Awake.
RectTransform& Graphic::GetRect() const {
    if (!_rect) _rect = &RectOf(GetObject());
    return *_rect;
}

Graphic& Graphic::SetColor(glm::vec4 color) {
    if (color != _color) SetDirty();
    _color = color;
    return *this;
}

Graphic& Graphic::SetAlpha(float alpha) {
    return SetColor({_color.r, _color.g, _color.b, alpha});
}

Graphic& Graphic::SetRaycastTarget(bool target) {
    _raycastTarget = target;
    return *this;
}

Graphic& Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material != _material) SetDirty();
    _material = std::move(material);
    return *this;
}

bool Graphic::HitTest(glm::vec2 local) const {
    return GetRect().LocalRect().Contains(local);
}

void Graphic::SetDirty() {
    MarkCanvasChanged();
}

void Graphic::OnEnable() {
    SetDirty();
}

void Graphic::OnDisable() {
    SetDirty();
}

Panel& Panel::SetRadius(float radius) {
    if (radius != _style.radius) SetDirty();
    _style.radius = radius;
    return *this;
}

// Shades the colour afresh instead of reading _style.color, which Build sets: a shadow asks this
// before the panel behind the question has been built.
bool Panel::CoversOpaquely(const DrawContext& context, Rect& inside) const {
    return !GetMaterial() && _style.OpaqueInside(context.rect, context.Shade(Color()), inside);
}

void Panel::Build(CanvasMesh& mesh, const DrawContext& context) {
    _style.color = context.Shade(Color());
    mesh.AddShape(context.toCanvas, context.rect, _style, 1);
}

DropShadow::DropShadow() {
    SetColor({0, 0, 0, 0.2f});
    SetRaycastTarget(false);
}

DropShadow& DropShadow::SetRadius(float radius) {
    _radius = radius;
    SetDirty();
    return *this;
}

DropShadow& DropShadow::SetSoftness(float softness) {
    _softness = softness;
    SetDirty();
    return *this;
}

DropShadow& DropShadow::SetOffset(glm::vec2 offset) {
    _offset = offset;
    SetDirty();
    return *this;
}

DropShadow& DropShadow::SetSpread(float spread) {
    _spread = spread;
    SetDirty();
    return *this;
}

void DropShadow::Build(CanvasMesh& mesh, const DrawContext& context) {
    ShapeStyle style;
    style.color = context.Shade(Color());
    // The corners grow with the rectangle: a spread of 10 turns 100 by 50 into 120 by 70 and adds
    // 10 to the radius.
    style.radius = _radius + _spread;
    style.softness = _softness;
    const ui::Rect rect{context.rect.min + _offset - _spread, context.rect.max + _offset + _spread};
    // The control's own graphic, drawn next, hides the middle of its shadow where it is opaque: the shadow is
    // then drawn round that part only, which spares most of its pixels.
    Rect hidden;
    // Only the first live graphic after this one is asked; the search stops there whatever it
    // answers.
    bool covered = false, after = false;
    for (const auto& component : GetObject().Components()) {
        if (component.get() == this) {
            after = true;
            continue;
        }
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!after || !graphic || !graphic->Enabled() || graphic->IsDestroyed()) continue;
        covered = graphic->CoversOpaquely(context, hidden);
        break;
    }
    mesh.AddShape(context.toCanvas, rect, style, 1, covered ? &hidden : nullptr);
}

}  // namespace engine::ui
