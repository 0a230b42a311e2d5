#include "game/framework/ui_element.h"

#include "engine/core/log.h"

namespace tincture {
namespace {

engine::Component* Take(engine::Ref<engine::Component>& held, const UIElement::PartLookup& lookup,
                        engine::Object& object) {
    if (!held && lookup) held = lookup(object);
    return held.TryGet();
}

}  // namespace

engine::Component* UIElement::Canvas() {
    return Take(_canvas, FindCanvas, GetObject());
}

engine::Component* UIElement::Raycaster() {
    return Take(_raycaster, FindRaycaster, GetObject());
}

void UIElement::Activate() {
    SetEnabled(true);
    ActivateCanvas();
}

void UIElement::Deactivate() {
    SetEnabled(false);
    DeactivateCanvas();
}

void UIElement::ActivateCanvas() {
    SetCanvasEnabled(true);
    SetRaycasterEnabled(true);
}

void UIElement::DeactivateCanvas() {
    SetCanvasEnabled(false);
    SetRaycasterEnabled(false);
}

void UIElement::SetInputEnabled(bool enabled) {
    SetRaycasterEnabled(enabled);
}

bool UIElement::IsCanvasActive() const {
    auto* canvas = _canvas.TryGet();
    return canvas && canvas->Enabled();
}

void UIElement::SetCanvasEnabled(bool enabled) {
    // Every screen asset carries a canvas; without one the screen cannot be shown or hidden.
    if (auto* canvas = Canvas())
        canvas->SetEnabled(enabled);
    else
        engine::LogError("The screen {} has no canvas", TypeName());
}

void UIElement::SetRaycasterEnabled(bool enabled) {
    if (auto* raycaster = Raycaster()) raycaster->SetEnabled(enabled);
}

}  // namespace tincture
