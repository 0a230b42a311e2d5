#pragma once

#include <functional>
#include <memory>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class Material;
}

namespace tincture {

// The prototype syringe's piston and barrel fill. The fluid left is the fill object's local y scale, from
// kEmpty to 1.
class SyringeAnimationController : public engine::Component {
public:
    engine::Ref<engine::Object> piston;
    engine::Ref<engine::Object> fluid;
    // Seconds that a full barrel takes to push out.
    float TotalFluidAmount = 3;
    engine::Tween pushTween;
    engine::Tween fluidTween;
    std::function<void()> ColorFillCompleted;

    static constexpr float kEmpty = 0.03f;
    static constexpr float kPistonIn = 0.322f;
    static constexpr float kPistonOut = 0.674f;
    static constexpr float kRawFillTime = 1;
    static constexpr float kQuickFillTime = 0.01f;

    void PushPiston();
    void StopPiston();
    void ChangeColor(const std::shared_ptr<engine::Material>& material);
    void FillWithRawColor();
    float ReturnRemainingFluitAmound() const;
    void Empty();
    void FillColor(const std::shared_ptr<engine::Material>& material);
    bool CheckColorAndFillRate(const engine::Material* material) const;
    // The fill's material, or nullptr.
    engine::Material* FluidMaterial() const;

private:
    void SetFluidMaterial(const std::shared_ptr<engine::Material>& material);
    void Fill(float seconds);
    engine::Tween ScaleFluid(float to, float seconds);
};

}  // namespace tincture
