#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class CanvasGroup;

// A control that is pressed, released and clicked. While held it shrinks a little and darkens; when not
// interactable (itself, or through a group above) it fades and ignores touches, though it still covers what
// is under it.
class Button : public Component, public PressHandler {
public:
    Event<> Pressed;
    Event<> Released;
    Event<> Clicked;

    template <class O, class M>
    requires std::is_member_function_pointer_v<M> Button& OnTap(O& owner, M method) {
        Clicked.Subscribe(owner, method);
        return *this;
    }
    template <Owner O>
    Button& OnTap(const O& owner, std::function<void()> handler) {
        Clicked.Subscribe(owner, std::move(handler));
        return *this;
    }

    bool Interactable() const { return _interactable; }
    Button& SetInteractable(bool interactable);
    // Its own switch and every group above.
    bool IsInteractable() const;
    bool IsHeld() const { return _held; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    void Awake() override;
    void OnDisable() override;

    static constexpr float kPressedScale = 0.94f;
    static constexpr float kPressedShade = 0.86f;
    static constexpr float kDisabledAlpha = 0.5f;
    static constexpr float kPressTime = 0.08f;

protected:
    virtual void Click() { Clicked.Raise(); }

private:
    void ShowHeld(bool held);
    void ShowInteractable();
    CanvasGroup& Look();

    bool _interactable = true;
    bool _held = false;
    CanvasGroup* _look = nullptr;
    Tween _scale;
};

// A button that flips between on and off.
class Toggle final : public Button {
public:
    Event<bool> Changed;

    bool IsOn() const { return _on; }
    // Shows the state at once; notify raises Changed.
    Toggle& SetIsOn(bool on, bool notify = true);

protected:
    void Click() override;

private:
    bool _on = false;
};

}  // namespace engine::ui
