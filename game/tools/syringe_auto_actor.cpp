#include "game/tools/syringe_auto_actor.h"

#include <algorithm>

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
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/ui/ui_ingame.h"

namespace tincture {
namespace {

constexpr float kBackTime = 0.15f;
constexpr float kAimDelay = 0.4f;
constexpr float kActivateDelay = 0.2f;
constexpr float kFullCircle = 360;

}  // namespace

bool SyringeAutoActor::SweepActivePiece(engine::RaycastHit& hit) const {
    auto* cam = _cam.TryGet();
    auto* levels = LevelManager::Instance();
    auto* level = levels ? levels->Level.TryGet() : nullptr;
    if (!cam || !level) return false;
    int index = level->activeIndex - 1;
    if (index < 0 || index >= static_cast<int>(level->pieces.size())) return false;
    auto* piece = level->pieces[index].TryGet();
    auto* collider = piece ? piece->GetComponent<engine::Collider>() : nullptr;
    if (!collider) return false;
    glm::vec3 origin = cam->GetTransform().Position();
    glm::vec3 toward = collider->WorldBounds().Center() - origin;
    if (glm::length(toward) <= 0) return false;
    auto found = engine::Physics::SphereCast(origin, kSweepRadius, glm::normalize(toward), engine::Physics::kInfinity,
                                             engine::Layers::Mask({"Piece"}));
    if (!found) return false;
    hit = *found;
    return true;
}

void SyringeAutoActor::OnInputDown(glm::vec2 /*position*/) {
    _lastInputPosition = GetInputWorldPosition();
    _isInputOnPiece = false;
    if (IsActive) _inputPieceTimer = _inputTimer = 0;
}

void SyringeAutoActor::OnInput(glm::vec2 position) {
    const auto& config = GameConfig::Instance().Model;
    engine::RaycastHit hit;
    if (_isMovable && !_isPickedColorRecently && CastScreenRay(position, engine::Layers::Mask({"Color"}), hit))
        if (auto* color = ColorActorOf(hit)) {
            PickColor(*color, true);
            return;
        }
    if (!IsActive) return;
    if (DyeAmount > 0) {
        if (SweepActivePiece(hit)) {
            TakePiece(hit);
            GoToDye(hit.point);
            ShowRing(true);
            float hold = config.HoldTimerToDye;
            float t = hold > 0 ? std::min(_inputPieceTimer / hold, 1.0f) : 1.0f;
            if (config.SyringeAnimMode == 0) {
                _syringeAnimTimer = t;
                _isInputOnPiece = true;
            }
            if (t >= 1) {
                StoreHit(hit);
                _isToDye = false;
                StartDying();
            } else {
                _inputPieceTimer += engine::Time::Delta();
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
    if (_isMovable && _inputTimer < kTapTime && CastScreenRay(position, engine::Layers::Mask({"Color"}), hit))
        if (auto* color = ColorActorOf(hit)) {
            PickColor(*color, true);
            return;
        }
    ReleaseEnd();
}

void SyringeAutoActor::GoToDye(glm::vec3 point) {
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
    if (_isStartDyeAnimStarted) _activeAnim.Complete();
    if (!_isDying) return;
    ReportFirstDye();
    _isDying = false;
    _activeAnim.Kill();
    Haptic(HapticPreset::Success);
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

void SyringeAutoActor::OnPieceFall() {
    _isAutoFillStarted = false;
    IsActive = true;
    SetSoftBodyCollider(true);
    if (GameConfig::Instance().Model.PlayMode != 2) return;
    IsActive = false;
    // Stands over the piece in play by itself once it has settled.
    engine::DelayedCall(*this, kAimDelay, [this] {
        engine::RaycastHit hit;
        if (SweepActivePiece(hit)) {
            _goMove.Kill();
            _goMove = engine::Move(GetObject(), {hit.point.x, _startPosition.y, hit.point.z}, kGoTime);
        }
        engine::DelayedCall(*this, kActivateDelay, [this] { IsActive = true; }).SetUnscaled();
    }).SetUnscaled();
}

}  // namespace tincture
