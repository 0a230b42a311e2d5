/*
 * Animates the syringe's piston and fluid as a pair of tweens of equal length. The fluid's y scale
 * is also the record of how much is left, with 1 as full, so there is no separate counter to keep
 * in step. A push or a fill first stops the pair before it, since two tweens on one part would
 * fight over its position or scale.
 */
#include "tools/prototypes/syringe_animation_controller.h"

#include <cmath>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "game/level/level_colors.h"

namespace tincture {
namespace {

constexpr float kSameColor = 0.00001f;
constexpr int kUp = 1;

}  // namespace

// The fluid must be set, as it is dereferenced at once; both callers test it first. Only y
// changes, so the column keeps its width.
engine::Tween SyringeAnimationController::ScaleFluid(float to, float seconds) {
    engine::Object& body = *fluid;
    return engine::Value<float>(
        body.Token(), [&body] { return body.GetTransform().LocalScale().y; },
        [&body](float y) {
            glm::vec3 scale = body.GetTransform().LocalScale();
            body.GetTransform().SetLocalScale({scale.x, y, scale.z});
        },
        to, seconds);
}

void SyringeAnimationController::PushPiston() {
    StopPiston();
    // The time shrinks with the amount left, which keeps the speed even: with a total of 4, a
    // half-full syringe empties in 2 seconds.
    const float seconds = TotalFluidAmount * ReturnRemainingFluitAmound();
    if (auto* p = piston.TryGet()) pushTween = engine::LocalMoveAxis(*p, kUp, kPistonIn, seconds);
    if (fluid) fluidTween = ScaleFluid(kEmpty, seconds);
}

void SyringeAnimationController::StopPiston() {
    pushTween.Kill();
    fluidTween.Kill();
}

void SyringeAnimationController::ChangeColor(const std::shared_ptr<engine::Material>& material) {
    SetFluidMaterial(material);
    FillWithRawColor();
}

void SyringeAnimationController::FillWithRawColor() {
    Fill(kRawFillTime);
}

void SyringeAnimationController::FillColor(const std::shared_ptr<engine::Material>& material) {
    SetFluidMaterial(material);
    Fill(kQuickFillTime);
}

void SyringeAnimationController::Fill(float seconds) {
    StopPiston();
    if (auto* p = piston.TryGet()) pushTween = engine::LocalMoveAxis(*p, kUp, kPistonOut, seconds);
    // Without a fluid object the piston still moves, but ColorFillCompleted is not called.
    if (!fluid) return;
    fluidTween = ScaleFluid(1, seconds).Then([this] {
        if (ColorFillCompleted) ColorFillCompleted();
    });
}

float SyringeAnimationController::ReturnRemainingFluitAmound() const {
    auto* body = fluid.TryGet();
    // A missing fluid object counts as empty.
    return body ? body->GetTransform().LocalScale().y : 0;
}

void SyringeAnimationController::Empty() {
    if (auto* p = piston.TryGet()) p->GetTransform().SetLocalPosition({0, kPistonIn, 0});
    if (auto* body = fluid.TryGet()) body->GetTransform().SetLocalScale({1, kEmpty, 1});
}

engine::Material* SyringeAnimationController::FluidMaterial() const {
    auto* body = fluid.TryGet();
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    // The pointer is borrowed from the renderer's shared material, so it should be used at once
    // and not stored.
    return renderer ? renderer->SharedMaterial().get() : nullptr;
}

void SyringeAnimationController::SetFluidMaterial(const std::shared_ptr<engine::Material>& material) {
    auto* body = fluid.TryGet();
    if (auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr)
        renderer->SetSharedMaterial(material);
}

bool SyringeAnimationController::CheckColorAndFillRate(const engine::Material* material) const {
    const engine::Material* held = FluidMaterial();
    if (!held || !material) return false;
    glm::vec4 d = MaterialColor(held) - MaterialColor(material);
    const float distance = std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    // The colour may differ by rounding, but the fill must be exactly 1: at 0.99 the answer is
    // false even for the same colour.
    return distance < kSameColor && ReturnRemainingFluitAmound() == 1;
}

}  // namespace tincture
