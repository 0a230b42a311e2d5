/*
 * Runs a level from load to what follows it. LoadLevel picks an id, clears away the level before
 * and builds the prefab, and dye events then feed the counters that the reports carry. LevelEnd
 * starts the photograph and the pixel compare, and the CloseLevel routine waits for both, saves
 * progress and opens the results. CheckSyringeAndGoNext then makes an offer or asks for the next
 * level. The flags for ending, results and win screen are the shared state that keeps these steps
 * in order: LevelEnd sets the first, CloseLevel swaps it for the second, and a new load clears the
 * results flag.
 */
#include "game/level/level_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/accuracy/ref_cam_manager.h"
#include "game/accuracy/ss_cam_manager.h"
#include "game/data/game_config.h"
#include "game/data/level_packs.h"
#include "game/data/player_data.h"
#include "game/fluid/fluid_simulation.h"
#include "game/framework/extensions.h"
#include "game/framework/input_manager.h"
#include "game/framework/ui_context.h"
#include "game/level/color_palette.h"
#include "game/level/game_close_provider.h"
#include "game/level/level_colors.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/level_rules.h"
#include "game/presentation/camera_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/tools/dropper_actor.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/syringe_epic_fill_actor.h"
#include "game/ui/new_model_canvas.h"
#include "game/ui/progress_bar.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/stick_button.h"
#include "game/ui/ui_accuracy.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/ui_ingame.h"
#include "game/ui/ui_tutorial.h"
#include "game/ui/win_screen.h"

namespace tincture {
namespace {

// The level id fills the braces, so id 7 gives "Levels/Level7".
constexpr const char* kLevelPath = "Levels/Level{}";
// The least time between the level's end and its closing step, in seconds that ignore the time
// scale.
constexpr float kClosingDelay = 1;
// Seconds that a level's solvers outlive its pieces; see DestroyLevel.
constexpr float kSolverLinger = 1;
constexpr float kEpicLeaveDistance = 2;
constexpr float kEpicLeaveTime = 0.5f;

const char* kSyringePath = "Actors/SyringeActor";
const char* kNoFillSyringePath = "Actors/SyringeNoFillActor";
const char* kAutoSyringePath = "Actors/SyringeAutoActor";
const char* kDropperPath = "Actors/DropperActor";
const char* kEpicFillPath = "Actors/SyringeEpicFillActor";

// May give null, so callers test the result before using the screen.
template <class T>
T* Screen() {
    return UIContext::GetElement<T>();
}

// Gives null after logging when the prefab is missing or carries no T. Inactive children are
// searched too, so a tool that is saved switched off is still found.
template <class T>
T* Tool(const char* path, engine::Object* parent = nullptr) {
    if (!engine::Prefabs::Exists(path)) {
        engine::LogError("LevelManager: there is no tool {}", path);
        return nullptr;
    }
    engine::Object& object = engine::Prefabs::Instantiate(path, parent);
    auto* tool = object.GetComponentInChildren<T>(/*includeInactive=*/true);
    if (!tool) engine::LogError("LevelManager: {} carries no tool", path);
    return tool;
}

}  // namespace

void LevelManager::Awake() {
    SelectedLevelIndex = -1;
    EpicFillActors.clear();
    _rewardedLevelsIDs.clear();
    CreateTools();
    // Both hooks are static and can be called at any moment, so they look the manager up on each
    // call and do nothing, or give null, when there is none.
    GameConfig::LevelLoader = [](int levelId) {
        if (auto* manager = Instance()) manager->LoadLevel(levelId);
    };
    FluidSimulation::PieceDisplayMaterial = [](int index) -> std::shared_ptr<engine::Material> {
        auto* manager = Instance();
        auto* level = manager ? manager->Level.TryGet() : nullptr;
        // The index comes from outside and may not fit the level now in play, so it is checked
        // against the piece list first.
        if (!level || index < 0 || index >= static_cast<int>(level->pieces.size())) return nullptr;
        auto* piece = level->pieces[index].TryGet();
        auto* renderer = piece ? piece->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->SharedMaterial() : nullptr;
    };
}

// The hooks installed in Awake are taken back here, so that no caller keeps using them after the
// scene is gone.
void LevelManager::OnDestroy() {
    GameConfig::LevelLoader = {};
    FluidSimulation::PieceDisplayMaterial = {};
}

// Play mode 0 has two tools, and the dropper starts switched off because the syringe is the active
// one. Other modes have one automatic syringe and leave Dropper empty, which makes ChangeTool
// return at once.
void LevelManager::CreateTools() {
    const auto& config = GameConfig::Instance().Model;
    if (config.PlayMode == 0) {
        Syringe = Tool<SyringeActor>(config.AccuracyMode == 1 ? kNoFillSyringePath : kSyringePath);
        Dropper = Tool<DropperActor>(kDropperPath);
        if (auto* dropper = Dropper.TryGet()) dropper->GetObject().SetActive(false);
    } else {
        Syringe = Tool<SyringeActor>(kAutoSyringePath);
    }
    ActiveDyer = Syringe;
}

void LevelManager::Start() {
    // A resume deletes the data that a pause saved, so whatever is still stored here comes from an
    // earlier run. It is dealt with before the first load starts a new level.
    GameCloseProvider::TrySendLevelClosedData();
    LoadLevel(-1);
}

void LevelManager::Update() {
    // Counts on while the level ends and while results are open; only LoadLevel sets it back to
    // zero.
    _levelTimer += engine::Time::Delta();
    const auto* input = InputManager::CurrentInput();
    if (input && input->KeyPressed("U")) CompareFirstPiece();
}

void LevelManager::CompareFirstPiece() {
    auto* level = Level.TryGet();
    auto* calculator = PixelCalculatorWithJob::Instance();
    // The compare below reads element 0 of all three lists, so each must hold at least one entry.
    if (!level || !calculator || level->pieces.empty() || level->materials.empty() || level->boundaryTex.empty())
        return;
    // The piece's own material shows its dye; the shared one may never have been dyed.
    auto* renderer = level->pieces[0]->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->DrawnMaterial()) return;
    const auto* material = renderer->DrawnMaterial();
    calculator->Compare(material->GetTexture(FluidSimulation::kMainTexture), level->boundaryTex[0],
                        MaterialColor(level->materials[0].get()), material->GetVector(FluidSimulation::kDyeArea));
}

