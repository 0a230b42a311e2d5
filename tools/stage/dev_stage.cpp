/*
 * Builds the room that the development scenes play in and gives them a button strip, level
 * helpers, log watches and pointer reading. BuildRoom loads the stored data first, then creates
 * the table, camera, light and service objects, and a scene adds its own content afterwards.
 * ControlStrip turns taps into logged calls of the scene's functions. The watches poll from Update
 * and remember what they saw, so that a lasting state gives one line rather than one per check.
 * Pointer's Held, Down and Up share the state kept by Claim, which withholds a press that begins
 * over a control.
 */
#include "tools/stage/dev_stage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/light.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"
#include "game/accuracy/layers.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/fluid/fluid_simulation.h"
#include "game/framework/input_manager.h"
#include "game/level/level_colors.h"
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/startup/world_meshes.h"
#include "tools/routines/routine_host.h"

namespace tincture::stage {
namespace {

using namespace engine::ui;

constexpr glm::vec4 kTableNear{0.86f, 0.88f, 1.0f, 1};
constexpr glm::vec4 kTableFar{0.94f, 0.88f, 1.0f, 1};
constexpr float kTableHalfWidth = 4, kTableNearZ = -4, kTableFarZ = 5;
constexpr glm::vec3 kSunDirection{0.35f, -0.8f, -0.5f};
constexpr float kSunIntensity = 0.62f;

constexpr int kStripOrder = 50;
constexpr int kButtonsPerRow = 3;
// Rows stand at 250, 390, 530 and so on; a step of 140 with a height of 120 leaves 20 between
// them.
constexpr float kTitleY = 120, kFirstRowY = 250, kRowStep = 140, kRowWidth = 1080, kRowHeight = 120;
constexpr float kButtonHeight = 110, kButtonFont = 42, kButtonSpacing = 24;
constexpr float kColorsY = 170, kColorSize = 104, kColorSpacing = 30;

// The middle of a byte's range of 0 to 255: a texel counts as dyed from 128 up.
constexpr float kHalfDye = 128;
constexpr float kWatchInterval = 0.5f;
constexpr float kReportedShare = 0.01f;
constexpr float kRestHeight = 0.05f, kRestSpeed = 0.08f, kFallWatchInterval = 0.25f;

}  // namespace

engine::Camera& BuildRoom(const RoomOptions& options) {
    GameConfig::LoadData();
    PlayerData::LoadData();

    engine::Object& table = engine::Object::Create("Floor");
    table.SetLayer(Layers::Floor);
    auto mesh = TableMesh(-kTableHalfWidth, kTableHalfWidth, kTableNearZ, kTableFarZ, kTableNear, kTableFar);
    table.AddComponent<engine::MeshRenderer>(mesh, engine::MatteMaterial(glm::vec4(1))).castsShadows = false;

    engine::Object& eye = engine::Object::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition(options.cameraPosition);
    eye.GetTransform().SetEulerAngles(options.cameraRotation);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = options.fieldOfView;
    // The background has the colour of the table's far edge, so that the two blend.
    camera.backgroundColor = kTableFar;
    // All layers but Ref, which stays out of this camera's picture.
    camera.cullingMask = ~Layers::Mask(Layers::Ref);

    engine::Object& sun = engine::Object::Create("Directional Light");
    sun.GetTransform().LookAt(kSunDirection);
    sun.AddComponent<engine::Light>().settings.intensity = kSunIntensity;

    engine::Layers::SetName(Layers::Piece, "Piece");
    engine::Layers::SetName(Layers::Color, "Color");
    engine::Object::Create("InputManager").AddComponent<DefaultInputManager>();
    engine::Object::Create("HapticManager").AddComponent<HapticManager>();
    engine::Object::Create("AdManager").AddComponent<AdManager>();
    engine::Object::Create("RoutineHost").AddComponent<RoutineHost>();
    return camera;
}

// ---- the strip ----

ControlStrip& AddControlStrip(const std::string& title) {
    engine::Object& root = engine::Object::Create("DevControls");
    root.AddComponent<Canvas>().SetSortOrder(kStripOrder);
    root.AddComponent<GraphicRaycaster>();
    auto& strip = root.AddComponent<ControlStrip>();
    Title(root, "SceneTitle", {.text = title, .at = Centre(kTitleY), .size = 64});
    engine::Object& rows = MakeControl(root, "Rows", {}, {0, 0});
    // Anchors from corner to corner with zero offsets stretch Rows over the whole strip, in place
    // of the zero size it was made with.
    rows.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1}).SetOffsets({0, 0}, {0, 0});
    strip.Rows = &rows;
    return strip;
}

