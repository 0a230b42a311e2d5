/*
 * Drives the trailer's tool from pointer input. While the pointer is held, OnInput moves the tool,
 * looks for a piece under it and takes over that piece's solver; a completed hold stores the hit
 * and may start the dye. Move adds to the base movement a lean and a pull toward the surface that
 * was hit. Release and StopDying end the action.
 */
#include "tools/trailer/marketing_syringe.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/data/game_config.h"
#include "game/level/marketing_piece.h"

namespace tincture {
namespace {

constexpr float kFullCircle = 360;
constexpr glm::vec3 kWorldUp{0, 1, 0};

engine::LayerMask PieceLayer() {
    return engine::Layers::Mask({"Piece"});
}

// The turn that takes from onto to, the shortest way.
glm::quat FromTo(glm::vec3 from, glm::vec3 to) {
    // Neither vector may have zero length. Parallel and opposite vectors are handled apart, since
    // their cross product is too close to zero to normalise into an axis; the opposite case makes
    // a half turn about x, which is perpendicular to the kWorldUp passed in here.
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float cosine = glm::dot(from, to);
    if (cosine > 1 - 1e-6f) return {1, 0, 0, 0};
    if (cosine < -1 + 1e-6f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(from, to)));
}

}  // namespace

void Syringe3DMarketingActor::OnInput(glm::vec2 /*position*/) {
    const auto& config = GameConfig::Instance().Model;
    _inputTimer += engine::Time::Delta();
    // Comes before the early return, so the tool follows the pointer even when it is inactive or
    // aims at no piece.
    if (_isMovable) Move();
    engine::RaycastHit hit;
    if (!IsActive || !AimsAtPiece(hit)) return;
    // The piece's solver, but not the piece: this tool grows nothing and reports no injection.
    if (auto* collider = hit.collider.TryGet())
        if (auto* piece = collider->GetObject().GetComponent<MarketingPiece>()) _fluidSimulation = piece->Fluid;
    ShowRing(false);
    const float t = HoldProgress();
    if (t >= 1) {
        StoreHit(hit);
        // With other StickWithButton values the full hold only stores the hit.
        if (config.StickWithButton == 0) StartDying();
        return;
    }
    // The ring empties as the hold goes on: a quarter of the way it shows 270 degrees. With
    // StickWithButton at 1 it stays at 0.
    SetRingArc(config.StickWithButton == 1 ? 0 : kFullCircle - kFullCircle * t);
    _inputPieceTimer += engine::Time::Delta();
}

// A release picks no colour here.
void Syringe3DMarketingActor::OnInputUp(glm::vec2 /*position*/) {
    ReleaseStart();
    ReleaseEnd();
}

void Syringe3DMarketingActor::Move() {
    SyringeActor::Move();
    engine::RaycastHit hit;
    // Off the pieces, the base movement stands as it is.
    if (!CastToolRay(PieceLayer(), hit)) return;
    auto& transform = GetTransform();
    const glm::vec3 up = transform.Up();
    const glm::vec3 leaned = up + (hit.normal - up) * kFollow;
    // The right-hand factor applies first, so ROTATIONOFFSET turns the tool before the lean tilts
    // it.
    transform.SetRotation(FromTo(kWorldUp, leaned) * engine::Transform::QuatFromEuler(ROTATIONOFFSET));
    const glm::vec3 position = transform.Position();
    transform.SetPosition(position + (hit.point - position) * kFollow);
}

void Syringe3DMarketingActor::StopDying() {
    if (_isAutoFillStarted) return;
    // A start animation still under way is brought to its end before _isDying is read.
    if (_isStartDyeAnimStarted) _activeAnim.Complete();
    if (!_isDying) return;
    // The trailer tool reports nothing and plays no sound.
    EndDye(/*withSound=*/false);
}

}  // namespace tincture