void LevelManager::OnApplicationPause(bool paused) {
    // Behind open results the level is won, counted and saved: leaving the app there is no closed level.
    if (paused && Level && !_isResultsOpen) {
        GameCloseProvider::SaveLevelClosedData(_levelId, GetLevelType(), GetTries(), _levelTimer, EpicFillCount(),
                                               _itemsIDs, _colorsIDs);
    } else {
        // Reached on every resume as well as on a pause without an open level, so saved data lasts
        // only while the app stays in the background.
        GameCloseProvider::DeleteLevelClosedData();
    }
}

// Answers for the current _levelId, so BuildLevel must add a rewarded id to the list before it
// sends the start report.
std::string LevelManager::GetLevelType() const {
    return std::find(_rewardedLevelsIDs.begin(), _rewardedLevelsIDs.end(), _levelId) != _rewardedLevelsIDs.end()
               ? "ads"
               : "normal";
}

// An id without an entry counts as the first try. LevelEnd adds the entry by counting up from 0,
// so the report after the first finished try also says 1.
int LevelManager::GetTries() const {
    const auto& tries = PlayerData::Instance().Model.LevelsTries;
    auto it = tries.find(_levelId);
    return it == tries.end() ? 1 : it->second;
}

// Compares the player's progress number, not a level id. After a finished level CloseLevel has
// already raised that number, so the question is about the level to come.
bool LevelManager::IsNewModelLevelReached() const {
    const auto& levels = GameConfig::Instance().Model.NewModelLevels;
    return std::find(levels.begin(), levels.end(), PlayerData::Instance().Model.CurrentLevel) != levels.end();
}

