#pragma once

#include "game/tools/syringe_actor.h"
#include "game/tools/tool_animator.h"

namespace tincture {

// The second tool of a level played by hand: it lays dye without pushing the fluid, in drops whose radius
// grows while it drips.
class DropperActor : public SyringeActor {
public:
    engine::Ref<ToolAnimator> Animator;
    static const int IsAnimating;

    void Update() override;
    void StopDying() override;
    void DyeUpdate() override;
    void Splat(glm::vec2 direction, float force, float radius) override;
    void UpdateDyeAmount() override;
    void ResetData() override;

    // The radius of a drop after dripping for dyeTimer seconds (the timer runs at twice the frame time).
    static float DropRadius(glm::vec2 radiusMinMax, float lerpTimer, float dyeTimer);
};

}  // namespace tincture
