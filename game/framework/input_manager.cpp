#include "game/framework/input_manager.h"

#include "engine/input/input.h"

namespace tincture {

bool InputManager::IsOverUiElement() const {
    auto* input = CurrentInput();
    if (!input || input->TouchCount() == 0 || !IsPointerOverControl) return false;
    return IsPointerOverControl(input->GetTouch(0).fingerId);
}

void DefaultInputManager::InputControl() {
    auto* input = CurrentInput();
    if (IsInputDisabled || !input || input->TouchCount() == 0) return;
    // Only the first finger steers; the others are ignored.
    const auto& touch = input->GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Ended: OnInputUp(touch.position); break;
        case engine::TouchPhase::Began: OnInputDown(touch.position); break;
        // A cancelled touch counts as a drag: the press stays open until the next one that is passed on.
        default: OnInput(touch.position); break;
    }
}

void DefaultInputManager::OnInputDown(glm::vec2 position) {
    if (IsOverUiElement()) return;
    _hasCatchedOnInputDown = true;
    InputManager::OnInputDown(position);
}

void DefaultInputManager::OnInput(glm::vec2 position) {
    if (_hasCatchedOnInputDown) InputManager::OnInput(position);
}

void DefaultInputManager::OnInputUp(glm::vec2 position) {
    if (!_hasCatchedOnInputDown) return;
    _hasCatchedOnInputDown = false;
    InputManager::OnInputUp(position);
}

glm::vec2 DefaultInputManager::GetInputPosition() const {
    auto* input = CurrentInput();
    if (!input || input->TouchCount() == 0) return {0, 0};
    return input->GetTouch(0).position;
}

}  // namespace tincture