void LevelManager::LoadLevel(int levelId) {
    // The level's end runs to its closing step first; whatever asks for a level meanwhile would load one
    // twice or score the next.
    if (_isLevelEnding) {
        engine::LogWarning("LevelManager.LoadLevel: level {} refused while the level ends", levelId);
        return;
    }
    // From here the load goes ahead, so the state of the level before is cleared. A refused
    // request returned above and left all of it untouched.
    _isResultsOpen = false;
    _isEpicFillUnlocked = false;
    _levelTimer = 0;
    const int levelNumber = PlayerData::Instance().Model.CurrentLevel;
    // Worked out from the progress number even when an explicit id was passed; that id replaces it
    // further down. If the gallery opens instead, this value stays.
    _levelId = LevelIdFor(GameConfig::Instance().Model.LevelOrder, levelNumber);

    // Only a request for the next level goes through the gallery. OpenGalleryStep may call
    // LoadLevel again with a cell's id; that inner call does the whole load, so this outer one
    // must return and not build a second level.
    if (levelId == -1 && GameConfig::Instance().Model.GalleryMode == 1 && OpenGalleryStep(levelNumber)) return;

    DismissScreensOfLevelBefore();
    DestroyLevel();
    // An explicit id leaves SelectedLevelIndex alone, so a gallery cell chosen just before the
    // call, or the cell being restarted, is still the one marked as completed at the end.
    if (levelId != -1)
        _levelId = levelId;
    else
        SelectedLevelIndex = _levelId;
    BuildLevel(_levelId);
}

// A level loaded over the results or the reveal (by the debug options, or a script) closes them without what their
// own buttons would do: they belong to the level before, and must not end, load or score the one that follows.
void LevelManager::DismissScreensOfLevelBefore() {
    if (auto* results = Screen<UIAccuracy>()) results->Dismiss();
    if (auto* results = Screen<UIAccuracyNoProgress>()) results->Dismiss();
    if (auto* reveal = engine::FindObjectOfType<NewModelCanvas>()) reveal->Dismiss();
    // _isWinScreenOpen still speaks of the level before, because BuildLevel clears it only later.
    // The canvas test skips a win screen that has already been closed.
    if (auto* win = Screen<WinScreen>(); win && _isWinScreenOpen && win->IsCanvasActive()) win->Deactivate();
}

// True when the gallery took over: it opened, or it chose the level (which is then loaded).
bool LevelManager::OpenGalleryStep(int levelNumber) {
    const auto& packs = LevelPacks::Instance().Packs;
    // The first two progress numbers play cells of the first pack directly: 1 gives cell 0, 2
    // gives cell 1, and a number below 1 is raised to cell 0. If the pack is too small, false
    // sends LoadLevel on with the id from the level order.
    if (levelNumber <= 2) {
        const int cell = std::max(levelNumber, 1) - 1;
        if (packs.empty() || static_cast<int>(packs[0].Levels.size()) <= cell) {
            engine::LogError("LevelManager: the first collection has no cell {}; playing by the level order", cell);
            return false;
        }
        // Set before the load, which does not touch it when given an explicit id.
        SelectedLevelIndex = cell;
        LoadLevel(packs[0].Levels[cell].LevelId);
        return true;
    }
    // From progress number 3 on the player chooses in the gallery, so no level is built here and
    // the level's own screens are hidden.
    DestroyLevel();
    if (auto* hud = Screen<UIIngame>()) hud->Deactivate();
    if (auto* swatch = Screen<UIColorSwatch>()) swatch->Deactivate();
    if (auto* gallery = Screen<UIGallery>()) gallery->Activate();
    return true;
}

