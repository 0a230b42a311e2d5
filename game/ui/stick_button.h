#pragma once

#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "game/framework/scene_singleton.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace tincture {

// The big round button that injects while it is held (StickWithButton 1). It lights up while the tool is
// over a piece and takes the epic look once the epic fill is granted.
class StickButton : public SceneSingleton<StickButton> {
public:
    // A look of the button: which face shows, how strongly, and whether it is held down.
    enum class Look { Active, EpicActive, NotActive, Pressed, EpicPressed };

    // The face shown now, and the two faces the looks choose between.
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::Button> NormalFace;
    engine::Ref<engine::ui::Button> EpicFace;
    engine::Ref<engine::ui::CanvasGroup> Group;
    Look ButtonActive = Look::Active;
    Look EpicButtonActive = Look::EpicActive;
    Look ButtonNotActive = Look::NotActive;
    Look ButtonPressed = Look::Pressed;
    Look EpicButtonPressed = Look::EpicPressed;
    bool IsActive = false;
    bool IsButtonPressed = false;
    bool _isEpic = false;
    glm::vec3 _startPos{0};
    Look Shown = Look::NotActive;

    static constexpr float kEpicDrop = 150;
    static constexpr float kEpicScale = 1.15f;
    static constexpr float kNotActiveAlpha = 0.55f;

    // Its anchored y at level start (from the bottom of the screen), by AccuracyMode and the screen.
    static float StartY(int accuracyMode, bool wideScreen);

    void OnLevelStart();
    void OnPiece(bool checkButton);
    void OffPiece();
    void OnEpicFillUnlocked();
    void OnInputDown();
    void OnInputUp();

    void Start() override;

private:
    void Show(Look look);

    bool _hasStartPos = false;
    bool _hasShown = false;
};

}  // namespace tincture
