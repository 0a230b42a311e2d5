/*
 * Runs the syringe as modes held in flags, from which Update picks one per frame: a refill
 * outranks a needle stroke, a stroke outranks the inserted needle, and that outranks dragging. The
 * hold, the triggers and the fluid ray start a stroke only by raising animationActive, and later
 * frames carry it out. lastPosition links the modes: dragging writes it, strokes are measured from
 * it, and a refill comes back to it. Without an animation controller the barrel counts as empty,
 * so no hold can grow into a stroke.
 */
#include "tools/prototypes/syringe_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/level/level_colors.h"
#include "tools/prototypes/syringe_animation_controller.h"
#include "tools/stage/dev_stage.h"
#include "tools/stage/haptics.h"

namespace tincture {
namespace {

using engine::Time;

constexpr float kFullCircle = 360;
// A release drops the third force factor to 0.2; it then loses the frame time while the ray hits,
// so it meets its floor of 0.1 after a tenth of a second.
constexpr float kButtonUpForce = 0.2f;
constexpr float kMinForce = 0.4f, kMinFluidForce = 0.4f, kMinButtonUpForce = 0.1f;
constexpr float kTurnRate = 2;
constexpr const char* kColorTag = "Color";
constexpr const char* kObjectTag = "Object";

engine::Material* MaterialOf(engine::Object& object) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->SharedMaterial().get() : nullptr;
}

}  // namespace

// The decay factor approximates exp(-x) and stays below 1 for long frames. With smoothTime 0.3 and
// dt 0.02, x is 0.133 and decay 0.875, so a start from rest leaves 0.992 of the distance. velocity
// carries the motion from call to call, so each moving thing needs its own variable, kept between
// frames.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Travel counts from the drag's start, not from the previous frame, so time spent at a limit adds
// no offset. With start.x 0, a pointer travel of 0.1 gives x 0.25; a travel of 0.2 gives 0.5, cut
// to 0.4.
glm::vec3 SyringeController::DragTarget(glm::vec3 start, glm::vec3 dragStart, glm::vec3 pointer, float height) {
    const float x = start.x + kDragFactor * (pointer.x - dragStart.x);
    const float z = start.z + kDragFactor * (pointer.z - dragStart.z);
    return {std::clamp(x, kMinX, kMaxX), height, std::clamp(z, kMinZ, kMaxZ)};
}

// Falls from 360 to 0 as the hold completes: 0.75 of 1.5 seconds gives 180. activateTime must not
// be zero.
float SyringeController::RingArc(float time, float activateTime) {
    return std::trunc(kFullCircle - time / activateTime * kFullCircle);
}

engine::Object& SyringeController::Parent() const {
    engine::Object* parent = GetObject().Parent();
    return parent ? *parent : GetObject();
}

void SyringeController::Awake() {
    quaternion = Parent().GetTransform().Rotation();
}

void SyringeController::Start() {
    ShowRing(false);
    DeActivateEmitter();
    if (auto* animator = syringeAnimationController.TryGet())
        animator->ColorFillCompleted = [this] { ColorFillCompleted(); };
}