// Expects the level before to be destroyed already, because Level is simply overwritten here.
// LoadLevel sees to that.
void LevelManager::BuildLevel(int levelId) {
    _isWinScreenOpen = false;
    _hasSettledPiece = false;
    ++_loadCount;
    if (auto* ads = AdManager::Instance()) ads->OnLevelStart();
    EpicFillActors.clear();
    engine::LogInfo("_levelId {}", levelId);

    std::string path = fmt::format(kLevelPath, levelId);
    // An id without a prefab plays the fallback level, but the HUD, the try count and the reports
    // keep the id that was asked for.
    if (!engine::Prefabs::Exists(path)) path = fmt::format(kLevelPath, kFallbackLevelId);
    engine::Object& object = engine::Prefabs::Instantiate(path);
    Level = object.GetComponent<LevelPrefabController>();
    LevelPrefabController& level = *Level;

    if (auto* camera = CameraManager::Instance()) camera->OnGameStart();
    if (auto* palette = Palette.TryGet()) palette->SetData(level.materials);
    level.StartLevel();

    // Null for a level without materials, and the tools are then started with null.
    const auto firstMaterial = level.materials.empty() ? nullptr : level.materials.front();
    // OnEpicFillUnlocked switches the active tool off, so it has to be switched on again for the
    // new level.
    if (auto* dyer = ActiveDyer.TryGet()) dyer->GetObject().SetActive(true);
    if (auto* syringe = Syringe.TryGet()) syringe->OnLevelStart(firstMaterial);
    if (auto* dropper = Dropper.TryGet()) dropper->OnLevelStart(firstMaterial);

    if (auto* swatch = Screen<UIColorSwatch>())
        swatch->OnLevelStart(level.materials, level.ExtraColors, level.NearerColors, level.NearestColors);
    if (auto* hud = Screen<UIIngame>()) hud->OnLevelStart(levelId);
    if (auto* tutorial = Screen<UITutorial>()) tutorial->Activate();
    if (auto* bar = ProgressBar::Instance()) bar->OnLevelStart(-1);
    if (auto* calculator = PixelCalculatorWithJob::Instance()) calculator->Reset();
    if (auto* reference = RefCamManager::Instance()) reference->OnLevelStart();

    _itemsIDs.clear();
    _colorsIDs.clear();
    _piecesCount = level.pieceCount;
    engine::LogInfo("PC: {}", _piecesCount);
    _dyeAmount = 0;
    // The first part's fill time is measured from here, later ones from the fill before.
    _lastFillTime = engine::Time::Now();
    _filledParts = 0;

    // The reward goes to the first level built that is not in the list yet. Building one that is
    // already listed, such as on a restart, leaves the flag set for a later level. This must run
    // before the start report below, which asks GetLevelType.
    if (_isNextLevelRewarded &&
        std::find(_rewardedLevelsIDs.begin(), _rewardedLevelsIDs.end(), levelId) == _rewardedLevelsIDs.end()) {
        _isNextLevelRewarded = false;
        _rewardedLevelsIDs.push_back(levelId);
    }
    if (GameConfig::Instance().Model.StickWithButton == 1)
        if (auto* button = StickButton::Instance()) button->OnLevelStart();
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnLevelStart(PlayerData::Instance().Model.CurrentLevel, levelId, GetLevelType(), GetTries());
}

// Each call adds one entry to both lists, with repeats kept, so entry n of the items belongs to
// entry n of the colours. Cleaned names a and b give "item_a/item_b". The dye count rises on every
// call, the part count only on a piece's first fill.
void LevelManager::OnStartDying(const std::string& pieceName, const std::string& colorHex, bool pieceFirstFill) {
    const std::string piece = StringExtensions::AnalyticsFix(pieceName);
    const std::string color = StringExtensions::AnalyticsFix(colorHex);
    ++_dyeAmount;
    if (pieceFirstFill) ++_filledParts;
    if (!_itemsIDs.empty()) _itemsIDs += "/";
    _itemsIDs += "item_" + piece;
    if (!_colorsIDs.empty()) _colorsIDs += "/";
    _colorsIDs += color;
}

void LevelManager::OnPartFill(const std::string& pieceName, const std::string& color) {
    const double now = engine::Time::Now();
    const int sinceLastFill = static_cast<int>(RoundHalfToEven(now - _lastFillTime));
    _lastFillTime = now;
    std::string trueColor;
    if (auto* level = Level.TryGet(); level && !level->materials.empty()) {
        // The piece's name is read as a number from 1: "3" takes material 2. A name that is no
        // number, has trailing text like "3b", or lies outside the list falls back to material 0.
        std::size_t index = 0;
        try {
            std::size_t used = 0;
            const int n = std::stoi(pieceName, &used);
            // std::stoi stops quietly at the first character that is no digit, so the count of
            // characters read shows whether the whole name was a number.
            if (used == pieceName.size() && n >= 1 && n <= static_cast<int>(level->materials.size())) index = n - 1;
        } catch (const std::exception&) {
        }
        trueColor = StringExtensions::AnalyticsFix(MaterialColorName(level->materials[index].get()));
    }
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->FillPart(_dyeAmount, PlayerData::Instance().Model.CurrentLevel, _levelId, GetLevelType(), GetTries(),
                            _piecesCount, sinceLastFill, "item_" + pieceName, _filledParts,
                            StringExtensions::AnalyticsFix(color), trueColor);
}

