#include "game/tools/syringe_epic_fill_actor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/data/game_config.h"
#include "game/fluid/fluid_simulation.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/marketing_piece.h"
#include "game/presentation/haptic_manager.h"

namespace tincture {
namespace {

constexpr float kFullTurn = 360;
// Fill passes a frame on the piece's whole mask (drawn as one): enough that a piece of separate parts (leaves,
// spots) is covered in every part by the time a full syringe is spent, while the splat still swirls where the
// needle is.
constexpr int kFillPassesPerFrame = 2;

glm::vec4 ColorOf(const engine::Material* material) {
    return material ? material->GetVector(ColorData::kMainColor) : glm::vec4(1);
}

// Every piece collider that a ball of the radius meets on its way from origin along direction, as a sweep
// that does not stop at the first.
std::vector<engine::RaycastHit> SweepAll(glm::vec3 origin, glm::vec3 direction, float radius, engine::LayerMask mask) {
    std::vector<engine::RaycastHit> hits;
    for (engine::Collider* collider : engine::Physics::Colliders()) {
        if (!collider || collider->IsTrigger() || !(engine::LayerBit(collider->Layer()) & mask)) continue;
        engine::RaycastHit hit;
        if (collider->Cast(origin, direction, radius, engine::Physics::kInfinity, hit)) {
            hit.collider = collider;
            hits.push_back(hit);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

float SyringeEpicFillActor::FanYaw(float rotationStart, float rotationEnd, int index, int pieceCount) {
    if (pieceCount <= 0) return rotationStart;
    return rotationStart + (rotationStart - rotationEnd) * static_cast<float>(index) / static_cast<float>(pieceCount);
}

std::string SyringeEpicFillActor::_currentColorName() const {
    return MaterialName(_material.get(), _currentColor);
}

std::string SyringeEpicFillActor::_currentColorHexademical() const {
    return HexColor(_material ? ColorOf(_material.get()) : _currentColor);
}

// The level flow starts and stops it; it takes no touches.
void SyringeEpicFillActor::OnEnable() {}

void SyringeEpicFillActor::StartContinousHaptic() {
    if (Index == 0) Haptic(HapticPreset::MediumImpact);
}

void SyringeEpicFillActor::UpdateHaptic() {}

void SyringeEpicFillActor::CheckFillAgain() {
    if (DyeAmount >= 0.05f || GameConfig::Instance().Model.SyringeAutoRefill != 1) return;
    LevelColor own;
    auto color = std::make_shared<ColorData>();
    color->Main = _currentColor;
    own.Colors.push_back(color);
    PickUIColor(own, false);
}

void SyringeEpicFillActor::Splat(glm::vec2 direction, float force, float radius) {
    auto* fluid = _fluidSimulation.TryGet();
    if (!fluid) return;
    float a = std::clamp(RadiusCurve.Evaluate(std::min(_dyeTimer / FullDyeTime(), 1.0f)), 0.0f, 1.0f);
    float grown = radius + (MaxRadius * radius - radius) * a;
    if (fluid->Config) fluid->Config->VelocityDissipation = GameConfig::Instance().Model.SyringeVelocityDissipation;
    SplatFluid(*fluid, direction, force, grown);
    // The dye cannot flow from one part of a piece into another across the gap between them, so the rest of
    // the piece is filled toward the splat's colour. Only a solver of the piece's own holds just this piece.
    if (auto* piece = _marketingPiece.TryGet(); piece && piece->Fluid.TryGet() == fluid)
        fluid->FillPasses(kFillPassesPerFrame);
}

bool SyringeEpicFillActor::FindPosition(engine::MeshCollider& piece,
                                        const std::shared_ptr<engine::Material>& material) {
    _material = material;
    OnLevelStart(material);
    _resetMove.Kill();
    _pairPiece = &piece;

    auto* cam = _cam.TryGet();
    if (!cam) {
        engine::LogError("The epic fill of piece {} has no camera to aim from", piece.Name());
        return false;
    }
    glm::vec3 origin = cam->GetTransform().Position();
    glm::vec3 toward = piece.WorldBounds().Center() - origin;
    if (glm::length(toward) <= 0) return false;
    glm::vec3 direction = glm::normalize(toward);
    auto mask = engine::Layers::Mask({"Piece"});
    float radius = kSweepStep;
    for (int attempt = 0; attempt < kMaxSweeps; ++attempt, radius += kSweepStep) {
        for (const auto& hit : SweepAll(origin, direction, radius, mask)) {
            auto* collider = hit.collider.TryGet();
            if (!collider || collider->GetObject().Name() != piece.GetObject().Name()) continue;
            TakePiece(hit);
            GetTransform().SetPosition(hit.point);
            StoreHit(hit);
            IsActive = true;
            SetSoftBodyCollider(true);
            return true;
        }
    }
    engine::LogError("The epic fill found no way onto piece {}; it stays where it is", piece.Name());
    return false;
}

void SyringeEpicFillActor::SetRotationIndex(int index) {
    Index = index;
    int pieces = 0;
    if (auto* levels = LevelManager::Instance())
        if (auto* level = levels->Level.TryGet()) pieces = level->pieceCount;
    glm::vec3 euler = GetTransform().EulerAngles();
    auto positive = [](float degrees) { return std::fmod(std::fmod(degrees, kFullTurn) + kFullTurn, kFullTurn); };
    GetTransform().SetEulerAngles(
        {positive(euler.x), FanYaw(RotationStart, RotationEnd, Index, pieces), positive(euler.z)});
}

}  // namespace tincture