void SyringeController::Update() {
    const float dt = Time::Delta();
    const bool held = stage::Pointer::Held(), pressed = stage::Pointer::Down(), released = stage::Pointer::Up();
    auto* animator = syringeAnimationController.TryGet();
    // 1.
    if (!held) {
        touchTime = 0;
        ShowRing(false);
    }
    // 2.
    if (pressed && !colorFilling)
        if (auto* camera = engine::Camera::Main()) {
            engine::Ray ray = stage::PointerRay(*camera);
            auto hit =
                engine::Physics::Raycast(ray.origin, ray.direction, kColorRayLength, engine::Layers::Mask({"Color"}));
            if (hit && hit->collider) TryRefillAt(hit->collider->GetObject(), true);
        }
    // 3.
    if (colorFilling) return;
    // 4.
    if (animationActive) {
        // isNeedleInside picks the direction: with the needle out the timer climbs to 1, with it
        // in the timer falls to 0. At animationSpeed 1 a full stroke takes one second.
        holdTimer += (isNeedleInside ? -1.0f : 1.0f) * animationSpeed * dt;
        holdTimer = std::clamp(holdTimer, 0.0f, 1.0f);
        SyringeImmersionPosition();
        return;
    }
    if (isNeedleInside) {
        // 5.
        if (released || !ReturnIsFluidRemain()) {
            // This only schedules the stroke. FluidUpdate still runs below in this frame, so its
            // own handling of the release is not missed.
            PullOut();
            if (animator) animator->StopPiston();
        } else if (!autoFillCall && animator && animator->ReturnRemainingFluitAmound() < kAutoFillBelow) {
            // Limits AutoFill to one call per barrel. It is set before the call because FillColor
            // clears it: set afterwards, a fill made inside AutoFill would leave it on and block
            // the next one.
            autoFillCall = true;
            if (AutoFill) AutoFill();
        }
    } else {
        // 6.
        if (pressed || !held) mouseFirst = mouseSecond = glm::vec3(0);
        if (!held) return;
        const bool fluidLeft = ReturnIsFluidRemain();
        if (!fluidLeft) {
            touchTime = 0;
            ShowRing(false);
        }
        if (touchingObject && fluidLeft && touchTime < touchTimeActivate) {
            ShowRing(true);
            SetRingArc(RingArc(touchTime, touchTimeActivate));
            touchTime += dt;
        }
        // The stroke begins next frame. UpdatePosition still runs now and stores the lastPosition
        // that the stroke is measured from.
        if (touchTime >= touchTimeActivate && fluidLeft) animationActive = true;
        UpdatePosition();
    }
    // 7.
    FluidUpdate();
}

bool SyringeController::TryRefillAt(engine::Object& colorObject, bool fromPress) {
    auto* animator = syringeAnimationController.TryGet();
    if (!colorObject.CompareTag(kColorTag) || !animator) return false;
    if (animator->CheckColorAndFillRate(MaterialOf(colorObject))) return false;
    if (fromPress) {
        // Must be saved before ColorFill moves the parent, since ColorFillCompleted glides back to
        // it. A trigger contact instead keeps the position that dragging stored last.
        lastPosition = Parent().GetTransform().Position();
        autoFillCall = false;
        ShowRing(false);
    }
    animator->Empty();
    colorFilling = true;
    ColorFill(colorObject);
    return true;
}

// lastPosition stays fixed during a stroke, so the poses do not drift. With forwardValue 0.16, a
// curve of 0.5 lies 0.08 along the parent's forward.
glm::vec3 SyringeController::ImmersionPose(float curve) const {
    return lastPosition + Parent().GetTransform().Forward() * forwardValue * std::clamp(curve, 0.0f, 1.0f);
}

// Places the parent for the current holdTimer, then tests whether it has arrived at an end of the
// stroke. Arrival sets isNeedleInside, which decides the next stroke's direction, and clears
// animationActive, which lets Update go past its fourth step.
void SyringeController::SyringeImmersionPosition() {
    engine::Object& parent = Parent();
    parent.GetTransform().SetPosition(ImmersionPose(SyringeReleaseCurve.Evaluate(holdTimer)));
    ShowRing(false);
    if (auto* ring = progressBar.TryGet()) {
        glm::vec3 at = ring->GetTransform().Position();
        glm::vec3 p = parent.GetTransform().Position();
        ring->GetTransform().SetPosition({p.x, at.y, p.z});
    }
    if (!animationActive) return;
    const glm::vec3 position = parent.GetTransform().Position();
    auto* animator = syringeAnimationController.TryGet();
    if (glm::distance(position, ImmersionPose(1)) < kPoseEpsilon) {
        DevHaptics::Play(DevHaptics::Preset::MediumImpact);
        SyringeColliderDisable();
        animationActive = false;
        isNeedleInside = true;
        emitterActiveTime = 0;
        if (animator) animator->PushPiston();
    } else if (glm::distance(position, ImmersionPose(0)) < kPoseEpsilon) {
        DevHaptics::Play(DevHaptics::Preset::HeavyImpact);
        DeActivateEmitter();
        isMoved = false;
        animationActive = false;
        isNeedleInside = false;
        // Contact and hold time start over, so the next stroke needs a full new hold. If the
        // syringe still overlaps an object, OnTriggerStay reports the contact again.
        touchingObject = false;
        emitterActiveTime = 0;
        forceMultiplier = forceMultiplierButtonUp = 1;
        touchTime = 0;
        SyringeColliderActive();
    }
}

