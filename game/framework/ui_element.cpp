/*
 * Shows and hides a screen by switching enabled flags; no object is created, destroyed or
 * deactivated here. Activate and Deactivate switch the screen component first, then the canvas and
 * raycaster, which are fetched through Take.
 */
#include "game/framework/ui_element.h"

#include "engine/core/log.h"

namespace tincture {
namespace {

template <class T>
T* Take(engine::Ref<T>& held, engine::Object& object) {
    // While the reference is empty every call looks again, so a component added to the object
    // later is still found.
    if (!held) held = object.GetComponent<T>();
    return held.TryGet();
}

}  // namespace

engine::ui::Canvas* UIElement::Canvas() {
    return Take(_canvas, GetObject());
}

engine::ui::GraphicRaycaster* UIElement::Raycaster() {
    return Take(_raycaster, GetObject());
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

// Reads only the held reference: an enabled canvas still counts as inactive until Canvas() has run
// once.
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
    // Unlike a missing canvas, a missing raycaster is no error and is passed over silently.
    if (auto* raycaster = Raycaster()) raycaster->SetEnabled(enabled);
}

}  // namespace tincture
