#pragma once

#include "game/tools/syringe_actor.h"

namespace tincture {

// The tool of the automatic play modes: it does not follow the finger. While a finger is down it moves by
// itself over the piece in play and injects there after the hold time; colours still come from the palette.
class SyringeAutoActor : public SyringeActor {
public:
    static constexpr float kSweepRadius = 0.4f;
    static constexpr float kGoTime = 0.2f;

    void OnInputDown(glm::vec2 position) override;
    void OnInput(glm::vec2 position) override;
    void OnInputUp(glm::vec2 position) override;
    void StopDying() override;
    void OnPieceFall() override;

    void GoToDye(glm::vec3 point);
    void BackFromDye();
    bool IsToDye() const { return _isToDye; }

private:
    // Sweeps a ball from the camera toward the centre of the piece in play.
    bool SweepActivePiece(engine::RaycastHit& hit) const;

    bool _isToDye = false;
    engine::Tween _goMove;
};

}  // namespace tincture