bool LevelManager::IsPlayable() const {
    if (!Level || !_hasSettledPiece || _isLevelEnding || _isResultsOpen || _isWinScreenOpen) return false;
    auto* dyer = ActiveDyer.TryGet();
    // The epic fill switches the ordinary tool off, so that tool's state no longer counts once it
    // is unlocked. A level without an active tool is not held back either.
    return !dyer || dyer->IsActive || _isEpicFillUnlocked;
}

void LevelManager::OnPieceFall() {
    // Stays set until the next build, so one landed piece is enough for IsPlayable.
    _hasSettledPiece = true;
    if (auto* syringe = Syringe.TryGet()) syringe->OnPieceFall();
    if (auto* dropper = Dropper.TryGet()) dropper->OnPieceFall();
    if (auto* hud = Screen<UIIngame>()) hud->OnPieceSettled();
}

void LevelManager::OnStickButton() {
    // Once the epic fill is unlocked the button drives all of its tools together and the ordinary
    // one gets nothing. OnStickButtonUp must choose the same way, or a press would be released on
    // a different tool.
    if (_isEpicFillUnlocked) {
        for (auto& tool : EpicFillActors)
            if (auto* epic = tool.TryGet()) epic->StartDying();
        return;
    }
    if (auto* dyer = ActiveDyer.TryGet()) dyer->StartDying();
}

void LevelManager::OnStickButtonUp() {
    if (_isEpicFillUnlocked) {
        for (auto& tool : EpicFillActors)
            if (auto* epic = tool.TryGet()) epic->OnStickButtonUp();
        return;
    }
    if (auto* dyer = ActiveDyer.TryGet()) dyer->OnStickButtonUp();
}

void LevelManager::ChangeTool() {
    auto* syringe = Syringe.TryGet();
    auto* dropper = Dropper.TryGet();
    if (!syringe || !dropper) return;
    auto* swatch = Screen<UIColorSwatch>();
    // Takes the tool's own colour; a tool that has none yet uses the swatch's first colour, or an
    // empty one when that is missing too.
    auto colorOf = [swatch](const SyringeActor& tool) {
        if (!tool.CurrentLevelColor().Colors.empty()) return tool.CurrentLevelColor();
        return swatch && swatch->FirstLevelColor ? *swatch->FirstLevelColor : LevelColor{};
    };
    SyringeActor* oldTool = syringe;
    SyringeActor* newTool = dropper;
    // The syringe is assumed to be in use; if it is switched off, the dropper is the old tool and
    // the two change roles.
    if (!syringe->GetObject().ActiveSelf()) std::swap(oldTool, newTool);
    const LevelColor color = colorOf(*oldTool);
    oldTool->GetObject().SetActive(false);

    newTool->SetColor(color);
    newTool->GetTransform().SetPosition(oldTool->GetTransform().Position());
    newTool->GetObject().SetActive(true);
    ActiveDyer = newTool;

    // The new tool gets a press and a release at its own input position. The last position is set
    // to that same point and the timers to zero first, so nothing from its earlier use carries
    // over.
    const glm::vec3 point = newTool->GetInputWorldPosition();
    newTool->_lastInputPosition = point;
    newTool->_inputPieceTimer = 0;
    newTool->_inputTimer = 0;
    newTool->OnInput({point.x, point.y});
    newTool->OnInputUp({0, 0});
    newTool->UpdateDyeAmount();
}

