/*
 * Varies the syringe's injection so that dye is laid with no direction or force and in a radius
 * that depends on the dripping time. The base class runs the frame and calls back into the
 * overrides here, which share its _dyeTimer and _currentColor.
 */
#include "game/tools/dropper_actor.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "game/data/game_config.h"
#include "game/fluid/fluid_simulation.h"

namespace tincture {

const int DropperActor::IsAnimating = ToolAnimator::StringToHash("animating");

float DropperActor::DropRadius(glm::vec2 radiusMinMax, float lerpTimer, float dyeTimer) {
    // For a range of 0.1 to 0.3 and a lerpTimer of 2, a dyeTimer of 1 gives t = 0.5 and a radius
    // of 0.2. A lerpTimer of zero or less gives the largest radius at once.
    float t = lerpTimer > 0 ? std::clamp(dyeTimer / lerpTimer, 0.0f, 1.0f) : 1.0f;
    return radiusMinMax.x + (radiusMinMax.y - radiusMinMax.x) * t;
}

void DropperActor::Update() {
    SyringeActor::Update();
    if (auto* animator = Animator.TryGet()) animator->SetBool(IsAnimating, !_isMovable);
}

void DropperActor::StopDying() {
    _dyeTimer = 0;
    SyringeActor::StopDying();
}

void DropperActor::DyeUpdate() {
    SyringeActor::DyeUpdate();
    // The drop grows on a clock of its own that runs twice as fast as the injection's.
    _dyeTimer += engine::Time::Delta();
}

void DropperActor::Splat(glm::vec2 /*direction*/, float /*force*/, float /*radius*/) {
    auto* fluid = _fluidSimulation.TryGet();
    if (!fluid) return;
    const auto& config = GameConfig::Instance().Model;
    // Written at each splat, because the syringe's Splat writes its own value to the same field.
    if (fluid->Config) fluid->Config->VelocityDissipation = config.DropperVelocityDissipation;
    float radius = DropRadius(config.DropperRadiusMinMax, config.DropperLerpTimer, _dyeTimer);
    SplatFluid(*fluid, {0, 0}, 0, radius);
}

void DropperActor::UpdateDyeAmount() {
    if (auto* animator = Animator.TryGet()) animator->SetBool(IsAnimating, true);
    if (auto* material = DyeMaterial()) material->SetFloat("_DyeSize", DyeAmount);
    if (!_currentLevelColor.Colors.empty()) _currentColor = LevelColorAt(_currentLevelColor, DyeAmount);
}

void DropperActor::ResetData() {
    // Unlike the base version this applies no tool model, so the dropper keeps its own meshes.
    ResetState();
}

}  // namespace tincture
