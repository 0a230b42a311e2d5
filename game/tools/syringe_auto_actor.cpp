/*
 * Moves the tool to a piece by itself, so that the player presses and holds instead of steering. A
 * press chooses a target index into the level's pieces, and the touch frames that follow aim at
 * it, start the flight, fill the hold ring and finally start the injection. The release, or the
 * end of the injection, sends the tool back in PlayMode 1. The injected flags last for the level
 * and make the automatic choice prefer pieces that have had no injection yet.
 */
#include "game/tools/syringe_auto_actor.h"

#include <algorithm>
#include <limits>

#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/gfx/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/data/game_config.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/marketing_piece.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/ui/ui_ingame.h"

namespace tincture {
namespace {

// Seconds of the way back after an injection, during which the tool is not yet active again.
constexpr float kBackTime = 0.15f;
// In PlayMode 2 the tool becomes active 0.4 + 0.2 = 0.6 s after a piece falls.
constexpr float kAimDelay = 0.4f;
constexpr float kActivateDelay = 0.2f;
constexpr float kFullCircle = 360;

}  // namespace

// Gives null for an index outside the list as well, so callers can pass the "no target" value -1
// without a check.
engine::Collider* SyringeAutoActor::PieceCollider(int index) const {
    auto* levels = LevelManager::Instance();
    auto* level = levels ? levels->Level.TryGet() : nullptr;
    if (!level || index < 0 || index >= static_cast<int>(level->pieces.size())) return nullptr;
    auto* piece = level->pieces[index].TryGet();
    return piece ? piece->GetComponent<engine::Collider>() : nullptr;
}

// One piece at a time: the one in play. All at once: any piece that has dropped.
bool SyringeAutoActor::PiecesInPlay(int& first, int& last) {
    auto* levels = LevelManager::Instance();
    auto* level = levels ? levels->Level.TryGet() : nullptr;
    if (!level) return false;
    // activeIndex lies one past the piece in play. With 5 pieces and activeIndex 3, last is 2, and
    // the range is 0 to 2 in mode 2 or just 2 otherwise; activeIndex 0 gives -1 and thus false.
    last = std::min(level->activeIndex, static_cast<int>(level->pieces.size())) - 1;
    first = GameConfig::Instance().Model.ActivePiecesMode == 2 ? 0 : last;
    return last >= 0;
}

int SyringeAutoActor::DefaultTarget() const {
    int first = 0, last = -1;
    if (!PiecesInPlay(first, last)) return -1;
    // The flags grow on demand, so an index past their end counts as not injected. Flags {true,
    // false} over pieces 0 to 2 give 1; once all are injected, the last piece is taken again.
    for (int i = first; i <= last; ++i)
        if (i >= static_cast<int>(_injected.size()) || !_injected[i]) return i;
    return last;
}

int SyringeAutoActor::ChooseTarget(glm::vec2 position, bool& onFinger) const {
    onFinger = false;
    int first = 0, last = -1;
    if (!PiecesInPlay(first, last)) return -1;
    engine::RaycastHit hit;
    // A hit counts only on a piece within the range in play; a press anywhere else falls back to
    // the default target.
    if (CastScreenRay(position, engine::Layers::Mask({"Piece"}), hit))
        for (int i = first; i <= last; ++i)
            if (auto* collider = PieceCollider(i); collider && hit.collider.TryGet() == collider) {
                onFinger = true;
                return i;
            }
    return DefaultTarget();
}

bool SyringeAutoActor::AimAtTarget(glm::vec2 position, engine::RaycastHit& hit) const {
    auto* target = PieceCollider(_targetPiece);
    if (!target) return false;
    // The aim follows the finger while its ray still meets the target; once it slips off, the
    // thickest point takes over and the target stays the same.
    if (_aimUnderFinger && CastScreenRay(position, engine::Layers::Mask({"Piece"}), hit) &&
        hit.collider.TryGet() == target)
        return true;
    return AimAtThickest(_targetPiece, hit);
}

// A piece is thickest where it lies farthest inside its outline, which is where one injection covers the most of it.
bool SyringeAutoActor::AimAtThickest(int index, engine::RaycastHit& hit) const {
    auto* cam = _cam.TryGet();
    auto* collider = PieceCollider(index);
    if (!cam || !collider || !collider->Enabled()) return false;
    const glm::vec3 origin = cam->GetTransform().Position();
    glm::vec3 top = collider->WorldBounds().Center();
    // The vertex highest in world space stands for the thickest point; other colliders keep the
    // centre of their bounds.
    if (auto* mesh = dynamic_cast<engine::MeshCollider*>(collider)) {
        const glm::mat4 toWorld = mesh->GetTransform().LocalToWorld();
        float highest = -std::numeric_limits<float>::max();
        for (const glm::vec3& local : mesh->Positions()) {
            const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1));
            if (world.y > highest) {
                highest = world.y;
                top = world;
            }
        }
    }
    // A thin ray toward the top comes first, then a sweep of kSweepRadius toward the centre, in
    // case the ray just misses the vertex at the surface's edge. The cast tests this collider
    // alone, so pieces in front don't block it.
    for (glm::vec3 toward : {top - origin, collider->WorldBounds().Center() - origin}) {
        if (glm::length(toward) <= 0) continue;
        const float radius = toward == top - origin ? 0.0f : kSweepRadius;
        if (collider->Cast(origin, glm::normalize(toward), radius, engine::Physics::kInfinity, hit)) {
            hit.collider = collider;
            return true;
        }
    }
    return false;
}

void SyringeAutoActor::OnInputDown(glm::vec2 position) {
    _lastInputPosition = GetInputWorldPosition();
    _isInputOnPiece = false;
    _targetPiece = ChooseTarget(position, _aimUnderFinger);
    // OnInput advances both timers under the same condition.
    if (IsActive) _inputPieceTimer = _inputTimer = 0;
}

