/*
 * Runs the injection prototype from its start to the camera's final move. A timer or a key press
 * shows the syringe point and slides the paint box home; from then on the point reads the pointer
 * every frame, and a long enough hold pushes it in and switches its emitters on. The run's
 * controller looks up the point and the box once, when it is enabled, so both have to be in the
 * scene by then. An injection's completion travels over a static event to the manager, which moves
 * the camera.
 */
#include "tools/prototypes/injection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/gfx/camera.h"
#include "engine/input/input.h"
#include "game/framework/input_manager.h"
#include "tools/prototypes/experiments.h"
#include "tools/routines/routine_host.h"
#include "tools/stage/dev_stage.h"

namespace tincture {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void FluidSimulationController::OnEnable() {
    SyringeTriggers::OnPenetrated.Subscribe(*this, [this] { StartLeaking(); });
    SyringeTriggers::OnRemoved.Subscribe(*this, [this] { StopLeaking(); });
    cyringe = engine::FindObjectOfType<CyringePoint>();
    paintBox = engine::FindObjectOfType<PaintBox>();
    if (!cyringe || !paintBox)
        engine::LogError("FluidSimulationController: the scene needs a CyringePoint and a PaintBox");
    // The point is hidden after the lookup has stored it, and StartSimulation shows it through
    // that stored reference instead of searching again.
    if (auto* point = cyringe.TryGet()) point->GetObject().SetActive(false);
}

void FluidSimulationController::OnDisable() {
    // The events are static and outlive this component, so handlers that capture this must be
    // dropped here. It also keeps a later enable from subscribing twice.
    SyringeTriggers::OnPenetrated.Unsubscribe(*this);
    SyringeTriggers::OnRemoved.Unsubscribe(*this);
}

void FluidSimulationController::Update() {
    const auto* input = InputManager::CurrentInput();
    if (input && input->KeyPressed("Left Shift")) {
        StartSimulation();
        StartLeaking();
    }
}

void FluidSimulationController::StartSimulation() {
    engine::LogInfo("FluidSimulationController Started");
    if (auto* point = cyringe.TryGet()) {
        point->GetObject().SetActive(true);
        // Activate is called even if the point was already showing, so its stored depth is taken
        // afresh and it can move again.
        point->Activate();
    }
    if (auto* box = paintBox.TryGet()) box->Activate();
}

void FluidSimulationController::StartLeaking() {
    engine::LogInfo("Start Leaking");
}

void FluidSimulationController::FinishSimulation() {
    auto* point = cyringe.TryGet();
    if (!point) return;
    engine::Object& object = point->GetObject();
    // The object is hidden when the slide ends; hiding it at once would cut the movement short.
    engine::MoveAxis(object, 2, kAwayZ, kAwayTime).Then([&object] { object.SetActive(false); });
}

void SimulationManager::OnEnable() {
    _fluidSimulationController = GetComponent<FluidSimulationController>();
    if (!_fluidSimulationController) engine::LogError("SimulationManager: its object has no FluidSimulationController");
    FluidSimulationController::OnInjectionCompleted.Subscribe(*this, [this] { OnInjectionCompleted(); });
    OnRemovalCompleted();
}

void SimulationManager::OnDisable() {
    FluidSimulationController::OnInjectionCompleted.Unsubscribe(*this);
}

void SimulationManager::OnRemovalCompleted() {
    // The component may be gone when the delay runs out, so the callback holds a reference and
    // tests it, and the controller's too, when it fires.
    engine::Ref<SimulationManager> self(this);
    RoutineHost::DoAfterGivenTime(kStartDelay, [self] {
        if (auto* manager = self.TryGet())
            if (auto* run = manager->_fluidSimulationController.TryGet()) run->StartSimulation();
    });
}

void SimulationManager::OnInjectionCompleted() {
    auto* camera = engine::Camera::Main();
    auto* pose = LevelEndCameraTransform.TryGet();
    if (!camera || !pose) return;
    engine::Object& eye = camera->GetObject();
    engine::Move(eye, pose->GetTransform().Position(), kCameraMoveTime);
    // The turn lasts as long as the move above, so the camera reaches its end position and
    // rotation together.
    engine::Value<glm::quat>(
        eye.Token(), [&eye] { return eye.GetTransform().Rotation(); },
        [&eye](glm::quat q) { eye.GetTransform().SetRotation(q); }, pose->GetTransform().Rotation(), kCameraMoveTime);
}

void CyringePoint::OnEnable() {
    isMovable = false;
    Activate();
}

void CyringePoint::Activate() {
    // The z of the screen point is the point's depth, which UpdatePosition needs to turn a flat
    // pointer position back into a world position.
    if (auto* camera = engine::Camera::Main()) screenPoint = camera->WorldToScreenPoint(GetTransform().Position());
    isMovable = true;
}

void CyringePoint::Update() {
    const float dt = engine::Time::Delta();
    // 1.
    if (stage::Pointer::Held()) {
        mouseButtonDownTime += dt;
        // At the default speed the push starts after 2 seconds and is complete about 1 second
        // later. The push amount stands still during the wait: released at 0.6 and pressed again
        // at once, it resumes from about 0.6.
        if (mouseButtonDownTime > kHoldToPush) isActiveCyringe = true;
    } else {
        mouseButtonDownTime = 0;
        isActiveCyringe = false;
        isMovable = true;
        holdTimer -= animationSpeed * dt;
        // This runs in every frame without a hold, so the callback must tolerate repeated calls.
        if (DeActivateEmitters) DeActivateEmitters();
    }
    // 2.
    if (isActiveCyringe) {
        isMovable = false;
        holdTimer += animationSpeed * dt;
    }
    // Without the upper limit a long hold would pile up surplus that a release had to unwind
    // before the syringe drew back.
    holdTimer = std::clamp(holdTimer, 0.0f, 1.0f);
    // 3.
    UpdatePosition();
}

void CyringePoint::UpdatePosition() {
    auto* turning = parent.TryGet();
    auto* aim = target.TryGet();
    if (turning && aim) {
        const glm::vec3 from = turning->GetTransform().Position(), to = aim->GetTransform().Position();
        // A target one unit right and one unit up gives 45 degrees. The depth difference is
        // ignored.
        const float angle = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
        turning->GetTransform().SetEulerAngles({0, 0, angle});
        if (EmitterAngle) EmitterAngle(angle);
    }
    if (isMovable)
        if (auto* camera = engine::Camera::Main()) {
            const glm::vec2 pointer = stage::Pointer::Position();
            // A pointer at (400, 300) becomes (395, 303) with the default offset, and 3.4 is added
            // to the stored depth.
            curScreenPoint = {pointer.x + Offset.x, pointer.y + Offset.y, screenPoint.z + Offset.z};
            curPosition = camera->ScreenToWorldPoint(curScreenPoint);
        }
    if (stage::Pointer::Held() && !isMovable && holdTimer >= 1 && ActivateEmitters) ActivateEmitters();
}

void PaintBox::Activate() {
    engine::Move(GetObject(), initialPosition, kReturnTime);
}

void Rotator::Update() {
    // The check keeps the axis index below within 0 to 2; another direction leaves the object
    // still.
    if (direction < 1 || direction > 3) return;
    glm::vec3 axis(0);
    axis[direction - 1] = 1;
    auto& transform = GetTransform();
    const float degrees = speed * engine::Time::Delta();
    // Multiplying on the right turns about the object's own axis, not the world's. At speed 50 a
    // frame of 0.02 seconds turns it by 1 degree.
    transform.SetRotation(transform.Rotation() * glm::angleAxis(glm::radians(degrees), axis));
}

}  // namespace tincture
