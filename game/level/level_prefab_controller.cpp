/*
 * Runs a level's pieces from their drop to the end of the level. StartLevel wires the solver's
 * children and calls NextPiece, which retires the piece before, drops the next one and starts
 * Settle, the routine that fixes it in place after the fall. Update then idles until PressQ or
 * AutoFill starts a transition; RunTransition fills dye for a number of frames and calls NextPiece
 * again, which past the last piece ends the level. activeIndex counts from 1, so the active piece
 * is pieces[activeIndex - 1], and the per-piece lists share that zero-based index.
 */
#include "game/level/level_prefab_controller.h"

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_attachment.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/framework/input_manager.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab.h"
#include "game/level/marketing_piece.h"
#include "game/level/piece_skin.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/tools/syringe_actor.h"
#include "game/ui/progress_bar.h"

namespace tincture {
namespace {

// Both limits are applied in Settle, after the fall, not when the body is made.
constexpr float kDeformationResistance = 0.6f;
constexpr float kMaximumDeformation = 0.03f;
constexpr const char* kPieceTag = "Object";
constexpr const char* kFinishedTag = "Untagged";

// The constraint groups that are off while a piece drops in, so that it hangs loose from its attachment.
constexpr engine::ConstraintGroup kDropOffGroups[] = {
    engine::ConstraintGroup::Distance, engine::ConstraintGroup::Bending,      engine::ConstraintGroup::Skin,
    engine::ConstraintGroup::Volume,   engine::ConstraintGroup::Tether,       engine::ConstraintGroup::Stitch,
    engine::ConstraintGroup::Density,  engine::ConstraintGroup::StretchShear, engine::ConstraintGroup::BendTwist,
};

// Any mode other than 0 turns the soft bodies off. The pieces then move by their transforms alone,
// which is why Drop has a second tween.
bool SoftBodiesOn() {
    return PlayerData::Instance().Model.PerformanceMode == 0;
}

// 0: one piece at a time, all dyed by the scene's shared solver, and the old piece is retired. 1:
// one at a time, each with a solver of its own, and the shared one is destroyed. 2: every piece
// drops at the start, each with its own solver.
int ActivePiecesMode() {
    return GameConfig::Instance().Model.ActivePiecesMode;
}

}  // namespace

// Expects the level's tree to be complete: the solver's children become the pieces in child order,
// which must match the order of attachmentPoints, boundaryTex and detailTex. pieceCount and
// fluidSimulation have to be set before the first NextPiece, which reads both.
void LevelPrefabController::StartLevel() {
    auto* solver = engine::FindObjectOfType<engine::SoftBodySolver>();
    // The level's own solver wins over whichever one the scene search came upon, as another
    // level's may still be there.
    if (auto* own = GetObject().GetComponentInChildren<engine::SoftBodySolver>()) solver = own;
    if (!solver) throw std::runtime_error("the level has no soft-body solver");
    softBodySolver = &solver->GetObject();
    if (!SoftBodiesOn()) solver->SetEnabled(false);

    pieces.clear();
    pieceSizes.clear();
    initRotation.clear();
    for (int i = 0; i < softBodySolver->ChildCount(); ++i) {
        engine::Object& piece = *softBodySolver->Child(i);
        pieces.emplace_back(piece);
        piece.SetTag(kPieceTag);
        piece.SetLayer(kPieceLayer);
        CreateSoftBody(piece, i);
        auto* collider = piece.GetComponent<engine::MeshCollider>();
        const glm::vec3 size = collider ? collider->WorldBounds().Size() : glm::vec3(0);
        // The footprint seen from above: bounds 0.5 wide and 0.4 deep give 0.2, whatever the
        // height. Without a collider it is 0, so the list keeps one entry per piece.
        pieceSizes.push_back(size.x * size.z);
        initRotation.push_back(piece.GetTransform().Rotation());
        if (auto* body = piece.GetComponent<engine::SoftBody>()) body->SetEnabled(SoftBodiesOn());
    }
    pieceCount = static_cast<int>(pieces.size());

    // The scene's shared solver, by its name: the pieces' own solvers of the level before may linger a moment.
    auto* shared = engine::FindObject(kSharedFluidName);
    fluidSimulation = shared ? shared->GetComponent<FluidSimulation>() : nullptr;
    if (ActivePiecesMode() == 1 && fluidSimulation) {
        engine::Object::Destroy(fluidSimulation->GetObject());
        // Cleared at once, so that SolverOf has no shared solver to fall back on.
        fluidSimulation = nullptr;
    }
    // The callback is static and can outlive this level, so it holds a Ref and answers with an
    // empty material once the controller or the piece is gone, or when the index is out of range.
    FluidSimulation::PieceDisplayMaterial = [self = engine::Ref<LevelPrefabController>(this)](int index) {
        auto* level = self.TryGet();
        if (!level || index < 0 || index >= static_cast<int>(level->pieces.size()))
            return std::shared_ptr<engine::Material>();
        auto* piece = level->pieces[index].TryGet();
        auto* renderer = piece ? piece->GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->SharedMaterial() : std::shared_ptr<engine::Material>();
    };

    // All pieces are hidden first; NextPiece shows them again one by one. In mode 2 it runs once
    // per piece here, so activeIndex ends at pieceCount.
    for (auto& piece : pieces) piece->SetActive(false);
    const int drops = ActivePiecesMode() == 2 ? pieceCount : 1;
    for (int i = 0; i < drops; ++i) NextPiece();
}

// Adds just what is missing, so a piece that already has a collider or an attachment keeps it. A
// piece without an attachment point gets no attachment.
void LevelPrefabController::CreateSoftBody(engine::Object& object, int index) {
    auto* body = object.GetComponent<engine::SoftBody>();
    if (!object.GetComponent<engine::MeshCollider>())
        object.AddComponent<engine::MeshCollider>(body ? body->Mesh() : nullptr);
    if (!object.GetComponent<engine::ParticleAttachment>() && index < static_cast<int>(attachmentPoints.size()))
        object.AddComponent<engine::ParticleAttachment>(attachmentPoints[index].TryGet(), 0);
}

// Stops collision and simulation but leaves the object active and its renderer alone, so the
// finished piece stays in view.
void LevelPrefabController::OptimizeOldPiece(engine::Object& piece) {
    if (auto* collider = piece.GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
    if (auto* body = piece.GetComponent<engine::SoftBody>()) body->SetEnabled(false);
    if (auto* attachment = piece.GetComponent<engine::ParticleAttachment>()) attachment->SetEnabled(false);
}

void LevelPrefabController::FinishPiece(engine::Object& piece) {
    piece.SetTag(kFinishedTag);
    // The piece keeps the dye it has: its material holds the shared solver's dye target, which the next
    // piece's fresh targets leave alone.
    if (auto* fluid = fluidSimulation.TryGet()) fluid->IsDone = true;
    OptimizeOldPiece(piece);
}

// Moves activeIndex on by one. With three pieces, the call at activeIndex 3 finishes pieces[2],
// skips the ads because 3 < 3 fails, steps to 4 and ends the level.
void LevelPrefabController::NextPiece() {
    if (activeIndex > 0) {
        // The upper bound matters after the end: at activeIndex 4 of three pieces there is no
        // pieces[3] to finish.
        if (ActivePiecesMode() == 0 && activeIndex <= pieceCount)
            if (auto* old = pieces[activeIndex - 1].TryGet()) FinishPiece(*old);
        if (activeIndex < pieceCount)
            if (auto* ads = AdManager::Instance()) ads->OnNextPiece();
    }
    if (auto* bar = ProgressBar::Instance()) bar->OnNextPiece(activeIndex);
    ++activeIndex;
    if (activeIndex > pieceCount) {
        if (auto* manager = LevelManager::Instance()) manager->LevelEnd();
        return;
    }
    const int i = activeIndex - 1;
    engine::Object& piece = *pieces[i];
    PrepareSolverForDrop();
    // Taken again just before the fall, as Settle puts the piece back to this rotation.
    initRotation[i] = piece.GetTransform().Rotation();

    if (auto* collider = piece.GetComponent<engine::MeshCollider>()) collider->SetEnabled(true);
    auto* renderer = piece.GetComponent<engine::MeshRenderer>();
    if (renderer && fluidDisplay) {
        // Each piece shows its own dye, so it takes a copy of the display material with its marks.
        auto display = fluidDisplay->Clone();
        if (i < static_cast<int>(detailTex.size()) && detailTex[i]) {
            display->SetTexture("uDetailTex", detailTex[i]);
            display->SetFloat("uUseDetail", 1);
        }
        renderer->SetSharedMaterial(std::move(display));
    }
    if (auto* skin = piece.GetComponent<PieceSkin>()) skin->updateWhenOffscreen = true;
    piece.SetActive(true);
    // Must follow the material swap above: the shared solver is handed whatever material the
    // renderer holds at this moment, and with the old one its dye would not show on this piece.
    GiveSolver(piece, i);

    if (auto* attachment = piece.GetComponent<engine::ParticleAttachment>()) attachment->SetEnabled(true);
    // Lifts the point to the solver's height, from where Drop lowers it to 0.
    attachmentPoints[i]->GetTransform().SetLocalPosition({0, kSolverHeight, 0});
    if (auto* solver = softBodySolver->GetComponent<engine::SoftBodySolver>()) solver->PushParameters();
    Drop(i);
    StartRoutine(*this, Settle(i));
}

void LevelPrefabController::PrepareSolverForDrop() {
    auto* solver = softBodySolver->GetComponent<engine::SoftBodySolver>();
    if (!solver) return;
    for (auto group : kDropOffGroups) solver->SetGroupEnabled(group, false);
    solver->SetGravity(glm::vec3(0));
    solver->SetGroupEnabled(engine::ConstraintGroup::Collision, false);
}

// In mode 0 the shared solver is started anew with this piece's material and boundary. Otherwise
// the piece gets a solver instantiated under the controller, and its MarketingPiece keeps the
// reference through which SolverOf finds it again. A missing mask is passed on as null.
void LevelPrefabController::GiveSolver(engine::Object& piece, int index) {
    auto* renderer = piece.GetComponent<engine::MeshRenderer>();
    auto boundary = index < static_cast<int>(boundaryTex.size()) ? boundaryTex[index] : nullptr;
    if (ActivePiecesMode() == 0) {
        if (auto* fluid = fluidSimulation.TryGet()) {
            if (renderer) fluid->DisplayMaterial = renderer->SharedMaterial();
            fluid->Init(boundary, index);
        }
        return;
    }
    auto* marketing = piece.GetComponent<MarketingPiece>();
    if (!marketing) marketing = &piece.AddComponent<MarketingPiece>();
    engine::Object& object = engine::Prefabs::Instantiate(kFluidSimulationPrefab, &GetObject());
    object.SetName(std::to_string(activeIndex));
    auto* fluid = object.GetComponent<FluidSimulation>();
    marketing->Fluid = fluid;
    if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->SetVector("_Location", glm::vec4(0));
    if (fluid) fluid->SetBorder(boundary, index);
}

void LevelPrefabController::Drop(int index) {
    engine::Object& point = *attachmentPoints[index];
    const engine::Curve& curve = GameConfig::Instance().GravityCurve;
    // A piece high above the table would throw its shadow far across the screen, away from the piece, while it
    // is itself still out of view: it casts one from the moment it lands.
    auto* renderer = pieces[index]->GetComponent<engine::MeshRenderer>();
    if (renderer) renderer->castsShadows = false;
    auto drop = engine::LocalMove(point, glm::vec3(0), kDropTime);
    if (!curve.Empty()) drop.SetEase(curve);
    // The renderer is held by Ref, as the piece may be destroyed before the tween ends.
    drop.Then([landed = engine::Ref<engine::MeshRenderer>(renderer)] {
        if (auto* shadowed = landed.TryGet()) shadowed->castsShadows = true;
        if (auto* audio = AudioManager::Instance()) audio->OnSlimeDrop();
    });
    // With soft bodies on, lowering the attachment point is enough. Without them the piece itself
    // must move: the solver sits at 3.31, so a local -3.31 brings it to height 0.
    if (SoftBodiesOn()) return;
    auto fall = engine::LocalMove(*pieces[index], glm::vec3(0, -kSolverHeight, 0), kDropTime);
    if (!curve.Empty()) fall.SetEase(curve);
}

// Takes the index as a parameter because activeIndex may have moved on during the wait, as it does
// when all pieces drop at once.
engine::Routine LevelPrefabController::Settle(int index) {
    co_await engine::Seconds(kSettleTime);
    if (auto* haptics = HapticManager::Instance()) haptics->Haptic(HapticPreset::SoftImpact, /*skipAndroid=*/false);
    engine::Object& piece = *pieces[index];
    if (auto* attachment = piece.GetComponent<engine::ParticleAttachment>()) attachment->SetEnabled(true);
    if (auto* body = piece.GetComponent<engine::SoftBody>()) {
        body->SetDeformationResistance(kDeformationResistance);
        body->SetMaximumDeformation(kMaximumDeformation);
    }
    if (auto* collider = piece.GetComponent<engine::MeshCollider>()) collider->SetEnabled(true);
    // Whatever the fall did to the transform is overwritten with the exact resting pose, before
    // collisions come back on.
    piece.GetTransform().SetRotation(initRotation[index]);
    piece.GetTransform().SetLocalPosition({0, -kSolverHeight, 0});
    if (auto* manager = LevelManager::Instance()) manager->OnPieceFall();
    if (auto* solver = softBodySolver->GetComponent<engine::SoftBodySolver>()) {
        solver->SetGroupEnabled(engine::ConstraintGroup::Collision, true);
        solver->PushParameters();
    }

    co_await engine::Seconds(kAimDelay);
    if (auto* manager = LevelManager::Instance())
        if (auto* dyer = manager->ActiveDyer.TryGet()) dyer->ShootStickButtonRay();
}

// In mode 0 the index is ignored and the shared solver is the answer for any piece. The result may
// be null in every mode.
FluidSimulation* LevelPrefabController::SolverOf(int index) const {
    if (ActivePiecesMode() == 0) return fluidSimulation.TryGet();
    // Each piece has a solver of its own: past the last piece there is none. The shared one would show its
    // empty dye on the first piece.
    if (index < 0 || index >= static_cast<int>(pieces.size())) return nullptr;
    if (auto* piece = pieces[index].TryGet())
        if (auto* marketing = piece->GetComponent<MarketingPiece>()) return marketing->Fluid.TryGet();
    return fluidSimulation.TryGet();
}

// Null before the first piece and after the last, when activeIndex is pieceCount + 1.
engine::Object* LevelPrefabController::ActivePiece() const {
    if (activeIndex < 1 || activeIndex > pieceCount) return nullptr;
    return pieces[activeIndex - 1].TryGet();
}

// The frame of the key press already counts as the first frame of the transition.
void LevelPrefabController::Update() {
    const auto* input = InputManager::CurrentInput();
    if (input && input->KeyPressed("Q")) {
        PressQ();
    } else if (!transitionForNewPiece && !autoFill) {
        return;
    }
    RunTransition();
}

void LevelPrefabController::PressQ() {
    // A press during a running transition is ignored, so it cannot restart the frame count.
    if (transitionForNewPiece || autoFill) return;
    if (SyringeColliderDisable) SyringeColliderDisable();
    transitionPassFrameCount = 0;
    transitionForNewPiece = true;
}

// Unlike PressQ it does not check for a running transition: the count starts over. On the last
// piece the win screen is activated right away, without waiting for the fill.
void LevelPrefabController::AutoFill() {
    if (auto* piece = ActivePiece()) {
        piece->SetLayer(0);
        if (auto* collider = piece->GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
    }
    transitionForNewPiece = true;
    transitionPassFrameCount = 0;
    autoFill = true;
    if (activeIndex >= pieceCount)
        if (auto* manager = LevelManager::Instance()) manager->ActivateWinScreen();
}

// The fill runs on the active piece's own solver where it has one, else on the shared one.
void LevelPrefabController::RunTransition() {
    // Without a solver the frames are still counted, so the level moves on all the same.
    if (auto* fluid = SolverOf(activeIndex - 1)) {
        if (!fluid->IsCreatedTextures) fluid->CreateTextures();
        for (int pass = 0; pass < kFillPassesPerFrame; ++pass) fluid->Fill();
    }
    if (++transitionPassFrameCount < kTransitionFrames) return;
    transitionPassFrameCount = 0;
    // After AutoFill both flags are set: the first run of kTransitionFrames ends in NextPiece, and
    // a second one clears autoFill. Until then PressQ stays blocked.
    if (transitionForNewPiece) {
        transitionForNewPiece = false;
        NextPiece();
    } else {
        autoFill = false;
    }
}

}  // namespace tincture