void LevelManager::OnEpicFillUnlocked() {
    auto* level = Level.TryGet();
    if (!level) return;
    if (auto* swatch = Screen<UIColorSwatch>()) swatch->Deactivate();
    if (auto* dyer = ActiveDyer.TryGet()) dyer->GetObject().SetActive(false);

    engine::LogInfo("LevelManager.OnEpicFillUnlocked.Begin");
    // A report still waiting from an earlier call is dropped, so only one runs at a time.
    StopRoutine(_hintRoutine);
    _hintRoutine = StartRoutine(*this, SendHintUsedEvent());
    engine::LogInfo("LevelManager.OnEpicFillUnlocked: the hint report was started");
    if (auto* button = StickButton::Instance()) button->OnEpicFillUnlocked();
    EpicFillActors.clear();
    _isEpicFillUnlocked = true;

    engine::LogInfo("LevelManager.BeforeSyringeInstantiate");
    for (std::size_t k = 0; k < level->pieces.size(); ++k) {
        // The tools are made children of the level's object, so DestroyLevel removes them together
        // with it.
        auto* epic = Tool<SyringeEpicFillActor>(kEpicFillPath, &level->GetObject());
        // Every round uses the same prefab, so a failure would only repeat for the remaining
        // pieces.
        if (!epic) break;
        auto* collider = level->pieces[k]->GetComponent<engine::MeshCollider>();
        // Pieces beyond the material list share the last material: with 5 pieces and 3 materials,
        // pieces 2, 3 and 4 all take material 2.
        const auto material =
            level->materials.empty() ? nullptr : level->materials[std::min(k, level->materials.size() - 1)];
        if (collider) epic->FindPosition(*collider, material);
        EpicFillActors.emplace_back(epic);
    }
    engine::LogInfo("LevelManager.AfterSyringeInstantiate");

    // Rotation indices follow the fan key of each tool's position, not the piece order. The sort
    // is stable, so tools with equal keys keep their piece order.
    std::vector<std::pair<float, SyringeEpicFillActor*>> fan;
    for (auto& tool : EpicFillActors)
        if (auto* epic = tool.TryGet()) fan.emplace_back(EpicFanKey(epic->GetTransform().Position()), epic);
    std::stable_sort(fan.begin(), fan.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < fan.size(); ++i) fan[i].second->SetRotationIndex(static_cast<int>(i));
    // Every piece's solver steps each frame from now on: stepped as one, four cost little more than one.
    std::vector<FluidSimulation*> solvers;
    for (const auto& [key, epic] : fan) solvers.push_back(epic->CurrentFluidSimulation());
    FluidSimulation::StepTogether(solvers);
    engine::LogInfo("LevelManager.OnEpicFillUnlocked.End");
}

// The hint is measured as the model stands when it is taken, before the epic-fill tools paint anything.
engine::Routine LevelManager::SendHintUsedEvent() {
    auto* screen = Screen<UIAccuracy>();
    auto accuracy = [screen] { return screen ? screen->Accuracy() : 0.0f; };
    engine::LogInfo("LevelManager.SendHintUsedEvent.Begin: Accuracy: [{}]", accuracy());
    auto* calculator = PixelCalculatorWithJob::Instance();
    auto* camera = SSCamManager::Instance();
    // Old counts are cleared before the shot and the compare that produce the new ones.
    if (calculator) calculator->Reset();
    if (camera) camera->TakePieceShot(false);
    if (calculator) calculator->CalculatePieces();
    engine::LogInfo("LevelManager.SendHintUsedEvent.Step 1. Time: [{}], FrameCount: [{}], Accuracy: [{}]",
                    engine::Time::Now(), engine::Time::FrameCount(), accuracy());
    // The managers are looked up again on every check, because one may be destroyed while the
    // routine sleeps; a missing one counts as finished.
    co_await engine::WaitWhile([] {
        auto* shots = SSCamManager::Instance();
        auto* pixels = PixelCalculatorWithJob::Instance();
        return (shots && shots->IsMakingPieceShot()) || (pixels && pixels->IsComparingPieces());
    });
    engine::LogInfo("LevelManager.SendHintUsedEvent.Step 2. Time: [{}], FrameCount: [{}], Accuracy: [{}]",
                    engine::Time::Now(), engine::Time::FrameCount(), accuracy());
    // Fetched again because the screen may have changed during the wait.
    screen = Screen<UIAccuracy>();
    if (screen) screen->UpdateAccuracy();
    engine::LogInfo("LevelManager.SendHintUsedEvent.Step 3. Accuracy: [{}]", accuracy());
    const int rounded = IntegerExtensions::Round10(static_cast<int>(RoundHalfToEven(accuracy())), /*toLess=*/true);
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnHintUsed(PlayerData::Instance().Model.CurrentLevel, _levelId, GetLevelType(), GetTries(),
                              _levelTimer, rounded, "epic_fill");
    engine::LogInfo("LevelManager.SendHintUsedEvent.Step 4");
    // A level that ended meanwhile has taken the counts over for its score.
    if (auto* pixels = PixelCalculatorWithJob::Instance(); pixels && !_isLevelEnding && !_isResultsOpen)
        pixels->Reset();
    engine::LogInfo("LevelManager.SendHintUsedEvent.End");
}

