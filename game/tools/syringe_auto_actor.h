#pragma once

#include <memory>
#include <vector>

#include "game/tools/syringe_actor.h"

namespace tincture {

// The tool of the automatic play modes: it does not follow the finger. While a finger is down it moves by
// itself over the piece in play and injects there after the hold time; colours still come from the palette.
// With every piece in play at once, the finger says which: the piece it presses on, at that spot, or else the
// first piece this tool has not injected yet, where that piece is thickest.
class SyringeAutoActor : public SyringeActor {
public:
    static constexpr float kSweepRadius = 0.4f;
    static constexpr float kGoTime = 0.2f;

    void OnInputDown(glm::vec2 position) override;
    void OnInput(glm::vec2 position) override;
    void OnInputUp(glm::vec2 position) override;
    void StopDying() override;
    void OnPieceFall() override;
    void OnLevelStart(const std::shared_ptr<engine::Material>& material) override;

    void GoToDye(glm::vec3 point);
    void BackFromDye();
    bool IsToDye() const { return _isToDye; }

    // The piece this hold aims at (an index into the level's pieces), or -1 for none.
    int TargetPiece() const { return _targetPiece; }

private:
    static bool PiecesInPlay(int& first, int& last);
    // The first piece in play that this tool has not injected yet, else the newest.
    int DefaultTarget() const;
    // The piece a press at a screen point aims at, and whether the finger is on it.
    int ChooseTarget(glm::vec2 position, bool& onFinger) const;
    // Where the tool injects into the target: under the finger when the press was on it, else at its thickest.
    bool AimAtTarget(glm::vec2 position, engine::RaycastHit& hit) const;
    // The ray from the camera toward the piece's highest point, against that piece alone (others in front are
    // passed through); a ball toward its centre where the ray misses.
    bool AimAtThickest(int index, engine::RaycastHit& hit) const;
    engine::Collider* PieceCollider(int index) const;

    bool _isToDye = false;
    int _targetPiece = -1;
    bool _aimUnderFinger = false;
    // Pieces of the level this tool has injected, by index.
    std::vector<bool> _injected;
    engine::Tween _goMove;
};

}  // namespace tincture
