/*
 * Pointer events drive a held flag, and the look follows it through a CanvasGroup on the button's
 * own object: alpha shows the button's switch, tint the press, and a tween the scale. Because that
 * group is shared with whoever else uses it, alpha and tint set there from outside are
 * overwritten.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas.h"

namespace engine::ui {

void Button::Awake() {
    ShowInteractable();
}

CanvasGroup& Button::Look() {
    if (!_look) {
        _look = GetObject().GetComponent<CanvasGroup>();
        if (!_look) _look = &GetObject().AddComponent<CanvasGroup>();
    }
    return *_look;
}

Button& Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Clears the hold without raising Released; the pointer-up that follows finds nothing held and
    // returns.
    if (!interactable && _held) ShowHeld(false);
    ShowInteractable();
    return *this;
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && GroupStateOf(GetObject()).interactable;
}

void Button::ShowInteractable() {
    Look().SetAlpha(_interactable ? 1.0f : kDisabledAlpha);
}

void Button::ShowHeld(bool held) {
    _held = held;
    Look().SetTint(glm::vec3(held ? kPressedShade : 1.0f));
    // The previous tween must stop first, or two would drive the same scale.
    _scale.Kill();
    _scale = Scale(GetObject(), held ? kPressedScale : 1.0f, kPressTime).SetUnscaled();
}

void Button::OnPointerDown(PointerEvent&) {
    if (!IsInteractable()) return;
    ShowHeld(true);
    Pressed.Raise();
}

void Button::OnPointerUp(PointerEvent&) {
    // Tests the hold, not IsInteractable, so a button whose group was switched off mid-press still
    // springs back.
    if (!_held) return;
    ShowHeld(false);
    Released.Raise();
}

void Button::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    Click();
}

void Button::OnDisable() {
    if (!_held) return;
    _held = false;
    Look().SetTint(glm::vec3(1));
    _scale.Kill();
    GetTransform().SetLocalScale(glm::vec3(1));
}

Toggle& Toggle::SetIsOn(bool on, bool notify) {
    if (on == _on) return *this;
    // Stored before Changed is raised, so handlers that read IsOn see the new state.
    _on = on;
    if (notify) Changed.Raise(on);
    return *this;
}

void Toggle::Click() {
    SetIsOn(!_on);
    Clicked.Raise();
}

}  // namespace engine::ui