void LevelManager::ActivateWinScreen() {
    // The win screen opens once for each level built, and not when the level is already ending or
    // showing its results.
    if (_isWinScreenOpen || _isLevelEnding || _isResultsOpen || !Level) return;
    _isWinScreenOpen = true;
    if (auto* win = Screen<WinScreen>()) win->Activate();
    if (auto* hud = Screen<UIIngame>()) hud->Deactivate();
    if (auto* camera = CameraManager::Instance()) camera->OnGameEnd();
    for (auto& tool : EpicFillActors)
        if (auto* epic = tool.TryGet()) {
            auto& transform = epic->GetTransform();
            // Each tool leaves along its own up axis, so tools turned in different directions move
            // apart. The axis is normalized so that the distance does not depend on its length.
            const glm::vec3 away = transform.Position() + kEpicLeaveDistance * glm::normalize(transform.Up());
            engine::Move(epic->GetObject(), away, kEpicLeaveTime);
        }
}

void LevelManager::LevelEnd() {
    if (_isLevelEnding || _isResultsOpen || !Level) return;
    // Set before anything else is called, so a second end, a restart or a load request made from
    // the calls below is refused.
    _isLevelEnding = true;
    auto& player = PlayerData::Instance().Model;
    // Counted before the closing step, so the success report already includes this try.
    ++player.LevelsTries[_levelId];
    if (auto* dyer = ActiveDyer.TryGet()) dyer->OnLevelEnd();
    // Kept for the routine, which raises CurrentLevel before it sends its report.
    const int levelNumber = player.CurrentLevel;
    if (auto* camera = SSCamManager::Instance()) camera->TakePieceShot(true);
    if (auto* reference = RefCamManager::Instance()) reference->OnLevelEnd();
    if (auto* calculator = PixelCalculatorWithJob::Instance()) calculator->CalculatePieces();
    StopRoutine(_closingRoutine);
    _closingRoutine = StartRoutine(*this, CloseLevel(levelNumber));
}

// The score is read from the pixel counts, so a slow device must not close the level before they are in:
// the closing step waits for its second and for the compare and photograph, whichever ends later.
engine::Routine LevelManager::CloseLevel(int levelNumber) {
    co_await engine::UnscaledSeconds(kClosingDelay);
    co_await engine::WaitWhile([] {
        auto* shots = SSCamManager::Instance();
        auto* pixels = PixelCalculatorWithJob::Instance();
        return (shots && shots->IsMakingPieceShot()) || (pixels && pixels->IsComparingPieces());
    });

    auto& player = PlayerData::Instance().Model;
    // From here CurrentLevel names the next level: after playing number 4 it is 5, while
    // levelNumber is still 4 for the report below.
    ++player.CurrentLevel;
    auto& completed = player.CompletedGalleryLevels;
    // A level played again is not listed twice.
    if (std::find(completed.begin(), completed.end(), SelectedLevelIndex) == completed.end())
        completed.push_back(SelectedLevelIndex);
    // Progress is saved before any screen opens, so leaving the app at the results does not lose
    // the level.
    PlayerData::SaveData();
    GameCloseProvider::DeleteLevelClosedData();
    if (auto* win = Screen<WinScreen>()) win->Deactivate();
    // The flags change over before the next step, because CheckSyringeAndGoNext and LoadLevel both
    // refuse to work while the level is ending.
    _isLevelEnding = false;
    _isResultsOpen = true;

    const auto& config = GameConfig::Instance().Model;
    // Without an accuracy mode there is no results screen to wait for, so the next step is taken
    // at once.
    if (config.AccuracyMode <= 0) {
        CheckSyringeAndGoNext();
        co_return;
    }
    float accuracy = 0;
    if (config.AccuracyWithoutProgress == 1) {
        if (auto* screen = Screen<UIAccuracyNoProgress>()) {
            screen->Activate();
            accuracy = screen->Accuracy();
        }
    } else if (auto* screen = Screen<UIAccuracy>()) {
        screen->Activate();
        accuracy = screen->Accuracy();
    }
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnLevelSuccess(levelNumber, _levelId, GetLevelType(), GetTries(), _levelTimer,
                                  static_cast<int>(RoundHalfToEven(accuracy)), EpicFillCount(), _itemsIDs, _colorsIDs);
}

