#pragma once

#include <cstdint>
#include <functional>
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
enum class HapticPreset;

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
    // The part that bounces when the tool refills; none for no bounce.
    engine::Ref<engine::Object> RefillBounce;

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
    // The material whose colour the tool took last (at a level start or from the palette), which the reports
    // name while no swatch colour is set.
    std::shared_ptr<engine::Material> _currentMaterial;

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
    // Stands in for a configured emptying time of zero.
    static constexpr float kDefaultFullDyeTime = 2.5f;
    // How long the fluid goes on moving after the last splat: its velocity then has fallen below a thousandth.
    static constexpr float kStirTime = 3;
    static constexpr float kRefillPunch = 0.08f;
    static constexpr float kRefillPunchTime = 0.35f;

    // The name that the reports give a material: its palette name, or else its colour's hexadecimal digits.
    static std::string MaterialName(const engine::Material* material, glm::vec4 fallbackColor);
    // Keeps x within the screen's width and z within 0.9 of its depth, given where the bottom-left screen corner
    // meets the table.
    static glm::vec3 ClampToScreen(glm::vec3 position, glm::vec3 screenBounds);

    // Seconds of injection that a full tool holds: one emptying time, unless the tool holds more.
    virtual float ContentTime() const { return FullDyeTime(); }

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
    // Splats the solver at the tool's point, together with the frame's step while that is still due.
    void SplatFluid(FluidSimulation& fluid, glm::vec2 direction, float force, float radius);
    // Makes the frame's step where no splat has made it.
    void FinishStep();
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
    // Held over a piece or injecting: the needle presses in.
    bool IsHolding() const { return _isInputOnPiece || _isDying || _isStartDyeAnimStarted; }
    glm::vec4 CurrentColor() const { return _currentColor; }
    const LevelColor& CurrentLevelColor() const { return _currentLevelColor; }
    FluidSimulation* CurrentFluidSimulation() const { return _fluidSimulation.TryGet(); }
    glm::vec2 RayUVPosition() const { return _rayUVPosition; }
    glm::vec3 StartPosition() const { return _startPosition; }

protected:
    // The ray from the camera toward RayTarget.
    bool CastToolRay(std::uint32_t layerMask, engine::RaycastHit& hit) const;
    // The ray from the camera through a screen point of the input hub, kTapRayLength long.
    bool CastScreenRay(glm::vec2 position, std::uint32_t layerMask, engine::RaycastHit& hit) const;
    static ColorActor* ColorActorOf(const engine::RaycastHit& hit);
    void StoreHit(const engine::RaycastHit& hit);
    // Steps 3 to 10 of a drag: the hold over a piece that ends in an injection.
    void HoldOverPiece();
    // Whether the tool holds dye and points at a piece; when not, the ring goes and the hold starts over.
    bool AimsAtPiece(engine::RaycastHit& hit);
    // How far the hold over a piece has come, from 0 to 1 (an injection at 1); the pull of the syringe follows it
    // where the animation mode asks.
    float HoldProgress();
    // The end of an injection after its reports: the tool is free again, may refill, and the ads' pacing hears of it.
    void EndDye(bool withSound);
    // A release, before and after the palette tap.
    void ReleaseStart();
    void ReleaseEnd();
    void ShowSingleColor(glm::vec4 color);
    void ShowLevelColor(const LevelColor& levelColor);
    // DyeAmount up to 1, showing it as it goes; from its value when the tween starts, or from 0.
    engine::Tween RaiseDye(float duration, bool fromEmpty = false);
    void SetPistonAndSize();
    // One frame of an injection without its end: direction, force, consumption, splat.
    void InjectionFrame(bool growPiece);
    // The configured emptying time, or the default (with an error line) when it is not positive.
    static float FullDyeTime();
    // The splat direction before it turns: toward the centre of the piece, or along the tool.
    glm::vec2 BaseDirection() const;
    void ReportFirstDye();
    // The state part of ResetData, without the tool model.
    void ResetState();
    void ApplyToolModel(int modelIndex);
    void SetSoftBodyCollider(bool enabled);
    static void Haptic(HapticPreset preset);
    void PlayRefillAnimation();
    void UpdateScreenBounds();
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
    void FindSharedSolver();

    engine::Tween _resetMove;
    engine::Tween _refillBounce;
    // Time left in which the solver still moves after the last splat.
    float _stirTimer = 0;
    // The solver whose step this frame is still to make: a splat of the frame makes it in the same passes.
    engine::Ref<FluidSimulation> _dueStep;
};

// The colour of a choice at a fill level: equal shares of the content, first colour first.
glm::vec4 LevelColorAt(const LevelColor& levelColor, float dyeAmount);
// "RRGGBB" of a colour, upper case.
std::string HexColor(glm::vec4 color);

}  // namespace tincture