// The limit of 0.031 lies just above the animation controller's kEmpty of 0.03, so a barrel
// resting at its emptied scale counts as dry.
bool SyringeController::ReturnIsFluidRemain() const {
    return ReturnRemainingFluid() > kFluidLeft;
}

float SyringeController::ReturnRemainingFluid() const {
    auto* animator = syringeAnimationController.TryGet();
    return animator ? animator->ReturnRemainingFluitAmound() : 0;
}

void SyringeController::UpdatePosition() {
    auto* camera = engine::Camera::Main();
    if (!camera) return;
    // Only the depth of this point matters: a screen position needs one to become a world
    // position, and the pointer borrows the world origin's.
    screenPoint = camera->WorldToScreenPoint(glm::vec3(0));
    const glm::vec2 pointer = stage::Pointer::Position();
    curScreenPoint = {pointer.x, pointer.y, screenPoint.z};
    curPosition = camera->ScreenToWorldPoint(curScreenPoint);
    engine::Object& parent = Parent();
    glm::vec3 position = parent.GetTransform().Position();
    // The first frame of a drag records both start points together, so the target begins at the
    // syringe's own x and z, within the limits, and a grab does not pull it to the pointer.
    if (mouseFirst == glm::vec3(0)) {
        mouseFirst = curPosition;
        firstPosition = {position.x, defaultHeight, position.z};
    }
    mouseSecond = curPosition;
    const glm::vec3 target = DragTarget(firstPosition, mouseFirst, curPosition, defaultHeight);
    position = SmoothDamp(position, target, velocity, smoothTime, Time::Delta());
    parent.GetTransform().SetPosition(position);
    lastPosition = position;
    if (auto* ring = progressBar.TryGet()) {
        glm::vec3 at = ring->GetTransform().Position();
        ring->GetTransform().SetPosition({position.x, at.y, position.z});
    }
}

void SyringeController::FluidUpdate() {
    const float dt = Time::Delta();
    if (stage::Pointer::Down()) {
        isMoved = true;
        forceMultiplier = forceMultiplierButtonUp = 1;
    }
    if (stage::Pointer::Held() && isMoved && CheckEmitterActive) CheckEmitterActive();
    if (stage::Pointer::Up()) {
        forceMultiplierButtonUp = kButtonUpForce;
        ShowRing(false);
        SetRingArc(kFullCircle);
    }
    if (!isEmitterActive) return;
    auto* camera = engine::Camera::Main();
    auto* target = RayChild.TryGet();
    if (!camera || !target) return;
    const glm::vec3 origin = camera->GetTransform().Position();
    raycastDir = target->GetTransform().Position() - origin;
    auto hit = engine::Physics::Raycast(origin, raycastDir, kColorRayLength, engine::Layers::Mask({"Piece"}));
    if (hit) {
        ShowRing(false);
        SetRingArc(kFullCircle);
        forceMultiplierButtonUp -= dt;
        // The product is stored back, so the next frame starts from it. With a force of 1, half a
        // barrel, a button factor of 1 and dt 0.1, both timed factors drop to 0.9 and the result
        // is 0.9 * 0.5 * 0.9 = 0.405.
        forceMultiplier = std::clamp(forceMultiplier - dt, kMinForce, 1.0f) *
                          std::clamp(ReturnRemainingFluid(), kMinFluidForce, 1.0f) *
                          std::clamp(forceMultiplierButtonUp, kMinButtonUpForce, 1.0f);
        emitterActiveTime += dt;
    } else {
        PullOut();
        DeActivateEmitter();
    }
}

void SyringeController::ColorFill(engine::Object& colorObject) {
    RotateTowards(lastPosition, colorObject.GetTransform().Position());
    const glm::vec3 at = colorObject.GetTransform().Position();
    Parent().GetTransform().SetPosition({at.x, kColorDipHeight * defaultHeight, at.z});
    auto* renderer = colorObject.GetComponent<engine::MeshRenderer>();
    auto material = renderer ? renderer->SharedMaterial() : nullptr;
    if (auto* animator = syringeAnimationController.TryGet()) animator->ChangeColor(material);
    if (material) color = MaterialColor(material.get());
    isMoved = true;
}

