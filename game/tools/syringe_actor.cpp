/*
 * Turns pointer input into a tool that is dragged over the table, loaded with a colour and emptied
 * into a piece. Input events move the tool, pick colours and time the hold over a piece;
 * StartDying then begins an injection, which Update carries on through DyeUpdate until the release
 * or an empty tool leads to StopDying. _isMovable, IsActive and _isDying decide which of these may
 * happen. Each injection frame splats into the solver held in _fluidSimulation at the point last
 * saved by StoreHit, so a piece must be taken and a hit stored before an injection starts.
 */
#include "game/tools/syringe_actor.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/fluid/fluid_simulation.h"
#include "game/framework/input_manager.h"
#include "game/framework/ui_context.h"
#include "game/framework/utility.h"
#include "game/level/color_palette.h"
#include "game/level/level_colors.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/marketing_piece.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/drip_anim_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/tools/tool_models.h"
#include "game/ui/stick_button.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_ingame.h"

namespace tincture {
namespace {

using engine::Time;

constexpr float kPickMoveTime = 0.2f;
constexpr float kTappedFillTime = 0.2f;
constexpr float kDraggedFillTime = 0.6f;
constexpr float kSwatchFillTime = 0.2f;
constexpr float kResetMoveTime = 0.2f;
constexpr float kLevelEndMoveTime = 0.3f;
constexpr float kLevelEndX = 4;
constexpr float kStickAnimTime = 0.23f;
constexpr float kStopDyeAdDelay = 0.1f;
constexpr float kRotateBlendSpeed = 5;
// The needle comes out three times as fast as the hold pushes it in: after a hold of 0.6 s it is
// back in 0.2 s.
constexpr float kPullBackRate = 3;
constexpr float kMoveClampZ = 0.9f;
// The piston's local height runs from 0.33 when empty to 0.67 when full.
constexpr float kPistonEmptyY = 0.33f;
constexpr float kPistonTravel = 0.34f;
constexpr float kParallelEpsilon = 1e-6f;
constexpr float kCentreEpsilon = 0.00001f;
constexpr float kLeftTurnDegrees = 90;
constexpr float kFullCircle = 360;
constexpr float kRefillThreshold = 0.05f;

template <class T>
T* Find() {
    return T::Instance();
}

engine::LayerMask PieceMask() {
    return engine::Layers::Mask({"Piece"});
}
engine::LayerMask ColorMask() {
    return engine::Layers::Mask({"Color"});
}

// A screen point of the input hub (pixels from the bottom left) as a viewport fraction from the top left.
glm::vec2 ToViewport(glm::vec2 pixels) {
    // At least one pixel each way, so the division below is defined even for a screen of no size.
    glm::vec2 size = glm::max(glm::vec2(engine::ScreenSize()), glm::vec2(1));
    // On a screen of 1000 by 2000 the point (250, 500) becomes (0.25, 0.75).
    return {pixels.x / size.x, 1 - pixels.y / size.y};
}

// Where a ray meets the table plane y = 0; (0, 0, 0) when it runs along the plane or the point is behind it.
glm::vec3 TablePoint(const engine::Ray& ray) {
    constexpr glm::vec3 kUp{0, 1, 0};
    float facing = glm::dot(ray.direction, kUp);
    if (std::abs(facing) < kParallelEpsilon) return glm::vec3(0);
    // From a height of 10 with a direction whose y is -0.5 the plane is 20 units along the ray.
    float distance = -ray.origin.y / facing;
    if (distance < 0) return glm::vec3(0);
    return ray.origin + ray.direction * distance;
}

// The swatch holds its colour choices by value or shared; either way they read as a choice, or none.
[[maybe_unused]] const LevelColor* AsLevelColor(const LevelColor& choice) {
    // The field's type selects one of the two overloads and leaves the other without a caller,
    // hence maybe_unused.
    return &choice;
}
[[maybe_unused]] const LevelColor* AsLevelColor(const std::shared_ptr<LevelColor>& choice) {
    return choice.get();
}

}  // namespace

// The colour that comes out at this fill level, the first of the list being used first. With three
// colours a level of 0.5 lies between 1/3 and 2/3 and gives the second. One colour, or more than
// three, gives the first throughout; a null entry reads as white.
glm::vec4 LevelColorAt(const LevelColor& levelColor, float dyeAmount) {
    const auto& colors = levelColor.Colors;
    auto main = [&](size_t i) { return colors[i] ? colors[i]->Main : glm::vec4(1); };
    if (colors.empty()) return glm::vec4(1);
    if (colors.size() == 2) return main(dyeAmount >= 0.5f ? 0 : 1);
    if (colors.size() == 3) return main(dyeAmount >= 2.0f / 3.0f ? 0 : dyeAmount >= 1.0f / 3.0f ? 1 : 2);
    return main(0);
}

std::string HexColor(glm::vec4 color) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

// With no swatch colour set, the reports name the colour in the tool.
std::string SyringeActor::_currentColorName() const {
    if (_currentLevelColor.Colors.empty() || !_currentLevelColor.Colors[0])
        return MaterialName(_currentMaterial.get(), _currentColor);
    // A swatch choice is reported by its first colour, even while a later one is being injected.
    return MaterialName(_currentLevelColor.Colors[0]->MaterialToCopyFrom.get(), _currentLevelColor.Colors[0]->Main);
}

std::string SyringeActor::_currentColorHexademical() const {
    if (_currentLevelColor.Colors.empty() || !_currentLevelColor.Colors[0])
        return HexColor(_currentMaterial ? MaterialColor(_currentMaterial.get()) : _currentColor);
    const auto& data = *_currentLevelColor.Colors[0];
    // The material's colour goes before the stored one, which serves only when there is no
    // material to copy from.
    return HexColor(data.MaterialToCopyFrom ? MaterialColor(data.MaterialToCopyFrom.get()) : data.Main);
}

// Falls back to the hex code where the material has no colour name, so a report always carries
// some text for the colour.
std::string SyringeActor::MaterialName(const engine::Material* material, glm::vec4 fallbackColor) {
    std::string name = MaterialColorName(material);
    return name.empty() ? HexColor(material ? MaterialColor(material) : fallbackColor) : name;
}

// --- Life ---

void SyringeActor::Awake() {
    _cam = engine::Camera::Main();
    _initialRotation = GetTransform().Rotation();
    _startPosition = GetTransform().Position();
    UpdateScreenBounds();
    ShowRing(false);
    // A virtual call, so a dropper resets in its own way. It comes after _startPosition is stored,
    // because ResetState moves the tool there.
    ResetData();
    _fluidSimulation = engine::FindObjectOfType<FluidSimulation>();
}

void SyringeActor::OnEnable() {
    SubscribeInput();
}

// Undoes OnEnable, so a disabled tool no longer follows the pointer.
void SyringeActor::OnDisable() {
    UnsubscribeInput();
}

void SyringeActor::SubscribeInput() {
    auto* hub = InputManager::Instance();
    if (!hub) return;
    hub->InputEvent.Subscribe(*this, &SyringeActor::OnInput);
    hub->InputDownEvent.Subscribe(*this, &SyringeActor::OnInputDown);
    hub->InputUpEvent.Subscribe(*this, &SyringeActor::OnInputUp);
}

void SyringeActor::UnsubscribeInput() {
    auto* hub = InputManager::Existing();
    if (!hub) return;
    hub->InputEvent.Unsubscribe(*this);
    hub->InputDownEvent.Unsubscribe(*this);
    hub->InputUpEvent.Unsubscribe(*this);
}

void SyringeActor::UpdateScreenBounds() {
    // The viewport's y runs down, so (0, 1) is the bottom left corner of the screen. ClampToScreen
    // mirrors this one table point to get the opposite edges.
    if (auto* cam = _cam.TryGet()) _screenBounds = TablePoint(cam->ViewportPointToRay({0, 1}));
}

// --- Per frame ---

void SyringeActor::Update() {
    if (auto* fluid = _fluidSimulation.TryGet()) {
        fluid->CreateTextures();
        // Once the last splat's swirl has died down the fluid no longer moves: stepping it would cost a
        // frame's worth of passes for nothing. The step waits for the frame's splat, if the injection makes one.
        if (_isDying || _stirTimer > 0) _dueStep = fluid;
    }
    _stirTimer = std::max(_stirTimer - Time::Delta(), 0.0f);
    // Right after a pick the tool is still over the palette and would pick again on the next
    // input; the block is lifted once it has moved past the palette row.
    if (_isPickedColorRecently && GetTransform().Position().z > kPaletteRowZ) _isPickedColorRecently = false;
    if (_isDying) DyeUpdate();
    FinishStep();
    StickAnimation();
    RotateTool();
}

// Plays the needle from _syringeAnimTimer, which runs from 0 (out) to 1 (in). HoldProgress or the
// sequence in StartDying pushes it up; here it only falls, while the tool is off the piece and
// free to move.
void SyringeActor::StickAnimation() {
    const auto& config = GameConfig::Instance().Model;
    if (_isInputOnPiece) {
        // The flag allows one drip for each stick; it is cleared only when the needle is being
        // pulled back.
        if (_syringeAnimTimer > StickMoment && !_isParticlePlayed) {
            auto* drips = DripAnimManager::Instance();
            auto* collider = _rayHitCollider.TryGet();
            auto* renderer = collider ? collider->GetObject().GetComponent<engine::MeshRenderer>() : nullptr;
            if (drips && renderer) drips->StartAnim(*renderer, _rayUVPosition.x, _rayUVPosition.y);
            _isParticlePlayed = true;
        }
    } else if (_isMovable) {
        _isParticlePlayed = false;
        // A hold time of zero would divide by zero below, so the tap time stands in for it.
        float hold = config.HoldTimerToDye > 0 ? config.HoldTimerToDye : kTapTime;
        _syringeAnimTimer = std::max(_syringeAnimTimer - kPullBackRate * Time::Delta() / hold, 0.0f);
    }
    if (auto* needle = Syringe.TryGet()) {
        // Going in and coming out read the same timer through different curves.
        float c = (_isInputOnPiece ? StickAnimCurve : PullAnimCurve).Evaluate(_syringeAnimTimer);
        needle->GetTransform().SetLocalPosition({0, -c * config.SyringeStickMovement, 0});
    }
}

// Keeps the first rotation on the right half of the table and blends to a quarter turn about the y
// axis on the left half and at x = 0.
void SyringeActor::RotateTool() {
    if (GameConfig::Instance().Model.RotateSyringeMode == 0) return;
    auto& transform = GetTransform();
    glm::quat target = transform.Position().x > 0
                           ? _initialRotation
                           : engine::Transform::QuatFromEuler({0, kLeftTurnDegrees, 0}) * _initialRotation;
    glm::quat current = transform.Rotation();
    // A quaternion and its negative are the same rotation; matching the signs makes the blend take
    // the short way round.
    if (glm::dot(current, target) < 0) target = -target;
    // At a frame time of 0.02 s a tenth of the remaining turn is made. The clamp stops a frame
    // longer than 0.2 s from overshooting.
    float t = std::clamp(Time::Delta() * kRotateBlendSpeed, 0.0f, 1.0f);
    transform.SetRotation(glm::normalize(glm::lerp(current, target, t)));
}

// --- Pointer ---

glm::vec3 SyringeActor::GetInputWorldPosition() const {
    auto* cam = _cam.TryGet();
    if (!cam) cam = engine::Camera::Main();
    if (!cam) return glm::vec3(0);
    const auto* input = InputManager::CurrentInput();
    // A touch goes before the mouse, and only the first touch counts.
    glm::vec2 pixels = !input                    ? glm::vec2(0)
                       : input->TouchCount() > 0 ? input->GetTouch(0).position
                                                 : input->MousePosition();
    return TablePoint(cam->ViewportPointToRay(ToViewport(pixels)));
}

// Looks from the camera through RayTarget, so it finds what the tool covers on the screen and not
// what lies under the finger. On a miss hit is left as it was.
bool SyringeActor::CastToolRay(std::uint32_t layerMask, engine::RaycastHit& hit) const {
    auto* cam = _cam.TryGet();
    auto* target = RayTarget.TryGet();
    if (!cam || !target) return false;
    glm::vec3 origin = cam->GetTransform().Position();
    glm::vec3 direction = target->GetTransform().Position() - origin;
    // A direction of no length cannot be normalized.
    if (glm::length(direction) <= 0) return false;
    auto found = engine::Physics::Raycast(origin, glm::normalize(direction), engine::Physics::kInfinity, layerMask);
    if (!found) return false;
    hit = *found;
    return true;
}

// Unlike CastToolRay this looks under the finger, which is what a tap on a colour needs.
bool SyringeActor::CastScreenRay(glm::vec2 position, std::uint32_t layerMask, engine::RaycastHit& hit) const {
    auto* cam = _cam.TryGet();
    if (!cam) return false;
    auto ray = cam->ViewportPointToRay(ToViewport(position));
    auto found = engine::Physics::Raycast(ray.origin, ray.direction, kTapRayLength, layerMask);
    if (!found) return false;
    hit = *found;
    return true;
}

ColorActor* SyringeActor::ColorActorOf(const engine::RaycastHit& hit) {
    auto* collider = hit.collider.TryGet();
    // The search goes up through the parents, so the collider may sit on a child of the colour's
    // object.
    return collider ? collider->GetObject().GetComponentInParent<ColorActor>() : nullptr;
}

// Saves the aim for the injection: SplatFluid paints at the UV position, BaseDirection uses the
// point and the collider. Until the next call the dye keeps going to the same spot.
void SyringeActor::StoreHit(const engine::RaycastHit& hit) {
    _rayHitPosition = hit.point;
    _rayUVPosition = hit.textureCoord;
    _rayHitCollider = hit.collider;
}

void SyringeActor::TakePiece(const engine::RaycastHit& hit) {
    auto* collider = hit.collider.TryGet();
    auto* piece = collider ? collider->GetObject().GetComponent<MarketingPiece>() : nullptr;
    _marketingPiece = piece;
    // A piece's own solver always takes over; the shared one is looked up only when the tool holds
    // none.
    if (piece && piece->Fluid)
        _fluidSimulation = piece->Fluid;
    else if (!_fluidSimulation)
        FindSharedSolver();
}

// The solver every piece without one of its own is dyed in: the level's shared one, which comes and goes with
// the level, or else the first in the scene.
void SyringeActor::FindSharedSolver() {
    auto* levels = LevelManager::Instance();
    auto* level = levels ? levels->Level.TryGet() : nullptr;
    if (level && level->fluidSimulation)
        _fluidSimulation = level->fluidSimulation;
    else
        _fluidSimulation = engine::FindObjectOfType<FluidSimulation>();
}

void SyringeActor::ShowRing(bool shown) {
    if (auto* ring = ProgressBar.TryGet()) ring->GetObject().SetActive(shown);
}

// Takes the part still open, not the part done: 360 is an empty ring and 0 a full one.
void SyringeActor::SetRingArc(float unfilledDegrees) {
    if (ProgressBarFill) ProgressBarFill->SetFloat("_Arc2", unfilledDegrees);
}

void SyringeActor::OnInputDown(glm::vec2 /*position*/) {
    // The drag is measured from here, so the tool does not jump to the finger when it touches
    // down.
    _lastInputPosition = GetInputWorldPosition();
    _inputPieceTimer = 0;
    _inputTimer = 0;
}

void SyringeActor::Move() {
    const auto& config = GameConfig::Instance().Model;
    glm::vec3 p = GetInputWorldPosition();
    // The camera comes back to its play pose while a level starts: the screen's edge is taken as it is now.
    UpdateScreenBounds();
    auto& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // Only the pointer's change since the last call counts: with a MoveSpeed of 2, a drag of 0.5
    // on the table moves the tool by 1.
    position.x += (p.x - _lastInputPosition.x) * config.MoveSpeed;
    position.z += (p.z - _lastInputPosition.z) * config.MoveSpeed;
    position = ClampToScreen(position, _screenBounds);
    transform.SetPosition(position);
    _lastInputPosition = p;
}

// With a corner of (-2, 0, -4) x is kept within -2 to 2 and z within -3.6 to 3.6; y passes
// through.
glm::vec3 SyringeActor::ClampToScreen(glm::vec3 position, glm::vec3 screenBounds) {
    // The upper bound is applied first, so that with the corner on the positive side the lower bound wins.
    auto clamp = [](float value, float low, float high) {
        if (value > high) value = high;
        if (value < low) value = low;
        return value;
    };
    position.x = clamp(position.x, screenBounds.x, -screenBounds.x);
    position.z = clamp(position.z, kMoveClampZ * screenBounds.z, -kMoveClampZ * screenBounds.z);
    return position;
}

void SyringeActor::OnInput(glm::vec2 /*position*/) {
    _inputTimer += Time::Delta();
    if (_isMovable) {
        Move();
        engine::RaycastHit hit;
        // A drag picks the colour the tool passes over. PickColor clears IsActive, so the hold
        // below ends at once in that frame.
        if (!_isPickedColorRecently && CastToolRay(ColorMask(), hit))
            if (auto* color = ColorActorOf(hit)) PickColor(*color, false);
    }
    HoldOverPiece();
}

// Runs for every input event while the tool is active. It times how long the tool stays aimed at a
// piece, and a completed hold starts the injection or, where StickWithButton is set, leaves that
// to the button.
void SyringeActor::HoldOverPiece() {
    const auto& config = GameConfig::Instance().Model;
    if (!IsActive) return;
    engine::RaycastHit hit;
    if (!AimsAtPiece(hit)) {
        if (DyeAmount > 0 && config.StickWithButton == 1)
            if (auto* button = StickButton::Instance()) button->OffPiece();
        return;
    }
    TakePiece(hit);
    ShowRing(true);
    const float t = HoldProgress();
    if (config.StickWithButton == 1) {
        // The button may be pressed before the hold is complete, so the aim is stored on every
        // event here.
        StoreHit(hit);
        if (auto* button = StickButton::Instance()) button->OnPiece(true);
    }
    if (t >= 1) {
        StoreHit(hit);
        if (config.StickWithButton != 0)
            ShowRing(false);
        else
            StartDying();
        return;
    }
    // A quarter of the hold leaves 270 of the 360 degrees open.
    SetRingArc(kFullCircle - kFullCircle * t);
    if (config.StickWithButton == 1) {
        SetRingArc(0);
        ShowRing(false);
    }
    // Advanced last, so the first event over a piece shows a progress of 0 when there is a hold
    // time.
    _inputPieceTimer += Time::Delta();
}

// With a hold of 0.5 s and 0.2 s passed the progress is 0.4; a hold time of zero or less counts as
// complete. In SyringeAnimMode 0 the needle follows this progress directly, otherwise StartDying
// moves it.
float SyringeActor::HoldProgress() {
    const auto& config = GameConfig::Instance().Model;
    const float hold = config.HoldTimerToDye;
    const float t = hold > 0 ? std::min(_inputPieceTimer / hold, 1.0f) : 1.0f;
    if (config.SyringeAnimMode == 0) {
        _syringeAnimTimer = t;
        _isInputOnPiece = true;
    }
    return t;
}

// An empty tool counts as a miss. A miss also clears the hold, so coming back to the piece starts
// it from zero.
bool SyringeActor::AimsAtPiece(engine::RaycastHit& hit) {
    if (DyeAmount > 0 && CastToolRay(PieceMask(), hit)) return true;
    _isInputOnPiece = false;
    ShowRing(false);
    _inputPieceTimer = 0;
    return false;
}

void SyringeActor::OnInputUp(glm::vec2 position) {
    ReleaseStart();
    engine::RaycastHit hit;
    // A short touch on a colour picks it, but only while the tool is free; during an injection the
    // release goes on to ReleaseEnd.
    if (_isMovable && _inputTimer < kTapTime && CastScreenRay(position, ColorMask(), hit))
        if (auto* color = ColorActorOf(hit)) {
            PickColor(*color, true);
            return;
        }
    ReleaseEnd();
}

void SyringeActor::ReleaseStart() {
    ShowRing(false);
    _isInputOnPiece = false;
    _isTapped = _inputTimer < kTapTime;
}

void SyringeActor::ReleaseEnd() {
    // A normal stop sets IsActive again, so the second call is skipped. If a refill has just
    // cleared it, that call finds neither a stick nor an injection and returns.
    if (_isDying) StopDying();
    // Ends a stick animation that the finger interrupted.
    if (!IsActive) StopDying();
}

// --- Colours ---

engine::Material* SyringeActor::DyeMaterial() const {
    auto* body = DyeMesh.TryGet();
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->SharedMaterial() ? &renderer->OwnMaterial() : nullptr;
}

void SyringeActor::ShowSingleColor(glm::vec4 color) {
    if (auto* material = DyeMaterial()) {
        // With the first share at 1 the single colour takes the whole content, whatever layers
        // were shown before.
        material->SetColor(ColorData::kMainColor, color);
        material->SetColor("_SColor", kShadowTint);
        material->SetVector("_DyePercentages", glm::vec4(1, 0, 0, 0));
    }
}

void SyringeActor::ShowLevelColor(const LevelColor& levelColor) {
    auto* material = DyeMaterial();
    if (!material) return;
    int n = static_cast<int>(levelColor.Colors.size());
    // Equal shares, which match the thresholds in LevelColorAt for two and three colours: three
    // colours get 1/3 each.
    float share = n > 0 ? 1.0f / static_cast<float>(n) : 1.0f;
    material->SetVector("_DyePercentages", glm::vec4(share, share, share, 0));
    auto main = [&](int i) { return levelColor.Colors[i] ? levelColor.Colors[i]->Main : glm::vec4(1); };
    material->SetColor(ColorData::kMainColor, n > 0 ? main(0) : glm::vec4(1));
    material->SetColor("_SColor", kShadowTint);
    for (int i = 1; i < n; ++i) {
        material->SetColor(fmt::format("_Color{}", i), main(i));
        material->SetColor(fmt::format("_SColor{}", i), kShadowTint);
    }
}

// Locks the tool, then plays the pick as one sequence: to the colour, fill, back again. Only its
// last callback unlocks the tool. A call while the tool is locked is ignored.
void SyringeActor::PickColor(ColorActor& colorActor, bool isTapped) {
    if (!_isMovable) return;
    IsActive = false;
    _isMovable = false;
    _isPickedColorRecently = true;
    _activeAnim.Complete();

    // A palette colour takes over from a swatch choice, which would otherwise keep colouring the dye.
    _currentLevelColor = {};
    _currentColor = colorActor.Color;
    _currentMaterial = colorActor.Material;
    _lastPosition = GetTransform().Position();
    Haptic(HapticPreset::HeavyImpact);

    auto& self = GetObject();
    glm::vec3 pickedAt = _lastPosition;
    // After a tap the tool returns exactly to where it was; after a drag it keeps x and z but goes
    // back to its starting height.
    glm::vec3 back = isTapped ? _lastPosition : glm::vec3(pickedAt.x, _startPosition.y, pickedAt.z);
    auto material = colorActor.Material;
    glm::vec4 shownColor = material ? MaterialColor(material.get()) : colorActor.Color;
    auto sequence = engine::Sequence(*this);
    // A tapped pick takes 0.6 s in all, a dragged one 1 s because of its longer fill.
    sequence.Append(engine::Move(self, colorActor.GetTransform().Position(), kPickMoveTime))
        .AppendCallback([this, shownColor] { ShowSingleColor(shownColor); })
        .Append(RaiseDye(isTapped ? kTappedFillTime : kDraggedFillTime))
        .Append(engine::Move(self, back, kPickMoveTime))
        .AppendCallback([this] {
            IsActive = !_isAutoFillStarted;
            _isMovable = true;
            // The finger may have moved during the sequence; without a new reference point the
            // next Move would add that whole distance at once.
            _lastInputPosition = GetInputWorldPosition();
            if (auto* ads = AdManager::Instance()) ads->OnPickColor();
        });
    _activeAnim = sequence;
}

// Raises the level to full over the given time: from 0.4 it stands at 0.7 halfway.
engine::Tween SyringeActor::RaiseDye(float duration, bool fromEmpty) {
    // Shared by both callbacks. The level is read in the second one and not here, because the
    // tween may wait behind others in a sequence.
    auto from = std::make_shared<float>(0.0f);
    return engine::To(
        Token(), duration,
        [this, from](float t) {
            DyeAmount = *from + (1 - *from) * t;
            UpdateDyeAmount();
        },
        [this, from, fromEmpty] { *from = fromEmpty ? 0.0f : DyeAmount; });
}

// Loads a swatch choice without moving the tool, always filling from empty. With haptic false, as
// in an automatic refill, the refill sound is left out as well.
void SyringeActor::PickUIColor(const LevelColor& levelColor, bool haptic) {
    if (!_isMovable) return;
    _currentLevelColor = levelColor;
    DyeAmount = 0;
    IsActive = false;
    _isMovable = false;
    _activeAnim.Complete();
    _lastPosition = GetTransform().Position();

    ShowLevelColor(levelColor);
    UpdateDyeAmount();
    auto sequence = engine::Sequence(*this);
    sequence.Append(RaiseDye(kSwatchFillTime, true)).AppendCallback([this] {
        _isMovable = true;
        IsActive = !_isAutoFillStarted;
        _lastInputPosition = GetInputWorldPosition();
        if (auto* ads = AdManager::Instance()) ads->OnPickColor();
    });
    _activeAnim = sequence;
    if (haptic) {
        Haptic(HapticPreset::MediumImpact);
        if (auto* audio = AudioManager::Instance()) audio->OnReFill();
    }
    PlayRefillAnimation();
}

void SyringeActor::SetColor(const LevelColor& levelColor) {
    _currentLevelColor = levelColor;
    ShowLevelColor(levelColor);
    DyeAmount = 1;
    UpdateDyeAmount();
}

// Must follow every change of DyeAmount: it moves the piston and, for a swatch choice, switches
// _currentColor to the layer now being used.
void SyringeActor::UpdateDyeAmount() {
    SetPistonAndSize();
    if (!_currentLevelColor.Colors.empty()) _currentColor = LevelColorAt(_currentLevelColor, DyeAmount);
}

void SyringeActor::SetPistonAndSize() {
    if (auto* piston = PistonMesh.TryGet()) {
        auto& transform = piston->GetTransform();
        glm::vec3 local = transform.LocalPosition();
        // Half full gives 0.33 + 0.17 = 0.5; levels outside 0 to 1 stop at the ends of the travel.
        local.y = DyeAmount < 0 ? kPistonEmptyY : kPistonEmptyY + kPistonTravel * std::min(DyeAmount, 1.0f);
        transform.SetLocalPosition(local);
    }
    if (auto* material = DyeMaterial()) material->SetFloat("_DyeSize", DyeAmount);
}

// --- Injection ---

void SyringeActor::ShootStickButtonRay() {
    engine::RaycastHit hit;
    if (!CastToolRay(PieceMask(), hit)) return;
    TakePiece(hit);
    if (GameConfig::Instance().Model.StickWithButton == 1) {
        StoreHit(hit);
        if (auto* button = StickButton::Instance()) button->OnPiece(false);
    }
}

// Locks the tool and begins the injection, at once or after the needle's own animation. It casts
// no ray itself but relies on the piece and hit saved before.
void SyringeActor::StartDying() {
    const auto& config = GameConfig::Instance().Model;
    ShowRing(false);
    IsActive = false;
    _isMovable = false;
    _isStartDyeAnimStarted = true;
    _dyeTimer = 0;
    _activeAnim.Kill();

    if (auto* piece = _marketingPiece.TryGet()) {
        auto* fluid = piece->Fluid.TryGet();
        if (auto* levels = LevelManager::Instance())
            levels->OnStartDying(fluid ? fluid->Name() : piece->Name(), _currentColorHexademical(),
                                 piece->IsFirstFill());
    }

    // Here the needle has not moved during the hold, so it goes in first. _isDying waits for the
    // end of that, and _isStartDyeAnimStarted tells StopDying that it is still under way.
    if (config.SyringeAnimMode == 1) {
        _isInputOnPiece = true;
        auto sequence = engine::Sequence(*this);
        sequence
            .Append(
                engine::Value<float>(Token(), 0.0f, 1.0f, kStickAnimTime, [this](float t) { _syringeAnimTimer = t; }))
            .AppendCallback([this] {
                SetSoftBodyCollider(false);
                _isStartDyeAnimStarted = false;
                _isDying = true;
                StartContinousHaptic();
            });
        _activeAnim = sequence;
        return;
    }
    // The hold has already pushed the needle in, so the dye can flow from the next Update.
    if (auto* particle = StickParticle.TryGet()) particle->Emit(1);
    SetSoftBodyCollider(false);
    _isDying = true;
    _isStartDyeAnimStarted = false;
    StartContinousHaptic();
}

void SyringeActor::StartContinousHaptic() {
    if (auto* audio = AudioManager::Instance()) audio->OnFill();
    Haptic(HapticPreset::LightImpact);
}

void SyringeActor::UpdateHaptic() {}

// Gives the flow's direction on the table as (x, z): against the tool's up axis when constant,
// otherwise from the hit point towards the centre of the collider's bounds. Dropping y can leave
// it shorter than 1: (0.6, 0.8, 0) becomes (0.6, 0).
glm::vec2 SyringeActor::BaseDirection() const {
    const auto& config = GameConfig::Instance().Model;
    if (config.IsFluidDirectionConstant) {
        glm::vec3 up = GetTransform().Up();
        return {-up.x, -up.z};
    }
    auto* collider = _rayHitCollider.TryGet();
    if (!collider) return glm::vec2(0);
    glm::vec3 toCentre = collider->WorldBounds().Center() - _rayHitPosition;
    float length = glm::length(toCentre);
    // A hit at the centre has no direction, and dividing by such a length would blow up.
    if (length <= kCentreEpsilon) return glm::vec2(0);
    glm::vec3 d = toCentre / length;
    return {d.x, d.z};
}

void SyringeActor::DyeUpdate() {
    InjectionFrame(true);
    if (DyeAmount <= 0) {
        // Has to be cleared before StopDying, which returns at once while an automatic fill is on.
        _isAutoFillStarted = false;
        StopDying();
    }
}

// Does one frame of injection: turns the direction, uses up dye, tells the piece and splats. With
// growPiece false the piece's OnDye is not called.
void SyringeActor::InjectionFrame(bool growPiece) {
    const auto& config = GameConfig::Instance().Model;
    float delta = Time::Delta();
    glm::vec2 direction = BaseDirection();
    _dyeTimer += delta;
    // The angle grows with the time injected, so the dye is pushed round in a swirl.
    direction = Utility::Rotate(direction, config.DyeRotateSpeed * _dyeTimer);
    float full = FullDyeTime();
    float force =
        config.DyeForceStart + (config.DyeForceEnd - config.DyeForceStart) * std::clamp(_dyeTimer / full, 0.0f, 1.0f);

    // With a ContentTime of 4 s a frame of 0.02 s uses 0.005 of the content. The level never drops
    // below 0, which is what DyeUpdate tests for.
    DyeAmount = std::max(DyeAmount - delta / ContentTime(), 0.0f);
    UpdateDyeAmount();
    UpdateHaptic();
    if (growPiece)
        if (auto* piece = _marketingPiece.TryGet()) piece->OnDye(DyeAmount);

    auto* fluid = _fluidSimulation.TryGet();
    float splatRadius = fluid && fluid->Config ? fluid->Config->SplatRadius : 0;
    // The radius grows in over the first second: after 0.25 s it is a quarter of SplatRadius.
    Splat(direction, force, splatRadius * std::clamp(_dyeTimer, 0.0f, 1.0f));
    // Keeps Update stepping the solver for a while after the last splat, so the swirl can run out.
    _stirTimer = kStirTime;
}

// InjectionFrame divides by the result, so a configured value of zero or less is replaced by the
// default. The error is logged once per run, not on every frame.
float SyringeActor::FullDyeTime() {
    float full = GameConfig::Instance().Model.FullDyeTime;
    if (full > 0) return full;
    static bool logged = false;
    if (!logged) engine::LogError("FullDyeTime is {}; the tools empty in {} s", full, kDefaultFullDyeTime);
    logged = true;
    return kDefaultFullDyeTime;
}

void SyringeActor::Splat(glm::vec2 direction, float force, float radius) {
    auto* fluid = _fluidSimulation.TryGet();
    if (!fluid) return;
    if (fluid->Config) fluid->Config->VelocityDissipation = GameConfig::Instance().Model.SyringeVelocityDissipation;
    SplatFluid(*fluid, direction, force, radius);
}

// Uses up the step marked in Update by doing it together with the splat, and clears the mark so
// that FinishStep does not step again. A second splat in the frame, or one into another solver,
// goes in without a step.
void SyringeActor::SplatFluid(FluidSimulation& fluid, glm::vec2 direction, float force, float radius) {
    glm::vec2 at = _rayUVPosition;
    if (_dueStep == &fluid) {
        _dueStep = nullptr;
        fluid.StepAndSplat(at.x, at.y, direction.x, direction.y, _currentColor, force, radius);
        return;
    }
    fluid.Splat(at.x, at.y, direction.x, direction.y, _currentColor, force, radius);
}

void SyringeActor::FinishStep() {
    if (auto* fluid = _dueStep.TryGet()) fluid->Step();
    _dueStep = nullptr;
}

void SyringeActor::StopDying() {
    // During an automatic fill lifting the finger must not end the injection.
    if (_isAutoFillStarted) return;
    // Comes before the test of _isDying, because the last callback of the stick sequence is what
    // sets that flag.
    if (_isStartDyeAnimStarted) _activeAnim.Complete();
    if (!_isDying) return;

    if (auto* piece = _marketingPiece.TryGet()) {
        auto* fluid = piece->Fluid.TryGet();
        if (auto* levels = LevelManager::Instance())
            levels->OnPartFill(fluid ? fluid->Name() : piece->Name(), _currentColorName());
    }
    ReportFirstDye();
    EndDye(/*withSound=*/true);
}

void SyringeActor::EndDye(bool withSound) {
    _isDying = false;
    _activeAnim.Kill();
    _isMovable = true;
    IsActive = !_isAutoFillStarted;
    SetSoftBodyCollider(true);

    // Called after the flags are set: PickUIColor refuses a tool that is not movable, and it
    // clears IsActive for the time of the refill.
    CheckFillAgain();

    Haptic(HapticPreset::Success);
    if (auto* audio = AudioManager::Instance(); audio && withSound) audio->OnStickOut();

    // No ad call follows when the tool is empty and AccuracyMode is on. DyeAmount is also 0 here
    // when CheckFillAgain has just begun a refill.
    if (!(DyeAmount <= 0 && GameConfig::Instance().Model.AccuracyMode > 0))
        engine::DelayedCall(*this, kStopDyeAdDelay, [] {
            if (auto* ads = AdManager::Instance()) ads->OnStopDye();
        }).SetUnscaled();
}

void SyringeActor::ReportFirstDye() {
    auto* fluid = _fluidSimulation.TryGet();
    if (auto* hud = UIContext::GetElement<UIIngame>()) hud->OnFirstDye(fluid ? fluid->Name() : std::string());
}

// Refills from a swatch once less than 5 % is left, if both settings allow it. The choice in use
// goes first, then the swatch's first one; with neither the tool stays as it is.
void SyringeActor::CheckFillAgain() {
    const auto& config = GameConfig::Instance().Model;
    if (!(DyeAmount < kRefillThreshold && config.ColorPickMode == 1 && config.SyringeAutoRefill == 1)) return;
    if (!_currentLevelColor.Colors.empty()) {
        // Passes a copy, because PickUIColor assigns its argument to this same member.
        PickUIColor(LevelColor(_currentLevelColor), false);
        return;
    }
    auto* swatch = UIContext::GetElement<UIColorSwatch>();
    const LevelColor* first = swatch ? AsLevelColor(swatch->FirstLevelColor) : nullptr;
    if (first && !first->Colors.empty()) PickUIColor(LevelColor(*first), false);
}

// --- Level ---

void SyringeActor::ResetData() {
    ApplyToolModel(PlayerData::Instance().Model.ModelIndex);
    ResetState();
}

// Clears timers and flags and sends the tool back to its start. DyeAmount and the colours are
// kept, and the tool stays inactive until a pick or OnPieceFall activates it.
void SyringeActor::ResetState() {
    IsActive = false;
    _inputPieceTimer = _inputTimer = _dyeTimer = _syringeAnimTimer = 0;
    _isTapped = false;
    _isMovable = true;
    _isPickedColorRecently = _isDying = _isAutoFillStarted = _isStartDyeAnimStarted = false;
    // Ends an earlier return that is still running, so that two moves do not pull at the tool.
    _resetMove.Kill();
    _resetMove = engine::Move(GetObject(), _startPosition, kResetMoveTime);
}

void SyringeActor::ApplyToolModel(int modelIndex) {
    auto model = LoadToolModel(modelIndex);
    // Without a model for this index the tool keeps its present look.
    if (!model) return;
    auto apply = [](engine::Object* part, const std::shared_ptr<engine::Mesh>& mesh,
                    const std::vector<std::shared_ptr<engine::Material>>& materials, glm::vec3 rotation) {
        if (!part) return;
        auto* renderer = part->GetComponent<engine::MeshRenderer>();
        // A part that has no renderer yet is given one; an empty material list keeps the material
        // already set.
        if (!renderer) renderer = &part->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        if (!materials.empty()) renderer->SetSharedMaterial(materials.front());
        part->GetTransform().SetLocalEulerAngles(rotation);
    };
    // Only the mesh is changed, as the material here carries the dye's colours and level.
    if (auto* body = DyeMesh.TryGet())
        if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) renderer->mesh = model->MidModel;
    apply(baseModels.TryGet(), model->BaseModel, model->BaseMaterials, model->BaseRotation);
    apply(base2Models.TryGet(), model->Base2Model, model->Base2Materials, model->Base2Rotation);
    auto* piston = PistonMesh.TryGet();
    auto* pistonRenderer = piston ? piston->GetComponent<engine::MeshRenderer>() : nullptr;
    if (pistonRenderer && model->PistonModel) pistonRenderer->mesh = model->PistonModel;
    if (pistonRenderer && model->Base2Materials.size() > 1) pistonRenderer->SetSharedMaterial(model->Base2Materials[1]);
}