// The row is found by counting the buttons in all rows, so nothing but Add should put children
// under Rows. A count that divides by three means that the last row is full or that there is none
// yet. The fourth button finds a count of 3, so it opens a second row at 250 + 140 * 1 = 390; the
// fifth finds 4 and joins that row.
Button& ControlStrip::Add(const std::string& operation, std::function<void()> action) {
    engine::Object& rows = *Rows;
    int count = 0;
    for (int i = 0; i < rows.ChildCount(); ++i) count += rows.Child(i)->ChildCount();
    engine::Object* row = count % kButtonsPerRow == 0 ? nullptr : rows.Child(rows.ChildCount() - 1);
    if (!row) {
        const float y = kFirstRowY + kRowStep * static_cast<float>(rows.ChildCount());
        row = &MakeControl(rows, "Row", Centre(y), {kRowWidth, kRowHeight});
        row->AddComponent<HorizontalLayout>().SetAlignment(ChildAlignment::Center).SetSpacing(kButtonSpacing);
    }
    auto& button = PillButton(
        *row, operation, {.text = operation, .tone = Tone::Primary, .height = kButtonHeight, .fontSize = kButtonFont});
    button.OnTap(*this, [operation, action = std::move(action)] {
        // Logged before the action runs, so that the tap stands ahead of whatever the action
        // itself writes.
        engine::LogInfo("DevControls: {}", operation);
        action();
    });
    return button;
}

void ControlStrip::AddColors(const std::vector<std::shared_ptr<engine::Material>>& materials,
                             std::function<void(const LevelColor&)> pick) {
    // A second call replaces the bar instead of adding another beside it.
    ClearColors();
    engine::Object& root = GetObject();
    auto& bar = Card(root, "Colors", {.at = Bottom(kColorsY), .size = {kRowWidth, kColorSize + 60}, .radius = 80});
    Colors = &bar.GetObject();
    bar.GetObject().AddComponent<HorizontalLayout>().SetAlignment(ChildAlignment::Center).SetSpacing(kColorSpacing);
    // Null materials are skipped and repeats dropped by pointer, keeping the order of first
    // appearance: A, B, A, null gives the two swatches Color1 and Color2. Two equal materials in
    // separate objects still give two swatches.
    std::vector<std::shared_ptr<engine::Material>> distinct;
    for (const auto& material : materials)
        if (material && std::find(distinct.begin(), distinct.end(), material) == distinct.end())
            distinct.push_back(material);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        // The tap handler holds this pointer, so the choice outlives the loop and each tap on a
        // swatch passes the same LevelColor to pick.
        auto choice = std::make_shared<LevelColor>();
        auto data = std::make_shared<ColorData>();
        data->MaterialToCopyFrom = distinct[i];
        data->CopyFromMaterial();
        choice->Colors.push_back(data);
        auto& swatch =
            Swatch(bar.GetObject(), fmt::format("Color{}", i + 1), {.color = data->Main, .size = kColorSize});
        swatch.OnTap(*this, [pick, choice] { pick(*choice); });
    }
}

void ControlStrip::ClearColors() {
    // The bar may be absent or already gone, so clearing twice does no harm.
    if (auto* colors = Colors.TryGet()) engine::Object::Destroy(*colors);
    Colors = nullptr;
}

// ---- levels ----

engine::Object* InstantiateLevel(int levelId, engine::Object* parent) {
    const std::string path = fmt::format("Levels/Level{}", levelId);
    // Checked before instantiating, so that an unknown id ends in an error line and nullptr, which
    // the caller must handle.
    if (!engine::Prefabs::Exists(path)) {
        engine::LogError("There is no level {} to build ({})", levelId, path);
        return nullptr;
    }
    return &engine::Prefabs::Instantiate(path, parent);
}

