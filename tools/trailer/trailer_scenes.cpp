// The trailer scenes' content: what a scene's author would place and set.
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/level/color_palette.h"
#include "game/level/level_prefab.h"
#include "game/level/level_prefab_controller.h"
#include "game/startup/palette_prefab.h"
#include "game/tools/syringe_actor.h"
#include "tools/stage/dev_models.h"
#include "tools/stage/dev_stage.h"
#include "tools/stage/development_scenes.h"
#include "tools/trailer/all_pieces_scene_manager.h"
#include "tools/trailer/hand_controller.h"
#include "tools/trailer/marketing_3d_manager.h"
#include "tools/trailer/marketing_syringe.h"

namespace tincture {
namespace {

// Placed by BuildTrailerScene in this order, skipping an id whose level can't be instantiated. If
// 44 failed, 53 would sit at index 1 of the manager's Levels instead of 2.
constexpr int kTrailerLevels[] = {25, 44, 53};
constexpr int kFallingLevel = 44;
constexpr int kAllPiecesLevel = 44;
constexpr int kHandLevel = 25;
// Enough solvers and materials for the largest level.
constexpr int kMaxPieces = 12;
// Where the hand holds our syringe: round the barrel, the thumb on the plunger.
constexpr glm::vec3 kHandOnTool{0.07f, 0.2f, 0.0f};
constexpr glm::vec3 kHandTilt{56, 0, -25};
constexpr float kHandScale = 1.8f;
// How far the trailer camera has to move from its start before a script sees it sway.
constexpr float kSwaySeen = 0.02f;

// A level root with its pieces resting on the table as soft bodies.
engine::Object* PlaceLevelOnTable(int levelId) {
    // Null when the level can't be instantiated, so callers have to test the result. A root
    // without a solver comes back as it was, with no piece moved or made touchable.
    engine::Object* root = stage::InstantiateLevel(levelId);
    engine::Object* solver = root ? stage::SolverOf(*root) : nullptr;
    if (!solver) return root;
    for (int i = 0; i < solver->ChildCount(); ++i) {
        engine::Object& piece = *solver->Child(i);
        // Overwrites the whole local position, so an x or z offset a piece had under the solver is
        // dropped too. The particle reset comes after the move so that it works from the new
        // place.
        piece.GetTransform().SetLocalPosition({0, -stage::kSolverHeight, 0});
        if (auto* body = piece.GetComponent<engine::SoftBody>()) body->ResetParticles();
    }
    stage::MakePiecesTouchable(*solver);
    return root;
}

// Null when the root is null, has no LevelPrefabController or lists no materials.
// BuildTrailerScene passes its chosen level in unchecked and relies on this.
std::shared_ptr<engine::Material> FirstMaterial(engine::Object* root) {
    auto* level = root ? root->GetComponent<LevelPrefabController>() : nullptr;
    return level && !level->materials.empty() ? level->materials.front() : nullptr;
}

// Per-piece solvers and display materials, each solver showing its own.
void GivePieceLists(AllPiecesBuild& build) {
    // Adds one entry to each list per pass, so fluidSimulations[i] and pieceMaterials[i] belong
    // together, and the solver's object is named after the same index, "0" to "11".
    for (int i = 0; i < kMaxPieces; ++i) {
        engine::Object& object = engine::Prefabs::Instantiate(kFluidSimulationPrefab, &build.GetObject());
        object.SetName(std::to_string(i));
        auto* fluid = object.GetComponent<FluidSimulation>();
        // Made anew on each pass. The solver and the list get the same one, so what the solver
        // displays is what pieceMaterials holds at that index.
        auto material = MakePieceDisplayMaterial();
        fluid->DisplayMaterial = material;
        build.fluidSimulations.emplace_back(fluid);
        build.pieceMaterials.push_back(material);
    }
}

// The strip of an all-pieces build; a generated level's tool may inject at once.
stage::ControlStrip& AllPiecesStrip(const std::string& title, AllPiecesBuild& build, bool* fallThemAll) {
    auto& strip = stage::AddControlStrip(title);
    // The buttons keep a reference to the build, which must outlive the strip. The tool is looked
    // up after GenerateLevel, and a level that leaves no tool just skips the call.
    strip.Add("GenerateLevel", [&build] {
        build.GenerateLevel();
        if (auto* tool = build.Syringe.TryGet()) tool->OnPieceFall();
    });
    strip.Add("Clear", [&build] { build.Clear(); });
    // The pointer is to a flag inside the manager, which each press flips. A scene passing null
    // gets no such button.
    if (fallThemAll) strip.Add("FallThemAll", [fallThemAll] { *fallThemAll = !*fallThemAll; });
    engine::Ref<AllPiecesBuild> watched(&build);
    stage::AddStateWatch("the level is generated with its pieces", [watched] {
        auto* built = watched.TryGet();
        return built && built->level;
    });
    return strip;
}

}  // namespace

void BuildTrailerScene() {
    engine::Camera& camera = stage::BuildRoom();
    auto& sway = camera.GetObject().AddComponent<Marketing3DCam>();
    sway.Offset = {0.12f, 0.25f, 0};
    sway.OffsetRotation = {-0.4f, 0.5f, 0};
    sway.MAX = 0.45f;
    engine::Ref<Marketing3DCam> swaying(&sway);
    stage::AddStateWatch("Marketing3DCam sways with the tool", [swaying] {
        auto* cam = swaying.TryGet();
        return cam && glm::distance(cam->GetTransform().Position(), cam->InitPos) > kSwaySeen;
    });

    engine::Object& object = engine::Object::Create("Marketing3DManager");
    auto& manager = object.AddComponent<Marketing3DManager>();
    // Levels has to be filled before ChosenLevel is asked below. Each root starts switched off.
    for (int id : kTrailerLevels)
        if (engine::Object* root = PlaceLevelOnTable(id)) {
            root->SetActive(false);
            manager.Levels.emplace_back(*root);
        }
    auto* chosen = manager.ChosenLevel();
    auto first = FirstMaterial(chosen);
    // The manager keeps this function and calls it after the builder has returned, so the material
    // is captured by value. With no material the tool skips OnLevelStart but still gets
    // OnPieceFall, which lets it inject without waiting for a piece.
    manager.Syringe = [first]() -> SyringeActor& {
        auto& tool = stage::InstantiateToolAs<Syringe3DMarketingActor>();
        if (first) tool.OnLevelStart(first);
        tool.OnPieceFall();
        return tool;
    };

    engine::Object& holder = engine::Object::Create("MarketingHand");
    stage::HandModel(&holder, false);
    auto& hand = holder.AddComponent<MarketingHand>();
    // The grip offset is turned by the same tilt as the hand, so changing kHandTilt moves the hand
    // round the tool instead of off it. The offset keeps its length, about 0.21, at any tilt.
    hand.LocalPosition = engine::Transform::QuatFromEuler(kHandTilt) * kHandOnTool;
    hand.LocalRotation = kHandTilt;
    engine::Object::Create("DyeWatch").AddComponent<stage::DyeWatch>();

    auto& strip = stage::AddControlStrip("trailer");
    strip.Add("BindToHand", [&hand] { hand.BindToHand(); });
    strip.Add("ActivateLevel", [&manager] {
        // The old root is switched off before LEVELID goes up; afterwards ChosenLevel would no
        // longer give the level being left.
        if (auto* root = manager.ChosenLevel()) root->SetActive(false);
        ++manager.LEVELID;
        manager.ActivateLevel();
    });
    // The colour buttons come from the level chosen while building and stay the same when
    // ActivateLevel moves on. Without a level there are none.
    if (auto* level = chosen ? chosen->GetComponent<LevelPrefabController>() : nullptr)
        strip.AddColors(level->materials, [&manager](const LevelColor& color) {
            // Looked up on each press, since the tool may not exist yet; until then a press does
            // nothing. This tool doesn't pick colours by moving or tapping, so the strip supplies
            // them.
            if (auto* tool = manager.ActiveSyringe.TryGet()) tool->PickUIColor(color);
        });
}

void BuildFallingScene() {
    stage::BuildRoom();
    auto& manager = engine::Object::Create("MarketingManager").AddComponent<MarketingManager>();
    manager.LevelId = kFallingLevel;
    manager.fluidDisplay = MakePieceDisplayMaterial();
    engine::Object::Create("FallWatch").AddComponent<stage::FallWatch>();
    auto& strip = stage::AddControlStrip("falling");
    // Building the scene starts no fall; that waits for this button.
    strip.Add("MakeItRain", [&manager] { manager.MakeItRain(); });
}

void BuildAllPiecesScene() {
    stage::BuildRoom();
    auto& palette = MakeColorPalette();
    auto& manager = engine::Object::Create("AllPiecesSceneManager").AddComponent<AllPiecesSceneManager>();
    manager.LevelId = kAllPiecesLevel;
    manager.ColorPalette = &palette;
    // The lists are filled while building, so they are ready before GenerateLevel can be pressed.
    GivePieceLists(manager);
    engine::Object::Create("DyeWatch").AddComponent<stage::DyeWatch>();
    engine::Object::Create("FallWatch").AddComponent<stage::FallWatch>();
    AllPiecesStrip("all-pieces", manager, &manager.FallThemAll);
}

void BuildFullEffectScene() {
    stage::BuildRoom();
    auto& palette = MakeColorPalette();
    // One solver for the whole model, where the all-pieces scene makes kMaxPieces of them, so
    // there are no per-piece lists to fill.
    engine::Object& fluid = engine::Prefabs::Instantiate(kFluidSimulationPrefab);
    fluid.SetName("WholeModel");
    auto& manager =
        engine::Object::Create("AllPiecesFullEffectSceneManager").AddComponent<AllPiecesFullEffectSceneManager>();
    manager.LevelId = kAllPiecesLevel;
    manager.ColorPalette = &palette;
    manager.fluidDisplay = MakePieceDisplayMaterial();
    engine::Object::Create("DyeWatch").AddComponent<stage::DyeWatch>();
    AllPiecesStrip("full-effect", manager, &manager.FallThemAll);
}

void BuildHandWiggleScene() {
    stage::BuildRoom();
    auto& palette = MakeColorPalette();
    engine::Object& holder = engine::Object::Create("Hand");
    holder.GetTransform().SetPosition({0, 0.4f, 0});
    holder.GetTransform().SetLocalScale(glm::vec3(kHandScale));
    auto& hand = holder.AddComponent<HandController>();
    // Both models hang from the holder, so its position and scale apply to whichever is shown.
    hand.shortHand = &stage::HandModel(&holder, true);
    hand.longHand = &stage::HandModel(&holder, false);
    engine::Ref<HandController> following(&hand);
    stage::AddStateWatch("HandController follows the pointer", [following] {
        auto* controller = following.TryGet();
        return controller && controller->isActive;
    });
    auto& manager = engine::Object::Create("HandWiggleSceneManager").AddComponent<HandWiggleSceneManager>();
    manager.LevelId = kHandLevel;
    manager.ColorPalette = &palette;
    GivePieceLists(manager);
    // Null leaves FallThemAll off this strip.
    auto& strip = AllPiecesStrip("hand-wiggle", manager, nullptr);
    strip.Add("UpdateHandObject", [&hand] {
        // The flag is flipped first so that UpdateHandObject sees the new choice; each press swaps
        // between the short and the long hand.
        hand.useShortHand = !hand.useShortHand;
        hand.UpdateHandObject();
    });
}

}  // namespace tincture