void LevelManager::CheckSyringeAndGoNext() {
    if (_isLevelEnding) return;
    DestroyLevel();
    // An offer that came due with no rewarded video loaded is remembered and tried again after
    // each following level until one is ready.
    if (IsNewModelLevelReached() || _isNewOfferMissed) {
        if (RewardedAds::IsRewardedLoaded()) {
            _isNewOfferMissed = false;
            // This path returns without loading a level, so whoever handles the event has to ask
            // for the next one.
            OnNewModelLevelReached.Raise();
            return;
        }
        _isNewOfferMissed = true;
    }
    if (auto* ads = AdManager::Instance()) ads->OnLevelEnd();
    LoadLevel(-1);
}

void LevelManager::DestroyLevel() {
    auto* level = Level.TryGet();
    // Makes a second call harmless. That happens in normal play: CheckSyringeAndGoNext destroys
    // the level, then LoadLevel calls this again.
    if (!level) return;
    // The solvers go a second later than the pieces: a tool may still be stepping one in this frame.
    for (auto* fluid : level->GetObject().GetComponentsInChildren<FluidSimulation>()) {
        engine::Object& object = fluid->GetObject();
        // Detached first, since destroying the level's object would otherwise take the solver with
        // it in this frame.
        object.SetParent(nullptr);
        // The delayed call holds a checked reference, so a solver object that is gone before the
        // time is up is skipped.
        engine::DelayedCall(*this, kSolverLinger, [ref = engine::Ref<engine::Object>(object)] {
            if (auto* gone = ref.TryGet()) engine::Object::Destroy(*gone);
        });
    }
    engine::Object::Destroy(level->GetObject());
    // Cleared at once, so IsPlayable, LevelEnd and the display hook see no level from this point.
    Level = nullptr;
}

void LevelManager::LevelRestart() {
    if (_isLevelEnding || _isResultsOpen) return;
    GameCloseProvider::DeleteLevelClosedData();
    // The report has to go out before LoadLevel, which resets the timer, the try's epic-fill tools
    // and both lists.
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnLevelRestarted(PlayerData::Instance().Model.CurrentLevel, _levelId, GetLevelType(), GetTries(),
                                    _levelTimer, 0, EpicFillCount(), _itemsIDs, _colorsIDs);
    // Passing the id explicitly keeps the gallery from opening and leaves the selected cell as it
    // is.
    LoadLevel(_levelId);
}

// Reports the try and forgets the selection, but leaves the level itself standing; a later load or
// DestroyLevel removes it.
void LevelManager::LevelQuit() {
    if (_isLevelEnding || _isResultsOpen) return;
    GameCloseProvider::DeleteLevelClosedData();
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnLevelQuit(PlayerData::Instance().Model.CurrentLevel, _levelId, GetLevelType(), GetTries(),
                               _levelTimer, 0, EpicFillCount(), _itemsIDs, _colorsIDs);
    SelectedLevelIndex = -1;
}

void LevelManager::AutoFill() {
    if (auto* level = Level.TryGet()) level->AutoFill();
}

}  // namespace tincture