void SyringeController::ColorFillCompleted() {
    _returnTween.Kill();
    // colorFilling stays set through the half-second glide, so Update cannot drag the syringe
    // against the tween.
    _returnTween = engine::Move(Parent(), lastPosition, kReturnTime).Then([this] { colorFilling = false; });
}

void SyringeController::RotateTowards(glm::vec3 from, glm::vec3 to) {
    if (!isRotateActive) return;
    glm::vec3 look = to - from;
    // A zero vector has no direction and cannot be normalized, so the rotation is left as it is.
    if (glm::length(look) <= 0) return;
    auto& transform = Parent().GetTransform();
    glm::quat target = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
    // One call covers a share of the remaining turn: 0.04 of it at a dt of 0.02.
    transform.SetRotation(glm::slerp(transform.Rotation(), target, std::clamp(kTurnRate * Time::Delta(), 0.0f, 1.0f)));
}

void SyringeController::RotateActiveToggle() {
    isRotateActive = !isRotateActive;
    if (!isRotateActive) Parent().GetTransform().SetRotation(quaternion);
}

// Play is called just on the change from off to on, so repeated calls do not restart the
// particles. The flag is set even without a particle system, because FluidUpdate casts its ray by
// it.
void SyringeController::ActivateEmitter() {
    if (!isEmitterActive)
        if (auto* particles = emitter.TryGet()) particles->Play();
    isEmitterActive = true;
}

void SyringeController::DeActivateEmitter() {
    if (auto* particles = emitter.TryGet()) particles->Stop();
    isEmitterActive = false;
}

void SyringeController::SyringeColliderDisable() {
    if (auto* collider = softBodyCollider.TryGet()) collider->SetEnabled(false);
}

void SyringeController::SyringeColliderActive() {
    if (auto* collider = softBodyCollider.TryGet()) collider->SetEnabled(true);
}

// Refills without the trip to a colour object: the parent is not moved here, and a null material
// keeps the current colour.
void SyringeController::FillColor(const std::shared_ptr<engine::Material>& material) {
    colorFilling = false;
    autoFillCall = false;
    if (auto* animator = syringeAnimationController.TryGet()) animator->FillColor(material);
    if (material) color = MaterialColor(material.get());
}

// The direction is not chosen here; with the needle in, the stroke runs from holdTimer 1 down to
// 0.
void SyringeController::PullOut() {
    animationActive = true;
}

void SyringeController::ShowRing(bool shown) {
    if (auto* ring = progressBar.TryGet()) ring->SetActive(shown);
}

void SyringeController::SetRingArc(float degrees) {
    auto* ring = progressBar.TryGet();
    if (!ring || ring->ChildCount() == 0) return;
    if (auto* renderer = ring->Child(0)->GetComponent<engine::MeshRenderer>())
        if (renderer->SharedMaterial()) renderer->SharedMaterial()->SetFloat("_Arc2", degrees);
}

void SyringeController::OnTriggerEnter(engine::Collider& other) {
    engine::Object& object = other.GetObject();
    if (object.CompareTag(kObjectTag)) touchingObject = ReturnIsFluidRemain();
    if (object.CompareTag(kColorTag)) TryRefillAt(object, false);
}

// Catches contact that OnTriggerEnter turned down for an empty barrel, once there is fluid again.
void SyringeController::OnTriggerStay(engine::Collider& other) {
    if (!touchingObject && other.GetObject().CompareTag(kObjectTag)) touchingObject = ReturnIsFluidRemain();
}

// Leaving a collider ends whatever the contact allowed: an inserted needle is pulled out,
// otherwise the gathered hold time is dropped.
void SyringeController::OnTriggerExit(engine::Collider& /*other*/) {
    if (isNeedleInside) {
        PullOut();
    } else {
        touchingObject = false;
        touchTime = 0;
    }
    ShowRing(false);
}

}  // namespace tincture
