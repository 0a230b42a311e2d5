#pragma once

#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

class FluidSimulation;

// Per-piece state: the piece's own dye solver in per-piece mode, a one-shot first-fill flag the tools
// report, and an optional growth of a root bone while the piece is dyed.
class MarketingPiece : public engine::Component {
public:
    engine::Ref<FluidSimulation> Fluid;
    engine::Ref<engine::Object> RootBone;
    float Progress = 0;
    float ProgressSpeed = 0;
    glm::vec3 FinalScale{1};
    glm::vec3 FinalPosition{0};

    // Advances the root-bone growth by one frame.
    void OnDye(float amount);
    // True on the first call for this piece.
    bool IsFirstFill();

private:
    bool _isFirstFill = true;
};

}  // namespace tincture
