#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

class CyringePoint;
class PaintBox;

// The injection prototype's run: shows the syringe point and sends the paint box home. Its completion event is
// for the run's end, which nothing raises yet.
class FluidSimulationController : public engine::Component {
public:
    engine::Ref<CyringePoint> cyringe;
    engine::Ref<PaintBox> paintBox;
    static inline engine::Event<> OnInjectionCompleted;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartSimulation();
    void StartLeaking();
    void StopLeaking() {}
    void FinishSimulation();
    void DisableEmitters() {}

    static constexpr float kAwayZ = -100;
    static constexpr float kAwayTime = 0.5f;
};

// Starts the run a second after it is enabled and moves the camera to its end pose when an injection completes.
class SimulationManager : public engine::Component {
public:
    engine::Ref<engine::Object> LevelEndCameraTransform;
    engine::Ref<FluidSimulationController> _fluidSimulationController;

    static constexpr float kStartDelay = 1;
    static constexpr float kCameraMoveTime = 1;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemovalCompleted();
    void OnInjectionCompleted();
};

// The syringe point: held down for more than kHoldToPush seconds it pushes in, and once fully in it keeps its
// emitters on while the hold lasts. It turns toward its target.
class CyringePoint : public engine::Component {
public:
    float animationSpeed = 1;
    float holdTimer = 0;
    bool isMovable = false;
    // Screen x and y in pixels, then depth.
    glm::vec3 Offset{-5, 3, 3.4f};
    glm::vec3 screenPoint{0}, curScreenPoint{0}, curPosition{0};
    bool isActiveCyringe = false;
    float mouseButtonDownTime = 0;
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> target;
    std::function<void()> ActivateEmitters;
    std::function<void()> DeActivateEmitters;
    std::function<void(float)> EmitterAngle;

    static constexpr float kHoldToPush = 2;

    void OnEnable() override;
    void Update() override;
    void Activate();
    void UpdatePosition();
};

// Slides back to where it stood when enabled.
class PaintBox : public engine::Component {
public:
    glm::vec3 initialPosition{0};
    static constexpr float kReturnTime = 1;

    void OnEnable() override { initialPosition = GetTransform().Position(); }
    void Activate();
};

// Turns about its own x (direction 1), y (2) or z (3) axis.
class Rotator : public engine::Component {
public:
    float speed = 50;
    int direction = 1;
    void Update() override;
};

class ColorChanger : public engine::Component {};
class Flower : public engine::Component {};
class SyringeModel : public engine::Component {};

}  // namespace tincture