void SyringeActor::OnLevelStart(const std::shared_ptr<engine::Material>& material) {
    // Cleared first, since UpdateDyeAmount would otherwise go on colouring the dye from the last
    // level's swatch choice.
    _currentLevelColor = {};
    SetSoftBodyCollider(false);
    DyeAmount = 1;
    UpdateDyeAmount();
    glm::vec4 color = MaterialColor(material.get());
    ShowSingleColor(color);
    _currentColor = color;
    _currentMaterial = material;
    if (!_cam) _cam = engine::Camera::Main();
    UpdateScreenBounds();
    // Pieces of their own solvers hand theirs over when the tool first meets them; until then nothing is stepped.
    _fluidSimulation = nullptr;
    // In mode 0 the solver is looked up right away, so that Update can create its textures before
    // the first piece is met.
    if (GameConfig::Instance().Model.ActivePiecesMode == 0) FindSharedSolver();
    ResetData();
}

void SyringeActor::OnPieceFall() {
    _isAutoFillStarted = false;
    IsActive = true;
    SetSoftBodyCollider(true);
}

void SyringeActor::OnLevelEnd() {
    _activeAnim.Kill();
    // Slides the tool to the side at its starting height and depth.
    _activeAnim = engine::Move(GetObject(), {kLevelEndX, _startPosition.y, _startPosition.z}, kLevelEndMoveTime);
}

