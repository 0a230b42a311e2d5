#pragma once

#include "game/tools/syringe_actor.h"

namespace engine {
class MeshCollider;
}

namespace tincture {

// The epic-fill hint: one per piece, placed on it and loaded with its target colour, so that one press of the
// stick button paints every piece at once. Takes no touches: the level flow starts and stops it.
class SyringeEpicFillActor : public SyringeActor {
public:
    engine::Ref<engine::MeshCollider> _pairPiece;
    // Growth of the splat radius over the injection, input 0..1.
    engine::Curve RadiusCurve;
    float MaxRadius = 2.5f;
    float RotationOffset = 0;
    float RotationStart = -60, RotationEnd = 60;
    int Index = 0;
    glm::vec3 MidPoint{0};
    std::shared_ptr<engine::Material> _material;

    static constexpr float kSweepStep = 0.05f;
    // The widening sweep gives up here: the piece is then missing or has no active collider.
    static constexpr int kMaxSweeps = 40;

    std::string _currentColorName() const override;
    std::string _currentColorHexademical() const override;
    void OnEnable() override;
    void StartContinousHaptic() override;
    void UpdateHaptic() override;
    void CheckFillAgain() override;
    void Splat(glm::vec2 direction, float force, float radius) override;

    // Loads the material's colour and places the syringe on the piece. False when the piece was not found.
    bool FindPosition(engine::MeshCollider& piece, const std::shared_ptr<engine::Material>& material);
    void SetRotationIndex(int index);

    // The yaw of a place in the fan.
    static float FanYaw(float rotationStart, float rotationEnd, int index, int pieceCount);
};

}  // namespace tincture
