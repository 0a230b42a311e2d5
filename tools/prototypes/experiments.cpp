/*
 * Holds small prototype behaviours for painting a fluid texture and moving a syringe with the
 * pointer. The painters cast a ray, take the texture coordinate of the hit and splat colour into
 * the fluid simulation there. The movers turn pointer state into a position or a rotation each
 * frame, and the trigger handlers react to pieces and syringes passing through colliders. Most
 * steps end quietly when a camera, target or hit is missing, so a half-built scene does nothing
 * rather than fail.
 */
#include "tools/prototypes/experiments.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/physics/layers.h"
#include "engine/physics/particle_attachment.h"
#include "engine/physics/physics.h"
#include "game/fluid/fluid_simulation.h"
#include "game/framework/random.h"
#include "tools/prototypes/syringe_animation_controller.h"
#include "tools/stage/dev_stage.h"

namespace tincture {
namespace {

constexpr float kEmitterRadius = 1;
constexpr float kClickRadius = 1;
constexpr float kSixths = 6;

// Maps h from 0 to 1 onto a circle of fully saturated colours. Each channel is the same trapezoid,
// shifted by two of the six sections and clamped to 0..1. For h = 0.5, x is 3 and the k values are
// 2, 0 and 4, which gives (1, 0, 0); h = 0 gives (0, 1, 1).
glm::vec4 Hue(float h) {
    const float x = h * kSixths;
    auto channel = [x](float offset) {
        float k = std::fmod(x + offset, kSixths);
        return std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
    };
    return {channel(5), channel(3), channel(1), 1};
}

}  // namespace

glm::vec4 RandomHueColor() {
    return Hue(Random::Value());
}

// Two different rays are used. A press casts from the pointer and just records and logs the
// coordinate; holding casts from RayChild along its forward direction and paints where that one
// hits.
void Clicker::Update() {
    auto* camera = engine::Camera::Main();
    if (!camera) return;
    if (stage::Pointer::Down()) {
        engine::Ray ray = stage::PointerRay(*camera);
        if (auto hit = engine::Physics::Raycast(ray.origin, ray.direction)) {
            lastTextureCoord = hit->textureCoord;
            engine::LogInfo("Clicker: texture coordinate ({:.3f}, {:.3f})", lastTextureCoord.x, lastTextureCoord.y);
        }
    }
    if (!stage::Pointer::Held()) return;
    auto* ray = RayChild.TryGet();
    // Looked up on each held frame, so a simulation created later is still found.
    auto* fluid = engine::FindObjectOfType<FluidSimulation>();
    if (!ray || !fluid) return;
    auto hit = engine::Physics::Raycast(ray->GetTransform().Position(), ray->GetTransform().Forward(), kRayLength);
    if (!hit) return;
    fluid->CreateTextures();
    fluid->Splat(hit->textureCoord.x, hit->textureCoord.y, tempDeltaX, tempDeltaY, Color, 1, kClickRadius);
}

void FluidEmitter::Start() {
    DeActivateEmitter();
    Color = GenerateColor();
    // Looked up once, so a simulation created after Start is not picked up by this emitter.
    fluidSimulation = engine::FindObjectOfType<FluidSimulation>();
}

void FluidEmitter::Update() {
    // A hold counts only if its press was seen here; a pointer already down when the component
    // begins does not activate the emitter.
    if (stage::Pointer::Down()) _isMoved = true;
    if (stage::Pointer::Held() && _isMoved && CheckEmitterActive) CheckEmitterActive();
    if (stage::Pointer::Up()) {
        DeActivateEmitter();
        _isMoved = false;
    }
    if (!isEmitterActive) return;
    auto* camera = engine::Camera::Main();
    auto* target = RayChild.TryGet();
    auto* fluid = fluidSimulation.TryGet();
    if (!camera || !target || !fluid) return;
    const glm::vec3 origin = camera->GetTransform().Position();
    raycastDir = target->GetTransform().Position() - origin;
    // The mask limits the ray to the Piece layer, so other colliders between the camera and the
    // target do not block it.
    auto hit = engine::Physics::Raycast(origin, raycastDir, kRayLength, engine::Layers::Mask({"Piece"}));
    if (!hit || !hit->collider) return;
    const glm::vec3 centre = hit->collider->WorldBounds().Center();
    const glm::vec3 piece = hit->collider->GetTransform().Position();
    // Points from the hit towards the middle of the piece. Height takes part in the normalising
    // but is not passed to Splat, so it weakens the sideways push: (3, 4, 0) becomes (0.6, 0.8, 0)
    // and the splat receives 0.6 and 0.
    glm::vec3 d{centre.x - hit->point.x, centre.y - piece.y, centre.z - hit->point.z};
    // A zero vector is left as it is, because normalising it would divide by zero.
    if (glm::length(d) > 0) d = glm::normalize(d);
    const glm::vec2 uv = glm::clamp(hit->textureCoord, glm::vec2(0), glm::vec2(1));
    fluid->CreateTextures();
    fluid->Splat(uv.x, uv.y, d.x, d.z, Color, kForce, kEmitterRadius);
}

void CyringeController::Update() {
    auto* camera = engine::Camera::Main();
    if (!isMovable || !camera) return;
    engine::Ray ray = stage::PointerRay(*camera);
    auto hit = engine::Physics::Raycast(ray.origin, ray.direction);
    if (!hit) return;
    auto& transform = GetTransform();
    // Follows the hit in x and z and keeps its own height, whether or not the pointer is pressed.
    transform.SetPosition({hit->point.x, transform.Position().y, hit->point.z});
}

void ClickMovementController::Update() {
    if (!isMovable) return;
    const float step = animationSpeed * engine::Time::Delta();
    holdTimer += stage::Pointer::Held() ? step : -step;
    const float t = std::clamp(holdTimer, 0.0f, 1.0f);
    GetTransform().SetEulerAngles(InitialRotation + (PenetratedRotation - InitialRotation) * t);
    // Storing the clamped value makes a release take effect at once. With a step of 0.2, holding
    // at 0.9 stores 1 instead of 1.1, and the next released frame gives 0.8; unclamped, a long
    // hold would first have to run back down.
    holdTimer = t;
}

void EmitterObject::Awake() {
    emitters.clear();
    // Takes direct children as they are at Awake; children added later are not in the list.
    for (int i = 0; i < GetObject().ChildCount(); ++i) emitters.emplace_back(*GetObject().Child(i));
}

// Both arguments are ignored: the children are given this object's local scale and switched on.
// Entries whose object no longer resolves are skipped.
void EmitterObject::SetData(float /*velocity*/, float /*strength*/) {
    const glm::vec3 scale = GetTransform().LocalScale();
    for (auto& emitter : emitters)
        if (auto* object = emitter.TryGet()) {
            object->GetTransform().SetLocalScale(scale);
            object->SetActive(true);
        }
}

void Floor::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag(stage::kPieceTag)) return;
    auto* attachment = other.GetObject().GetComponent<engine::ParticleAttachment>();
    // The attachment is only ever switched on here, and one already enabled is left untouched on
    // later contacts.
    if (attachment && !attachment->Enabled()) attachment->SetEnabled(true);
}

void RawPaint::OnTriggerExit(engine::Collider& other) {
    // The collider may sit on any part of the syringe, so the search climbs to the top of its
    // hierarchy and then looks down for the animator. Without one, neither the piston nor the
    // colour changes.
    engine::Object* root = &other.GetObject();
    while (root->Parent()) root = root->Parent();
    auto* animator = root->GetComponentInChildren<SyringeAnimationController>();
    if (!animator) return;
    animator->StopPiston();
    if (ColorChange) ColorChange(m_colourGradient);
}

void SyringeTriggers::OnEnable() {
    engine::Object* root = &GetObject();
    while (root->Parent()) root = root->Parent();
    // Searched again at each enabling, so a change of parent made while disabled is picked up. The
    // result is null when the hierarchy has no animator.
    animator = root->GetComponentInChildren<SyringeAnimationController>();
}

}  // namespace tincture
