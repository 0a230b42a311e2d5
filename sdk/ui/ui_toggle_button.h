#pragma once

#include <memory>

#include "engine/core/lifetime.h"
#include "sdk/core/kivra_behaviour.h"

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace kivra {

// An on/off choice drawn as one of two pictures in its base image. It does not listen to touches itself: the
// screen that owns it binds its button to a handler that flips it, so that the screen decides what a flip means.
class UIToggleButton final : public KivraBehaviour {
public:
    engine::Ref<engine::ui::Image> Base;
    std::shared_ptr<engine::ui::Sprite> TurnedOffSprite;
    std::shared_ptr<engine::ui::Sprite> TurnedOnSprite;
    bool State = false;

    void Awake() override { SetAppearance(); }

    void Toggle() { SetState(!State); }
    void Toggle(bool state) { SetState(state); }
    void SetState(bool state);
    // Shows the picture of the current state.
    void SetAppearance();
};

}  // namespace kivra