void SyringeActor::OnStickButton() {
    // The dye goes where the last StoreHit pointed, since the press itself does not aim.
    StartDying();
}

void SyringeActor::OnStickButtonUp() {
    // The position only matters for a tap on a colour, and that test is skipped while an injection
    // keeps the tool from moving.
    OnInputUp({0, 0});
}

void SyringeActor::StartAutoFill() {
    SetSoftBodyCollider(false);
    // Set before AutoFill is called. While it is up, StopDying does nothing and a finished pick
    // leaves IsActive off; an empty tool, OnPieceFall or a reset takes it down.
    _isAutoFillStarted = true;
    if (auto* levels = LevelManager::Instance())
        if (auto* level = levels->Level.TryGet()) level->AutoFill();
}

void SyringeActor::SetSoftBodyCollider(bool enabled) {
    if (auto* collider = SoftBodyCollider.TryGet()) collider->SetEnabled(enabled);
}

void SyringeActor::Haptic(HapticPreset preset) {
    if (auto* haptics = HapticManager::Instance()) haptics->Haptic(preset, false);
}

void SyringeActor::PlayRefillAnimation() {
    auto* body = RefillBounce.TryGet();
    if (!body) return;
    _refillBounce.Kill(true);
    // The punch starts from normal size, so refills in quick succession do not add up their
    // scales.
    body->GetTransform().SetLocalScale(glm::vec3(1));
    _refillBounce = engine::PunchScale(*body, glm::vec3(kRefillPunch), kRefillPunchTime, 6, 0.6f);
}

}  // namespace tincture