engine::Object* SolverOf(engine::Object& levelRoot) {
    auto* solver = levelRoot.GetComponentInChildren<engine::SoftBodySolver>(true);
    return solver ? &solver->GetObject() : nullptr;
}

void MakePiecesTouchable(engine::Object& solver) {
    for (int i = 0; i < solver.ChildCount(); ++i) {
        engine::Object& piece = *solver.Child(i);
        piece.SetTag(kPieceTag);
        piece.SetLayer(kPieceLayer);
        auto* body = piece.GetComponent<engine::SoftBody>();
        // A collider that is already there is kept, so a second call adds no duplicate. A child
        // without a soft body is tagged too and gets a collider with no mesh.
        if (!piece.GetComponent<engine::MeshCollider>())
            piece.AddComponent<engine::MeshCollider>(body ? body->Mesh() : nullptr);
    }
}

// InstantiateToolAs calls this before it destroys the original component, while the fields can
// still be read. Fields not listed here keep the values that the new tool has by itself, so a new
// shared part needs a line here.
void CopyToolParts(const SyringeActor& from, SyringeActor& to) {
    to.baseModels = from.baseModels;
    to.base2Models = from.base2Models;
    to.RayTarget = from.RayTarget;
    to.Syringe = from.Syringe;
    to.DyeMesh = from.DyeMesh;
    to.PistonMesh = from.PistonMesh;
    to.StickParticle = from.StickParticle;
    to.SoftBodyCollider = from.SoftBodyCollider;
    to.ProgressBar = from.ProgressBar;
    to.ProgressBarFill = from.ProgressBarFill;
    to.StickAnimCurve = from.StickAnimCurve;
    to.PullAnimCurve = from.PullAnimCurve;
    to.RefillBounce = from.RefillBounce;
    to.StickMoment = from.StickMoment;
}

// ---- checks ----

float DyeShare(FluidSimulation& fluid) {
    if (!fluid.IsCreatedTextures || !fluid.DyeSlab.Read) return 0;
    // Its own dye, also where it lies in a group's target.
    std::vector<uint8_t> pixels(std::size_t(fluid.DyeArea.width) * fluid.DyeArea.height * 4);
    // An area without texels would otherwise lead to a division of zero by zero at the end.
    if (pixels.empty()) return 0;
    engine::ReadPixels(*fluid.DyeSlab.Read, fluid.DyeArea, pixels);
    std::size_t dyed = 0;
    // Four bytes make a texel and the fourth holds the amount of dye. In a 64 by 64 area, 1024
    // texels at 128 or more out of 4096 give 0.25.
    for (std::size_t i = 3; i < pixels.size(); i += 4) dyed += pixels[i] >= kHalfDye;
    return static_cast<float>(dyed) / static_cast<float>(pixels.size() / 4);
}

void DyeWatch::Update() {
    _timer += engine::Time::Delta();
    if (_timer < kWatchInterval) return;
    // Restarts from zero and drops the overrun, so checks are at least the interval apart, not
    // exactly.
    _timer = 0;
    for (auto* fluid : engine::FindObjectsOfType<FluidSimulation>()) {
        bool seen = std::any_of(_reported.begin(), _reported.end(), [&](auto& r) { return r.TryGet() == fluid; });
        // Skipped before DyeShare, so that a solver already reported costs no more pixel reads.
        if (seen) continue;
        const float share = DyeShare(*fluid);
        // Not remembered as reported, so a solver below one percent is measured again at the next
        // check.
        if (share < kReportedShare) continue;
        engine::LogInfo("DyeWatch: {} holds dye over {:.0f}% of its square", fluid->Name(), share * 100);
        _reported.emplace_back(fluid);
    }
}

