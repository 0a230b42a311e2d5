#pragma once

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/curve.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/physics/collider.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace tincture {

class SyringeAnimationController;

// The mouse-driven prototype syringe. It sits on a child of the syringe object and moves that parent: a drag
// glides it over the level, a hold on a piece fills the ring and then pushes the needle in along the parent's
// forward, the piston pushes while the button stays down, and a release pulls it out. A press on a colour
// object (or passing through one) refills the barrel there. Its emitter only marks where dye would flow: the
// prototype does not dye.
class SyringeController : public engine::Component, public engine::TriggerListener {
public:
    bool isRotateActive = false;
    glm::quat quaternion{1, 0, 0, 0};
    glm::vec3 screenPoint{0}, curScreenPoint{0}, curPosition{0};
    glm::vec3 lastPosition{0}, firstPosition{0};
    // Drag start and current points; zero means no drag is recorded.
    glm::vec3 mouseFirst{0}, mouseSecond{0};
    glm::vec3 velocity{0};
    float smoothTime = 0.3f;
    float defaultHeight = 0.16f;
    // Push-in depth along the parent's forward.
    float forwardValue = 0.16f;
    float animationSpeed = 1;
    engine::Curve SyringeReleaseCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    float holdTimer = 0;
    bool animationActive = false;
    bool isNeedleInside = false;
    bool touchingObject = false;
    float touchTime = 0;
    float touchTimeActivate = 1.5f;
    // The hold ring; its first child's material has the arc "_Arc2".
    engine::Ref<engine::Object> progressBar;
    bool colorFilling = false;
    bool autoFillCall = false;
    bool isMoved = false;
    bool isEmitterActive = false;
    engine::Ref<engine::Object> RayChild;
    glm::vec3 raycastDir{0};
    glm::vec4 color{1};
    float forceMultiplier = 1;
    float forceMultiplierButtonUp = 1;
    float emitterActiveTime = 0;
    engine::Ref<engine::Collider> softBodyCollider;
    engine::Ref<SyringeAnimationController> syringeAnimationController;
    // Shown while the emitter is on.
    engine::Ref<engine::ParticleSystem> emitter;
    std::function<void()> CheckEmitterActive;
    std::function<void()> AutoFill;

    static constexpr float kColorRayLength = 25;
    static constexpr float kDragFactor = 2.5f;
    static constexpr float kMinX = -0.8f, kMaxX = 0.4f, kMinZ = -0.8f, kMaxZ = 0.8f;
    static constexpr float kAutoFillBelow = 0.2f;
    static constexpr float kFluidLeft = 0.031f;
    static constexpr float kPoseEpsilon = 0.00001f;
    static constexpr float kColorDipHeight = 0.6f;
    static constexpr float kReturnTime = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ColorFill(engine::Object& colorObject);
    void SyringeImmersionPosition();
    bool ReturnIsFluidRemain() const;
    void UpdatePosition();
    void FluidUpdate();
    void RotateTowards(glm::vec3 from, glm::vec3 to);
    void RotateActiveToggle();
    void ActivateEmitter();
    void DeActivateEmitter();
    void SyringeColliderDisable();
    void SyringeColliderActive();
    float ReturnRemainingFluid() const;
    bool IsNeedleInside() const { return isNeedleInside; }
    void ColorFillCompleted();
    void ChangedColor(glm::vec4 newColor) { color = newColor; }
    void FillColor(const std::shared_ptr<engine::Material>& material);
    glm::vec4 ReturnCurrentColor() const { return color; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The target of a drag: the start moved by kDragFactor times the pointer's travel, kept over the level.
    static glm::vec3 DragTarget(glm::vec3 start, glm::vec3 dragStart, glm::vec3 pointer, float height);
    // The ring's unfilled arc in whole degrees.
    static float RingArc(float touchTime, float activateTime);

private:
    engine::Object& Parent() const;
    bool TryRefillAt(engine::Object& colorObject, bool fromPress);
    void ShowRing(bool shown);
    void SetRingArc(float degrees);
    void PullOut();
    glm::vec3 ImmersionPose(float curve) const;
    engine::Tween _returnTween;
};

// Critically damped smoothing toward a target, as a spring that never overshoots.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt);

}  // namespace tincture
