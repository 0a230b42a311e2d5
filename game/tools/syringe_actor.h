#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/curve.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/data/color_data.h"

namespace engine {
class Camera;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
struct RaycastHit;
}  // namespace engine

namespace tincture {

class ColorActor;
class FluidSimulation;
class MarketingPiece;

// The dye tool that the player steers over the model, and the base of the other tools. A drag moves it
// relative to the finger; a colour comes from the 3D palette (moving over a colour or tapping it) or from the
// swatch; holding it over a piece fills the hold ring and then injects: the tool stands still and every
// frame splats velocity and dye into the piece's solver at the texture coordinate under it, until the
// finger lifts or the tool is empty.
class SyringeActor : public engine::Component {
public:
    friend class LevelManager;  // a tool switch hands the pointer over to the new tool
    // Set on the prepared object.
    engine::Ref<engine::Object> baseModels, base2Models;
    // Every tool ray runs from the camera toward this point of the tool.
    engine::Ref<engine::Object> RayTarget;
    // The needle part that the stick animation moves.
    engine::Ref<engine::Object> Syringe;
    // The dye body inside the tool: its material shows the colours and the amount left.
    engine::Ref<engine::Object> DyeMesh;
    engine::Ref<engine::Object> PistonMesh;
    // One drop when an injection starts without the stick animation.
    engine::Ref<engine::ParticleSystem> StickParticle;
    // Lets the tool push the soft pieces; off while injecting.
    engine::Ref<engine::Collider> SoftBodyCollider;
    // The hold ring, shown while the tool is held over a piece; "_Arc2" of its material is the unfilled arc.
    engine::Ref<engine::MeshRenderer> ProgressBar;
    std::shared_ptr<engine::Material> ProgressBarFill;
    // Needle offset over the stick-animation time, going in and coming out.
    engine::Curve StickAnimCurve, PullAnimCurve;

    // May start an injection.
    bool IsActive = false;
    // Dye left, 1 full.
    float DyeAmount = 1;

protected:
    // The colour choice from the swatch; empty after a level start and a palette pick.
    LevelColor _currentLevelColor;
    float _inputPieceTimer = 0;
    float _inputTimer = 0;
    float _dyeTimer = 0;
    float _syringeAnimTimer = 0;
    bool _isTapped = false;
    bool _isMovable = true;
    // A palette colour was just taken; no other until the tool has left the palette row.
    bool _isPickedColorRecently = false;
    bool _isDying = false;
    // An automatic fill runs: blocks stopping and activation.
    bool _isAutoFillStarted = false;
    bool _isStartDyeAnimStarted = false;
    bool _isInputOnPiece = false;
    bool _isParticlePlayed = false;
    glm::vec3 _lastPosition{0};
    glm::vec3 _startPosition{0};
    glm::vec3 _lastInputPosition{0};
    // Where the bottom-left screen corner meets the table.
    glm::vec3 _screenBounds{0};
    glm::quat _initialRotation{1, 0, 0, 0};
    glm::vec3 _rayHitPosition{0};
    glm::vec2 _rayUVPosition{0};
    engine::Ref<engine::Collider> _rayHitCollider;
    engine::Ref<FluidSimulation> _fluidSimulation;
    engine::Ref<engine::Camera> _cam;
    glm::vec4 _currentColor{1};
    engine::Tween _activeAnim;

public:
    float BumpUvMultiplier = 0;
    // Stick-animation position after which the drip effect starts.
    float StickMoment = 0.5f;
    float Stiff = 0, Damp = 0, Power = 0;
    int pickedParticleIndex = 0;

protected:
    engine::Ref<MarketingPiece> _marketingPiece;

public:
    static constexpr glm::vec4 kShadowTint{0.737f, 0.737f, 0.737f, 1};
    // A touch shorter than this is a tap.
    static constexpr float kTapTime = 0.3f;
    // The palette row lies below this z; a new pick waits until the tool has risen above it.
    static constexpr float kPaletteRowZ = -0.8f;
    static constexpr float kTapRayLength = 100;

    // Name of the material of the first colour of the swatch choice; empty without one.
    virtual std::string _currentColorName() const;
    // That material's colour as "RRGGBB", upper case; empty without one.
    virtual std::string _currentColorHexademical() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Input hub handlers: press, drag (every frame of a touch) and release.
    virtual void OnInputDown(glm::vec2 position);
    virtual void OnInput(glm::vec2 position);
    virtual void OnInputUp(glm::vec2 position);

    virtual void Move();
    virtual void StartContinousHaptic();
    virtual void StopDying();
    virtual void CheckFillAgain();
    virtual void DyeUpdate();
    virtual void UpdateHaptic();
    virtual void Splat(glm::vec2 direction, float force, float radius);
    virtual void UpdateDyeAmount();
    virtual void OnLevelStart(const std::shared_ptr<engine::Material>& material);
    virtual void ResetData();
    virtual void OnPieceFall();

    void PickColor(ColorActor& colorActor, bool isTapped = false);
    void PickUIColor(const LevelColor& levelColor, bool haptic = true);
    void SetColor(const LevelColor& levelColor);
    void ShootStickButtonRay();
    void OnLevelEnd();
    void OnStickButton();
    void OnStickButtonUp();
    void StartAutoFill();
    void StartDying();
    // The table point under the pointer; (0, 0, 0) when the ray misses the table.
    glm::vec3 GetInputWorldPosition() const;

    // For the level flow, the HUD and tests.
    bool IsDying() const { return _isDying; }
    bool IsMovable() const { return _isMovable; }
    bool IsStartDyeAnimStarted() const { return _isStartDyeAnimStarted; }
    glm::vec4 CurrentColor() const { return _currentColor; }
    const LevelColor& CurrentLevelColor() const { return _currentLevelColor; }
    FluidSimulation* CurrentFluidSimulation() const { return _fluidSimulation.TryGet(); }
    glm::vec2 RayUVPosition() const { return _rayUVPosition; }
    glm::vec3 StartPosition() const { return _startPosition; }

protected:
    // The ray from the camera toward RayTarget.
    bool CastToolRay(std::uint32_t layerMask, engine::RaycastHit& hit) const;
    void StoreHit(const engine::RaycastHit& hit);
    void ShowRing(bool shown);
    void SetRingArc(float unfilledDegrees);
    // The dye body's material, owned by its renderer.
    engine::Material* DyeMaterial() const;
    void StickAnimation();
    void RotateTool();
    void SubscribeInput();
    void UnsubscribeInput();
    // Sets the hit's piece as the one under the tool and takes its solver when it has one.
    void TakePiece(const engine::RaycastHit& hit);
};

// The colour of a choice at a fill level: equal shares of the content, first colour first.
glm::vec4 LevelColorAt(const LevelColor& levelColor, float dyeAmount);
// "RRGGBB" of a colour, upper case.
std::string HexColor(glm::vec4 color);

}  // namespace tincture