void FallWatch::Update() {
    _timer += engine::Time::Delta();
    if (_timer < kFallWatchInterval) return;
    _timer = 0;
    auto bodies = engine::FindObjectsOfType<engine::SoftBody>();
    int resting = 0, simulated = 0;
    for (auto* body : bodies) {
        // Bodies that are not simulating neither count as resting nor hold the line back.
        if (!body->Simulating()) continue;
        ++simulated;
        // The fastest particle decides, so a piece that still wobbles in one place is not at rest.
        // Its lowest point must be near the table as well, or a piece that hangs still in the air
        // would count.
        float fastest = 0;
        for (glm::vec3 v : body->ParticleVelocities()) fastest = std::max(fastest, glm::length(v));
        resting += body->ParticleBounds().min.y < kRestHeight && fastest < kRestSpeed;
    }
    // With no simulated body this is false rather than true of an empty set. That also rearms the
    // watch, so pieces that appear later and come to rest are reported.
    const bool all = simulated > 0 && resting == simulated;
    // Only the change to rest is written. With three pieces, 2 of 3 clears _resting, the next 3 of
    // 3 writes the line, and further checks at 3 of 3 stay silent.
    if (all && !_resting) engine::LogInfo("FallWatch: every piece rests on the table ({} of {})", resting, simulated);
    _resting = all;
}

// Writes on the step from false to true, and an empty condition counts as false. For true, true,
// false, true the line comes at the fourth frame alone: the first has no earlier state to compare
// with and the second is no change.
void StateWatch::Update() {
    const bool held = Condition && Condition();
    if (_seen && held && !_held) engine::LogInfo("StateWatch: {}", Line);
    _seen = true;
    _held = held;
}

StateWatch& AddStateWatch(const std::string& line, std::function<bool()> condition) {
    auto& watch = engine::Object::Create("StateWatch").AddComponent<StateWatch>();
    watch.Line = line;
    watch.Condition = std::move(condition);
    return watch;
}

// ---- the pointer ----

namespace {

struct PointerState {
    // No real frame has this number, so the first call is taken as a new frame.
    std::int64_t frame = -1;
    bool claimed = false;  // the press began over a control
    // The release was seen in this frame; the claim itself lasts until the next update.
    bool endsClaim = false;
};

// Advances the claim once per frame, on the first question asked in it; later ones get the same
// answer. Without the frame test, a second call in the release frame would clear the claim and Up
// would report the end of a press that belonged to a control. The state moves only in frames where
// Held, Down or Up is called, so a scene should ask every frame.
PointerState& Claim() {
    static PointerState state;
    const auto* input = InputManager::CurrentInput();
    if (!input || state.frame == engine::Time::FrameCount()) return state;
    state.frame = engine::Time::FrameCount();
    // Cleared before the new press is looked at, so that a press right after a release is judged
    // afresh. Pressed over a button in frame 10 and released in 14, the claim still hides Up in 14
    // and falls in 15.
    if (state.endsClaim) state.claimed = state.endsClaim = false;
    if (input->MouseButtonDown() && InputManager::IsPointerOverControl && InputManager::IsPointerOverControl(0))
        state.claimed = true;
    if (state.claimed && input->MouseButtonUp()) state.endsClaim = true;
    return state;
}

}  // namespace

bool Pointer::Held() {
    const auto* input = InputManager::CurrentInput();
    // Claim comes before the button test, so that it is brought up to date even while no button is
    // down.
    return input && !Claim().claimed && input->MouseButton();
}
bool Pointer::Down() {
    const auto* input = InputManager::CurrentInput();
    return input && !Claim().claimed && input->MouseButtonDown();
}
bool Pointer::Up() {
    const auto* input = InputManager::CurrentInput();
    return input && !Claim().claimed && input->MouseButtonUp();
}
glm::vec2 Pointer::Position() {
    const auto* input = InputManager::CurrentInput();
    // The position ignores the claim, and without input it is the origin, so ask Held or Down
    // before acting on it.
    return input ? input->PointerPosition() : glm::vec2(0);
}

engine::Ray PointerRay(const engine::Camera& camera) {
    // At least one pixel each way, so that an empty screen does not divide by zero.
    const glm::vec2 size = glm::max(glm::vec2(engine::ScreenSize()), glm::vec2(1));
    const glm::vec2 p = Pointer::Position();
    // The height is turned over: on a 1080 by 1920 screen the pointer at (270, 480) becomes (0.25,
    // 0.75).
    return camera.ViewportPointToRay({p.x / size.x, 1 - p.y / size.y});
}

}  // namespace tincture::stage
