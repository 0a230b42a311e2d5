/*
 * Moves the hand with the pointer at a fixed height once a level exists. Enabling subscribes to
 * the hand scene's event; OnLevelGenerated rests the hand on top of the model, records its screen
 * depth and sets isActive. From then on Update turns the pointer into a world point at that depth
 * and takes x and z from it.
 */
#include "tools/trailer/hand_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/soft_body_solver.h"
#include "tools/stage/dev_stage.h"
#include "tools/trailer/all_pieces_scene_manager.h"
#include "tools/trailer/marketing_syringe.h"

namespace tincture {

void HandController::OnEnable() {
    HandWiggleSceneManager::OnLevelGenerated.Subscribe(*this, [this] { OnLevelGenerated(); });
    UpdateHandObject();
    SetColliders(true);
}

void HandController::OnDisable() {
    HandWiggleSceneManager::OnLevelGenerated.Unsubscribe(*this);
}

void HandController::UpdateHandObject() {
    if (auto* hand = shortHand.TryGet()) hand->SetActive(useShortHand);
    if (auto* hand = longHand.TryGet()) hand->SetActive(!useShortHand);
}

void HandController::SetColliders(bool enabled) {
    for (auto* collider : GetObject().GetComponentsInChildren<engine::SphereCollider>(true))
        collider->SetEnabled(enabled);
}

void HandController::OnLevelGenerated() {
    auto* solver = engine::FindObjectOfType<engine::SoftBodySolver>();
    auto* renderer = GetObject().GetComponentInChildren<engine::MeshRenderer>();
    if (!solver) {
        engine::LogError("HandController: the scene has no soft-body solver");
        return;
    }
    const engine::Aabb bounds = solver->WorldBounds();
    // Stays 0 without a mesh, which puts the hand's origin right at the model's top. Otherwise a
    // mesh 2 high at scale 0.5 gives 0.5, and over a model centred at y = 1 with extent 1.5 the
    // hand stands at 2.5 + 0.5 = 3.
    float halfHeight = 0;
    if (renderer && renderer->mesh)
        halfHeight = renderer->mesh->GetBounds().Size().y * renderer->GetTransform().LossyScale().y / 2;
    const float top = bounds.Empty() ? 0 : bounds.Center().y + bounds.Extents().y;
    auto& transform = GetTransform();
    transform.SetPosition(Vector3Extensions::But(transform.Position(), std::nullopt, top + halfHeight));
    initialPosition = transform.Position();
    // Taken after the hand has been placed, because UpdatePosition needs the depth of the final
    // position.
    if (auto* camera = engine::Camera::Main()) screenPoint = camera->WorldToScreenPoint(transform.Position());
    SetColliders(true);
    // Set last, so Update leaves the hand alone until its height has been worked out.
    isActive = true;
}

void HandController::Update() {
    if (isActive) UpdatePosition();
}

void HandController::UpdatePosition() {
    auto* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec2 pointer = stage::Pointer::Position();
    const glm::vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
    auto& transform = GetTransform();
    // The height comes from the hand's own transform and not from the pointer's world point, so
    // moving the mouse never lifts or sinks it.
    transform.SetPosition(Vector3Extensions::But(world, std::nullopt, transform.Position().y));
}

}  // namespace tincture
