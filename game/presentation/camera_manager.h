#pragma once

#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Camera;
}

namespace tincture {

// Places the game camera for the screen's aspect and the accuracy mode when the scene starts, keeps that
// pose as the play pose, and moves between it and the level-end pose.
class CameraManager : public SceneSingleton<CameraManager> {
public:
    // The floor under the model; moved and scaled for accuracy mode 2.
    engine::Ref<engine::Object> Floor;
    glm::vec3 GameEndPosition{0, 11.67f, -4.27f};
    glm::vec3 GameEndRotation{66.263f, 0, 0};
    float AnimTimer = 0.8f;

    void Start() override;

    void OnGameStart();
    void OnGameEnd();

    engine::Camera* Cam() const { return _cam.TryGet(); }
    glm::vec3 InitialPosition() const { return _initialPos; }
    glm::vec3 InitialRotation() const { return _initialRot; }
    // How far along z accuracy mode 1 moves the play pose from that of a level without accuracy: the model moves
    // up the screen by as much, and the palette below it moves with the camera to keep its place on the screen.
    // Mode 2 stands back instead, and its screen keeps the palette where it is.
    float AccuracyShiftZ() const { return _accuracyShiftZ; }

    // The aspect (width / height) above which the wide-screen pose is taken.
    static constexpr float kWideAspect = 0.5f;

private:
    void MoveTo(glm::vec3 position, glm::vec3 eulerDegrees);

    glm::vec3 _initialPos{0};
    glm::vec3 _initialRot{0};
    float _accuracyShiftZ = 0;
    engine::Sequence _anim;
    engine::Ref<engine::Camera> _cam;
};

}  // namespace tincture
