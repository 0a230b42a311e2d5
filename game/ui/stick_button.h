#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "game/framework/scene_singleton.h"

namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace tincture {

// The big round button that injects while it is held (StickWithButton 1). It lights up while the tool is
// over a piece and takes the epic look once the epic fill is granted.
class StickButton : public SceneSingleton<StickButton> {
public:
    engine::ui::Image* Button = nullptr;
    std::shared_ptr<engine::ui::Sprite> ButtonActive;
    std::shared_ptr<engine::ui::Sprite> EpicButtonActive;
    std::shared_ptr<engine::ui::Sprite> ButtonNotActive;
    std::shared_ptr<engine::ui::Sprite> ButtonPressed;
    std::shared_ptr<engine::ui::Sprite> EpicButtonPressed;
    bool IsActive = false;
    bool IsButtonPressed = false;
    bool _isEpic = false;
    glm::vec3 _startPos{0};

    static constexpr float kEpicDrop = 150;
    static constexpr float kEpicScale = 1.15f;

    // Its anchored y at level start, by AccuracyMode and the screen's aspect.
    static float StartY(int accuracyMode, bool wideScreen);

    void OnLevelStart();
    void OnPiece(bool checkButton);
    void OffPiece();
    void OnEpicFillUnlocked();
    void OnInputDown();
    void OnInputUp();

    void Awake() override;
    void Start() override;

private:
    void Show(const std::shared_ptr<engine::ui::Sprite>& sprite);
};

}  // namespace tincture
