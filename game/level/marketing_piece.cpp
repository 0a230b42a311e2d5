/*
 * Blends a root bone toward its final scale and position while dye arrives, and keeps a flag that
 * reads true once.
 */
#include "game/level/marketing_piece.h"

#include <algorithm>

#include "engine/core/time.h"

namespace tincture {

void MarketingPiece::OnDye(float /*amount*/) {
    auto* bone = RootBone.TryGet();
    if (!bone) return;
    // Growth follows frame time, not the dye amount: at speed 0.5 it takes two seconds.
    Progress = std::min(Progress + engine::Time::Delta() * ProgressSpeed, 1.0f);
    const float t = std::clamp(Progress, 0.0f, 1.0f);
    bone->GetTransform().SetLocalScale(glm::mix(glm::vec3(1), FinalScale, t));
    bone->GetTransform().SetLocalPosition(glm::mix(glm::vec3(0), FinalPosition, t));
}

bool MarketingPiece::IsFirstFill() {
    const bool first = _isFirstFill;
    _isFirstFill = false;
    return first;
}

}  // namespace tincture
