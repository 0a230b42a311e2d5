/*
 * Instantiates a level and turns its pieces into soft bodies, either to rain down or to hang from
 * the level's attachment points. GenerateLevel is the build path shared by the hanging scenes: the
 * Row switches and the virtual hooks choose the fluid set-up, the tool's visibility and the
 * closing fall. Solver stepping is off while pieces are placed, attached and reset, and comes back
 * after RaiseGenerated, so listeners meet a finished level at rest. The built root is kept for
 * Clear.
 */
#include "tools/trailer/all_pieces_scene_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_attachment.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "game/fluid/fluid_simulation.h"
#include "game/framework/input_manager.h"
#include "game/level/color_palette.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/marketing_piece.h"
#include "game/level/piece_skin.h"
#include "game/tools/syringe_actor.h"
#include "tools/stage/dev_stage.h"
#include "tools/stage/whole_model.h"
#include "tools/trailer/hand_controller.h"

namespace tincture {
namespace {

constexpr float kDeformationResistance = 1;
constexpr float kMaximumDeformation = 0;  // no limit
constexpr glm::vec3 kUp{0, 1, 0};

// The object is switched on before its body is reset. A piece that lacks a soft body or a mesh
// collider just skips that part.
void LetPieceGo(engine::Object& piece) {
    piece.SetActive(true);
    if (auto* body = piece.GetComponent<engine::SoftBody>()) {
        // The particles start where the piece stands now, as a piece newly switched on does.
        body->ResetParticles();
        body->SetDeformationResistance(kDeformationResistance);
        body->SetMaximumDeformation(kMaximumDeformation);
    }
    if (auto* collider = piece.GetComponent<engine::MeshCollider>()) collider->SetEnabled(true);
}

// Pushes the solver's parameters again after a piece has been changed; an object without a solver
// is left alone.
void Refresh(engine::Object& solverObject) {
    if (auto* solver = solverObject.GetComponent<engine::SoftBodySolver>()) solver->PushParameters();
}

}  // namespace

void MarketingManager::MakeItRain() {
    if (!stage::InstantiateLevel(LevelId)) return;
    auto* solver = engine::FindObjectOfType<engine::SoftBodySolver>();
    if (!solver) {
        engine::LogError("MarketingManager: level {} has no soft-body solver", LevelId);
        return;
    }
    engine::Object& solverObject = solver->GetObject();
    stage::MakePiecesTouchable(solverObject);
    solver->SetGravity(AllPiecesBuild::kGravity);
    for (int i = 0; i < solverObject.ChildCount(); ++i) {
        engine::Object& piece = *solverObject.Child(i);
        // Without a fluidDisplay the pieces keep the materials they came with.
        if (auto* renderer = piece.GetComponent<engine::MeshRenderer>(); renderer && fluidDisplay)
            renderer->SetSharedMaterial(fluidDisplay);
        LetPieceGo(piece);
        piece.GetTransform().SetLocalPosition({0, -stage::kSolverHeight, 0});
        Refresh(solverObject);
    }
}

void FallPiecesIn(const std::vector<engine::Ref<engine::Object>>& points, float height, float duration,
                  engine::Ease ease) {
    for (const auto& point : points) {
        auto* object = point.TryGet();
        if (!object) continue;
        // Read before the lift, because it is where the tween must end. With height 1, a point at
        // y = 2 jumps to 3 at once and then eases back to 2; the piece attached to it comes down
        // with it.
        const float former = object->GetTransform().Position().y;
        object->GetTransform().SetPosition(object->GetTransform().Position() + kUp * height);
        engine::MoveAxis(*object, 1, former, duration).SetEase(ease);
    }
}

void AllPiecesSceneManager::FallIn(const std::vector<engine::Ref<engine::Object>>& points) {
    FallPiecesIn(points, FallHeight, FallDuration, FallEase);
}

void AllPiecesFullEffectSceneManager::FallIn(const std::vector<engine::Ref<engine::Object>>& points) {
    FallPiecesIn(points, FallHeight, FallDuration, FallEase);
}

void AllPiecesBuild::AttachPiece(engine::Object& piece, engine::Object& attachmentPoint) {
    // An attachment already on the piece is reused, so attaching again changes its target instead
    // of adding a second one.
    auto* attachment = piece.GetComponent<engine::ParticleAttachment>();
    if (!attachment) attachment = &piece.AddComponent<engine::ParticleAttachment>();
    attachment->SetTarget(&attachmentPoint);
    attachment->SetGroup(0);
    // Enabled last, when the target and the group are already set.
    attachment->SetEnabled(true);
}

// Returns false before touching anything when the scene's lists do not reach this index: piece 2
// needs three entries in both. GenerateLevel goes on regardless, so such a piece keeps its former
// material and is still attached and let go.
bool AllPiecesBuild::PreparePiece(engine::Object& piece, int index) {
    const auto count = static_cast<std::size_t>(index) + 1;
    if (pieceMaterials.size() < count || fluidSimulations.size() < count || !fluidSimulations[index]) {
        engine::LogError("{}: the scene has no material or solver for piece {} of level {}", TypeName(), index,
                         LevelId);
        return false;
    }
    if (auto* renderer = piece.GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(pieceMaterials[index]);
    auto& marketing = piece.GetComponent<MarketingPiece>() ? *piece.GetComponent<MarketingPiece>()
                                                           : piece.AddComponent<MarketingPiece>();
    FluidSimulation& fluid = *fluidSimulations[index];
    marketing.Fluid = &fluid;
    // The solver and the renderer share one material object, so what the solver writes to it shows
    // on the piece.
    fluid.DisplayMaterial = pieceMaterials[index];
    auto* found = engine::FindObjectOfType<LevelPrefabController>();
    // Init runs only for an index that has a boundary texture: with two textures, piece 2 is
    // skipped here and still counts as prepared.
    if (found && index < static_cast<int>(found->boundaryTex.size())) fluid.Init(found->boundaryTex[index], index);
    return true;
}

void AllPiecesBuild::GenerateLevel() {
    const Variant row = Row();
    // The hook runs before the tool may be created, so an override must cope with an empty
    // Syringe.
    BeforeBuild();
    // 1.
    if (!Syringe) Syringe = engine::Prefabs::Instantiate("Actors/SyringeActor").GetComponent<SyringeActor>();
    // 2.
    engine::Object* root = stage::InstantiateLevel(LevelId);
    if (!root) return;
    // Stored ahead of the checks below, so that Clear can also remove a level that fails them.
    // Only the newest root is remembered.
    _built = root;
    level = root->GetComponent<LevelPrefabController>();
    engine::Object* solverObject = stage::SolverOf(*root);
    auto* solver = solverObject ? solverObject->GetComponent<engine::SoftBodySolver>() : nullptr;
    if (!level || !solver) {
        engine::LogError("{}: level {} has no soft-body solver", TypeName(), LevelId);
        return;
    }
    const auto points = level->attachmentPoints;
    // From here until the stepping is switched on again near the end, no simulation step should
    // disturb the pieces being placed.
    solver->SetStepping(false);
    // 3.
    if (row.sharedDisplay) {
        stage::MapOverWholeModel(*solverObject);
        if (!SharedDisplay()) engine::LogError("{}: the scene gives no fluidDisplay", TypeName());
    }
    stage::MakePiecesTouchable(*solverObject);
    // The child index ties the lists together: child i takes pieceMaterials[i],
    // fluidSimulations[i], boundaryTex[i] and points[i]. The order of the solver's children must
    // therefore match the order of those lists.
    for (int i = 0; i < solverObject->ChildCount(); ++i) {
        engine::Object& piece = *solverObject->Child(i);
        if (row.updateOffscreen)
            if (auto* skin = piece.GetComponent<PieceSkin>()) skin->updateWhenOffscreen = true;
        if (row.sharedDisplay) {
            if (auto* renderer = piece.GetComponent<engine::MeshRenderer>(); renderer && SharedDisplay())
                renderer->SetSharedMaterial(SharedDisplay());
        } else {
            PreparePiece(piece, i);
        }
    }
    // 4.
    solver->SetGravity(kGravity);
    // The solver moves before the pieces are attached and reset, because their particles start
    // from the pose they have at the reset. A solver at (2, 10, 3) goes to (2, 0, 3), or to (0, 0,
    // 0) with solverAtOrigin.
    glm::vec3 at = solverObject->GetTransform().Position();
    solverObject->GetTransform().SetPosition(row.solverAtOrigin ? glm::vec3(0) : glm::vec3(at.x, 0, at.z));
    // 5.
    for (int i = 0; i < solverObject->ChildCount(); ++i) {
        engine::Object& piece = *solverObject->Child(i);
        // A piece past the end of the list, or one whose point is empty, is not attached and falls
        // freely.
        if (i < static_cast<int>(points.size()) && points[i]) AttachPiece(piece, *points[i]);
        LetPieceGo(piece);
        Refresh(*solverObject);
    }
    // The default row skips this block, since PreparePiece has dealt with its solvers piece by
    // piece. A shared display starts the one solver from its empty texture, and a hidden-tool row
    // starts it from the level's first boundary texture.
    if (row.sharedDisplay || row.hideTool) {
        auto* fluid = engine::FindObjectOfType<FluidSimulation>();
        if (!fluid) {
            engine::LogError("{}: the scene has no FluidSimulation", TypeName());
        } else if (row.sharedDisplay) {
            fluid->DisplayMaterial = SharedDisplay();
            fluid->Init(fluid->EmptyTex, 0);
        } else if (!level->boundaryTex.empty()) {
            fluid->Init(level->boundaryTex.front(), 0);
        }
    }
    // 6.
    if (auto* palette = ColorPalette.TryGet()) palette->SetData(level->materials);
    if (auto* tool = Syringe.TryGet()) {
        // The tool receives the level's first material before it may be hidden, so it is already
        // set up when the hand scene's key shows it.
        if (!level->materials.empty()) tool->OnLevelStart(level->materials.front());
        if (row.hideTool) tool->GetObject().SetActive(false);
    }
    // Listeners run while stepping is still off: HandController measures the solver's bounds here,
    // before the pieces start to move.
    RaiseGenerated();
    if (row.refreshAfterGenerated) Refresh(*solverObject);
    if (auto* stepper = engine::FindObjectOfType<engine::SoftBodySolver>()) stepper->SetStepping(true);
    // 7.
    if (row.canFall && FallThemAllNow()) FallIn(points);
}

// May be called with nothing built. The tool stays, and the next GenerateLevel uses it again.
void AllPiecesBuild::Clear() {
    if (auto* built = _built.TryGet()) engine::Object::Destroy(*built);
    _built = nullptr;
    level = nullptr;
}

void HandWiggleSceneManager::BeforeBuild() {
    if (!hand) hand = engine::FindObjectOfType<HandController>(true);
    if (!hand) engine::LogError("HandWiggleSceneManager: the scene has no HandController");
    // Remembered as the place to which Update returns the tool at a swap.
    if (auto* tool = Syringe.TryGet()) initialSyringePosition = tool->GetTransform().Position();
}

void HandWiggleSceneManager::Update() {
    const auto* input = InputManager::CurrentInput();
    if (!input || !input->KeyPressed("A")) return;
    if (auto* tool = Syringe.TryGet()) {
        engine::Object& object = tool->GetObject();
        // Tool and hand each flip their own state. They alternate because the build hides the tool
        // while the hand is showing; if both began active, a press would hide both.
        object.SetActive(!object.ActiveSelf());
        object.GetTransform().SetPosition(initialSyringePosition);
    }
    if (auto* controller = hand.TryGet()) {
        engine::Object& object = controller->GetObject();
        object.SetActive(!object.ActiveSelf());
    }
}

}  // namespace tincture
