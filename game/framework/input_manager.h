#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Input;
}

namespace tincture {

// The input hub: turns the first finger into press, drag and release for whichever tool listens.
// Positions are screen pixels from the bottom-left corner.
class InputManager : public SceneSingleton<InputManager> {
public:
    // While true no touch is read. Screens that cover the level set it while they are open.
    bool IsInputDisabled = false;

    engine::Event<glm::vec2> InputEvent;      // drag
    engine::Event<glm::vec2> InputDownEvent;  // press
    engine::Event<glm::vec2> InputUpEvent;    // release

    virtual void OnInput(glm::vec2 position) { InputEvent.Raise(position); }
    virtual void OnInputDown(glm::vec2 position) { InputDownEvent.Raise(position); }
    virtual void OnInputUp(glm::vec2 position) { InputUpEvent.Raise(position); }

    // The first finger is over a control of a screen.
    bool IsOverUiElement() const;

    // Whether the finger with that id is over a control; the canvas layer sets it. Empty means never.
    static inline std::function<bool(int fingerId)> IsPointerOverControl;

    // The app's input state, handed over before the game scene loads; without it there are no touches.
    static void UseInput(const engine::Input* input) { _input = input; }
    static const engine::Input* CurrentInput() { return _input; }

private:
    static inline const engine::Input* _input = nullptr;
};

// The touch hub of the game: a press that begins over a control is not passed on, and then neither are
// its drags nor its release.
class DefaultInputManager : public InputManager {
public:
    void Update() override { InputControl(); }
    // Reads the first finger of this frame.
    void InputControl();

    void OnInput(glm::vec2 position) override;
    void OnInputDown(glm::vec2 position) override;
    void OnInputUp(glm::vec2 position) override;

    // The first finger's position, or (0, 0) without one.
    glm::vec2 GetInputPosition() const;

private:
    // Between a press that was passed on and its release.
    bool _hasCatchedOnInputDown = false;
};

}  // namespace tincture
