/*
 * Runs a trailer scene through three components. The manager makes the tool and then opens a
 * level, where each piece gets its own solver and its own copy of the display material. The camera
 * eases toward a pose computed from the manager's tool. The hand attaches itself to a tool when
 * BindToHand is called, and from then on its animation follows the dye that is left.
 */
#include "tools/trailer/marketing_3d_manager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/framework/ui_context.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/marketing_piece.h"
#include "game/tools/syringe_actor.h"
#include "game/ui/ui_color_swatch.h"
#include "tools/stage/dev_stage.h"

namespace tincture {
namespace {

// Euler angles each from 0 to 360.
glm::vec3 Positive(glm::vec3 euler) {
    // The inner fmod keeps the sign, so a turn is added and the remainder taken again: -15 becomes
    // 345, and 725 becomes 5, then 365, then 5.
    for (int i = 0; i < 3; ++i) euler[i] = std::fmod(std::fmod(euler[i], 360.0f) + 360.0f, 360.0f);
    return euler;
}

}  // namespace

void Marketing3DManager::Start() {
    // Calling an empty std::function would throw, so it is tested first. The level is opened even
    // when no tool can be made.
    if (Syringe)
        ActiveSyringe = &Syringe();
    else
        engine::LogError("Marketing3DManager: the scene gives no tool to make");
    ActivateLevel();
}

engine::Object* Marketing3DManager::ChosenLevel() const {
    if (Levels.empty()) {
        engine::LogError("Marketing3DManager: the scene places no level");
        return nullptr;
    }
    if (LEVELID < 0) {
        engine::LogError("Marketing3DManager: LEVELID is {}; it must not be negative", LEVELID);
        return nullptr;
    }
    // The id wraps round the list: 7 with three levels picks index 1. The checks above matter
    // here, as an empty list would divide by zero and a negative id would give a negative index.
    engine::Object* level = Levels[LEVELID % static_cast<int>(Levels.size())].TryGet();
    if (!level) engine::LogError("Marketing3DManager: level root {} is gone", LEVELID % Levels.size());
    return level;
}

void Marketing3DManager::ActivateLevel() {
    engine::Object* root = ChosenLevel();
    if (!root) return;
    root->SetActive(true);
    auto* level = root->GetComponent<LevelPrefabController>();
    engine::Object* solver = stage::SolverOf(*root);
    if (!level || !solver) {
        engine::LogError("Marketing3DManager: {} is not a level", root->Name());
        return;
    }
    for (int i = 0; i < solver->ChildCount(); ++i) {
        engine::Object& piece = *solver->Child(i);
        // Components and solvers are added without looking for existing ones, so running this
        // again on the same root would add a second set.
        auto& marketing = piece.AddComponent<MarketingPiece>();
        engine::Object& object = engine::Prefabs::Instantiate(kFluidSimulationPrefab, &GetObject());
        object.SetName(std::to_string(i));
        auto* fluid = object.GetComponent<FluidSimulation>();
        marketing.Fluid = fluid;
        // Cloned for each piece, because the solver draws through this material; with a shared
        // one, the pieces would show each other's dye.
        auto display = level->fluidDisplay->Clone();
        if (auto* renderer = piece.GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(display);
        fluid->DisplayMaterial = display;
        // A piece without a boundary texture of its own gets a solver that is not initialised
        // here.
        if (i < static_cast<int>(level->boundaryTex.size())) fluid->Init(level->boundaryTex[i], i);
    }
    if (auto* swatch = engine::FindObjectOfType<UIColorSwatch>())
        swatch->OnLevelStart(level->materials, level->ExtraColors, level->NearerColors, level->NearestColors);
}

void Marketing3DCam::Start() {
    // The rest pose. Target measures from it, so the camera's sway does not add up from frame to
    // frame.
    InitPos = GetTransform().Position();
    InitRot = Positive(engine::Transform::EulerFromQuat(GetTransform().Rotation()));
}

Marketing3DCam::Pose Marketing3DCam::Target(glm::vec3 p) const {
    float nx = 0, ny = 0;
    // With MAX at 0 both weights stay 0, which avoids the division and yields the rest pose.
    if (MAX != 0) {
        nx = std::clamp(std::min(std::abs(p.x), MAX) / MAX, 0.0f, 1.0f);
        ny = std::clamp(std::min(std::abs(p.y), MAX) / MAX, 0.0f, 1.0f);
    }
    // The side comes from x alone; y counts by its size, so a tool below zero raises the camera as
    // well. With MAX 2 and Offset.x 1, a tool at x = -1 has weight 0.5 and moves the target 0.5 to
    // the left.
    const float s = p.x >= 0 ? 1.0f : -1.0f;
    return {{InitPos.x + s * Offset.x * nx, InitPos.y + Offset.y * ny, InitPos.z},
            {InitRot.x + ny * OffsetRotation.x, InitRot.y + s * nx * OffsetRotation.y, InitRot.z}};
}

void Marketing3DCam::LateUpdate() {
    auto* manager = Marketing3DManager::Instance();
    if (!manager) {
        // Logged once rather than on every frame.
        if (!_missingManagerLogged) engine::LogError("Marketing3DCam: the scene has no Marketing3DManager");
        _missingManagerLogged = true;
        return;
    }
    auto* tool = manager->ActiveSyringe.TryGet();
    if (!tool) return;
    const Pose target = Target(tool->GetTransform().Position());
    auto& transform = GetTransform();
    // Covers a fifth of the remaining way per frame, so after three frames about half of it (0.8
    // cubed, 0.512) is left.
    transform.SetPosition(transform.Position() + (target.position - transform.Position()) * kFollow);
    // Blending quaternions takes the short way round, where blending angles from 359 to 1 would
    // swing through almost a full turn.
    transform.SetRotation(glm::slerp(transform.Rotation(), engine::Transform::QuatFromEuler(target.euler), kFollow));
}

void MarketingHand::Awake() {
    _animator = GetObject().GetComponentInChildren<engine::Animator>(true);
}

void MarketingHand::BindToHand() {
    auto* tool = engine::FindObjectOfType<SyringeActor>();
    if (!tool || tool->GetObject().ChildCount() == 0) {
        engine::LogError("MarketingHand: the scene has no tool to hold");
        return;
    }
    Syringe = tool;
    GetObject().SetParent(tool->GetObject().Child(0), false);
    // Set after the parenting, because both values are relative to the tool's first child.
    GetTransform().SetLocalPosition(LocalPosition);
    GetTransform().SetLocalEulerAngles(LocalRotation);
}

void MarketingHand::Update() {
    auto* tool = Syringe.TryGet();
    auto* animator = _animator.TryGet();
    // The timer runs from 0 with a full tool to 1 with an empty one; a DyeAmount of 0.25 gives
    // 0.75.
    if (tool && animator) animator->SetFloat("_animTimer", 1 - tool->DyeAmount);
}

}  // namespace tincture