void SyringeAutoActor::OnInput(glm::vec2 position) {
    engine::RaycastHit hit;
    // The palette comes before the IsActive check, so a colour can be taken while the tool may not
    // inject.
    if (_isMovable && !_isPickedColorRecently && CastScreenRay(position, engine::Layers::Mask({"Color"}), hit))
        if (auto* color = ColorActorOf(hit)) {
            PickColor(*color, true);
            return;
        }
    if (!IsActive) return;
    if (DyeAmount > 0) {
        // No piece may have been in play at the press, so the choice is retried during the touch.
        if (_targetPiece < 0) _targetPiece = ChooseTarget(position, _aimUnderFinger);
        if (AimAtTarget(position, hit)) {
            TakePiece(hit);
            GoToDye(hit.point);
            ShowRing(true);
            const float t = HoldProgress();
            if (t >= 1) {
                // The piece is marked when its injection starts, however short that turns out to
                // be.
                if (_targetPiece >= static_cast<int>(_injected.size())) _injected.resize(_targetPiece + 1, false);
                _injected[_targetPiece] = true;
                StoreHit(hit);
                // With the flag cleared, BackFromDye does nothing on release, and the way back is
                // left to StopDying.
                _isToDye = false;
                StartDying();
            } else {
                _inputPieceTimer += engine::Time::Delta();
                // The arc is the unfilled part: t = 0.25 leaves 270 degrees.
                SetRingArc(kFullCircle - kFullCircle * t);
                _isInputOnPiece = false;
            }
        } else {
            ShowRing(false);
            _inputPieceTimer = 0;
            _isInputOnPiece = false;
        }
    } else {
        if (CastToolRay(engine::Layers::Mask({"Color"}), hit))
            if (auto* color = ColorActorOf(hit)) PickColor(*color, false);
        _isInputOnPiece = false;
        ShowRing(false);
        _inputPieceTimer = 0;
    }
    _inputTimer += engine::Time::Delta();
}

void SyringeAutoActor::OnInputUp(glm::vec2 position) {
    BackFromDye();
    ShowRing(false);
    _inputPieceTimer = 0;
    _isInputOnPiece = false;
    _isTapped = _inputTimer < kTapTime;
    engine::RaycastHit hit;
    // A tap that takes a colour returns early and skips ReleaseEnd.
    if (_isMovable && _inputTimer < kTapTime && CastScreenRay(position, engine::Layers::Mask({"Color"}), hit))
        if (auto* color = ColorActorOf(hit)) {
            PickColor(*color, true);
            return;
        }
    ReleaseEnd();
}

void SyringeAutoActor::GoToDye(glm::vec3 point) {
    // Runs on every aimed frame of the hold; without this check the move would restart each time.
    if (_isToDye) return;
    _isToDye = true;
    _goMove.Kill();
    _goMove = engine::Move(GetObject(), {point.x, _startPosition.y, point.z}, kGoTime);
}

void SyringeAutoActor::BackFromDye() {
    if (!_isToDye) return;
    _isToDye = false;
    if (GameConfig::Instance().Model.PlayMode != 1) return;
    _goMove.Kill();
    _goMove = engine::Move(GetObject(), _startPosition, kGoTime);
}

void SyringeAutoActor::StopDying() {
    if (_isAutoFillStarted) return;
    // Completing the start animation comes before the _isDying check, so that the check sees the
    // state it leaves.
    if (_isStartDyeAnimStarted) _activeAnim.Complete();
    if (!_isDying) return;
    ReportFirstDye();
    _isDying = false;
    // The long fill loops while the tool injects, and this tool has no stick-out sound to end it.
    if (auto* audio = AudioManager::Instance()) audio->StopFill();
    _activeAnim.Kill();
    Haptic(HapticPreset::Success);
    // Runs after the way back, or without a move outside PlayMode 1. It reads the fill flag at
    // that moment, so an automatic fill begun meanwhile keeps the tool inactive.
    auto settle = [this] {
        _isMovable = true;
        IsActive = !_isAutoFillStarted;
    };
    auto sequence = engine::Sequence(*this);
    if (GameConfig::Instance().Model.PlayMode == 1)
        sequence.Append(engine::Move(GetObject(), _startPosition, kBackTime));
    sequence.AppendCallback(settle);
    _activeAnim = sequence;
    if (auto* ads = AdManager::Instance()) ads->OnStopDye();
}

void SyringeAutoActor::OnLevelStart(const std::shared_ptr<engine::Material>& material) {
    SyringeActor::OnLevelStart(material);
    // The flags and the target are indices into the previous level's pieces.
    _injected.clear();
    _targetPiece = -1;
    _aimUnderFinger = false;
}

void SyringeAutoActor::OnPieceFall() {
    _isAutoFillStarted = false;
    IsActive = true;
    SetSoftBodyCollider(true);
    if (GameConfig::Instance().Model.PlayMode != 2) return;
    IsActive = false;
    // Stands over the piece in play by itself once it has settled.
    engine::DelayedCall(*this, kAimDelay, [this] {
        engine::RaycastHit hit;
        // The target is chosen after the delay, not at the fall. If nothing can be aimed at, the
        // tool stays put but still becomes active.
        if (AimAtThickest(DefaultTarget(), hit)) {
            _goMove.Kill();
            _goMove = engine::Move(GetObject(), {hit.point.x, _startPosition.y, hit.point.z}, kGoTime);
        }
        engine::DelayedCall(*this, kActivateDelay, [this] { IsActive = true; }).SetUnscaled();
    }).SetUnscaled();
}

}  // namespace tincture
