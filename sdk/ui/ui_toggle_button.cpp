/*
 * Keeps an on/off state and redraws the base image from it; without an image or sprite, nothing is
 * redrawn.
 */
#include "sdk/ui/ui_toggle_button.h"

#include "engine/ui/image.h"

namespace kivra {

void UIToggleButton::SetState(bool state) {
    State = state;
    SetAppearance();
}

void UIToggleButton::SetAppearance() {
    auto* base = Base.TryGet();
    if (!base) return;
    if (auto& sprite = State ? TurnedOnSprite : TurnedOffSprite) base->SetSprite(sprite);
}

}  // namespace kivra
