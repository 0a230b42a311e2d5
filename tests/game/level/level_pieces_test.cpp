/*
 * Runs LevelPrefabController with soft bodies and fluid solvers, and checks how pieces arrive,
 * take dye and leave under each ActivePiecesMode used here. In mode 0 the pieces come one at a
 * time and share one solver; in mode 1 they also come singly but own their solvers; in mode 2 they
 * come together, again with a solver each. StartLevel brings in the first piece or all of them,
 * and NextPiece moves activeIndex on. That index counts from 1 and stands at pieceCount + 1 once
 * the level is over.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_attachment.h"
#include "engine/physics/soft_body.h"
#include "engine/physics/soft_body_solver.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/level/level_prefab.h"
#include "game/level/level_prefab_controller.h"
#include "game/level/marketing_piece.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture {
namespace {

// Pieces hang below a solver that sits kSolverHeight above the table, so this local height puts
// them at world height 0.
constexpr float kRest = -LevelPrefabController::kSolverHeight;

// One round piece, for the smallest level.
constexpr const char* kOnePiece = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><title>Dot</title>
    <circle id="dot" cx="50" cy="50" r="30" fill="#F5284B"/></svg>)";

class PiecesTest : public testing::DrawnSceneTest {
protected:
    static void SetUpTestSuite() {
        OpenWindow({64, 64});
        RegisterFluidSimulationPrefab();
    }

    void SetUp() override {
        DrawnSceneTest::SetUp();
        engine::WiringBatch batch;
        // Stands in the scene under the shared name before a level is built: mode 0 dyes through
        // it, and in mode 1 it is gone a frame after StartLevel.
        auto& shared = engine::Object::Create(std::string(kSharedFluidName));
        WireFluidSimulation(shared.AddComponent<FluidSimulation>());
    }

    LevelPrefabController& Level(int id = 22) {
        auto asset = LoadLevelAsset(id);
        EXPECT_TRUE(asset);
        auto& level = *BuildLevelObject(*asset, nullptr).GetComponent<LevelPrefabController>();
        // A frame passes so that the freshly built components have started before a test calls
        // StartLevel.
        Run();
        return level;
    }
    LevelPrefabController& OnePieceLevel() {
        const auto palette = Palette::Load(engine::Application::AssetsPath() / "palette.json");
        // Kept in a member because BuildLevelObject is handed only a reference to the asset.
        _onePiece = MakeLevelAsset(ParseLevel(kOnePiece, "dot.svg", palette));
        auto& level = *BuildLevelObject(*_onePiece, nullptr).GetComponent<LevelPrefabController>();
        Run();
        return level;
    }
    // Dye injected at the middle of the piece's texture for a second.
    static void Dye(FluidSimulation& fluid) {
        // The solver has no textures until they are asked for, so this comes before the first
        // Splat.
        fluid.CreateTextures();
        for (int i = 0; i < 60; ++i) {
            fluid.Splat(0.5f, 0.5f, 1, 0, glm::vec4(1, 0, 0, 1), 20, 2);
            fluid.Step();
        }
    }
    static int AlphaAtCentre(const engine::RenderTarget& dye) {
        const auto pixels = engine::ReadPixels(dye);
        const int size = dye.Size().x, middle = size / 2;
        // Four bytes a pixel, row after row, with alpha last. For a 64 by 64 target the middle is
        // 32 and the index is (32 * 64 + 32) * 4 + 3 = 8323. The width serves for both sides, so
        // the target must be square.
        return pixels[(middle * size + middle) * 4 + 3];
    }
    static bool Shown(const LevelPrefabController& level, int i) { return level.pieces[i]->ActiveSelf(); }
    static engine::SoftBodySolver& Solver(const LevelPrefabController& level) {
        return *level.softBodySolver->GetComponent<engine::SoftBodySolver>();
    }

    std::shared_ptr<LevelAsset> _onePiece;
};

TEST_F(PiecesTest, AllPiecesDropTogetherWithSolversOfTheirOwnAndRestOnTheTable) {
    Config().ActivePiecesMode = 2;
    auto& level = Level();
    level.StartLevel();
    ASSERT_EQ(level.pieceCount, 4);
    // All four pieces are in play at once, so the index is already at the last one.
    EXPECT_EQ(level.activeIndex, 4);
    for (int i = 0; i < level.pieceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(level, i));
        EXPECT_EQ(level.pieces[i]->Tag(), "Object");
        EXPECT_EQ(level.pieces[i]->Layer(), LevelPrefabController::kPieceLayer);
        auto* own = level.pieces[i]->GetComponent<MarketingPiece>();
        ASSERT_TRUE(own && own->Fluid);
        // Solver objects are named from 1 while the piece arrays count from 0.
        EXPECT_EQ(own->Fluid->GetObject().Name(), std::to_string(i + 1));
        EXPECT_EQ(level.SolverOf(i), own->Fluid.TryGet());
        EXPECT_GT(level.pieceSizes[i], 0);
    }
    // While they drop the solver lets them hang loose, and they throw no shadow from high above the table.
    EXPECT_FALSE(Solver(level).ActiveGroupEnabled(engine::ConstraintGroup::Collision));
    EXPECT_EQ(Solver(level).ActiveGravity(), glm::vec3(0));
    auto casting = [&] {
        int count = 0;
        // The flag adds 0 or 1, which makes the sum the number of pieces that cast a shadow.
        for (auto& piece : level.pieces) count += piece->GetComponent<engine::MeshRenderer>()->castsShadows;
        return count;
    };
    EXPECT_EQ(casting(), 0);

    // The extra tenth of a second gets past the moment when collision and shadows come back.
    RunSeconds(LevelPrefabController::kSettleTime + 0.1);
    EXPECT_TRUE(Solver(level).ActiveGroupEnabled(engine::ConstraintGroup::Collision));
    EXPECT_EQ(casting(), level.pieceCount);
    for (int i = 0; i < level.pieceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level.attachmentPoints[i]->GetTransform().LocalPosition(), glm::vec3(0));
        EXPECT_EQ(level.pieces[i]->GetTransform().LocalPosition(), glm::vec3(0, kRest, 0));
        auto* body = level.pieces[i]->GetComponent<engine::SoftBody>();
        // The particles are checked as well as the transform, because a soft body could sag
        // through the table while its object stands at the right height.
        EXPECT_NEAR(body->ParticleBounds().min.y, 0, 0.02f);
        EXPECT_FLOAT_EQ(body->DeformationResistance(), 0.6f);
    }
    level.NextPiece();
    EXPECT_EQ(level.activeIndex, 5);
    EXPECT_EQ(level.ActivePiece(), nullptr);
}

TEST_F(PiecesTest, WithOneSharedSolverAFinishedPieceKeepsItsDyeAndStopsTakingPart) {
    Config().ActivePiecesMode = 0;
    auto& level = Level();
    level.StartLevel();
    EXPECT_EQ(level.activeIndex, 1);
    EXPECT_TRUE(Shown(level, 0));
    EXPECT_FALSE(Shown(level, 1));
    auto* shared = level.fluidSimulation.TryGet();
    ASSERT_TRUE(shared);
    RunSeconds(2);
    Dye(*shared);
    // The handle is kept because NextPiece gives the shared solver another target, and the checks
    // below still read this one.
    const auto firstDye = shared->DyeSlab.Read;
    EXPECT_GT(AlphaAtCentre(*firstDye), 100);

    level.NextPiece();
    auto& first = *level.pieces[0];
    // Tag, collider, body and attachment all go, so the finished piece can no longer be hit by
    // tools or moved by the simulation.
    EXPECT_EQ(first.Tag(), "Untagged");
    EXPECT_FALSE(first.GetComponent<engine::MeshCollider>()->Enabled());
    EXPECT_FALSE(first.GetComponent<engine::SoftBody>()->Enabled());
    EXPECT_FALSE(first.GetComponent<engine::ParticleAttachment>()->Enabled());
    // The finished piece's own material must hold the old target, or it would show the dye of the
    // piece that follows.
    EXPECT_EQ(first.GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetTexture(FluidSimulation::kMainTexture),
              firstDye->Color());
    // The shared solver starts afresh on the next piece, whose own material shows it.
    EXPECT_NE(shared->DyeSlab.Read, firstDye);
    EXPECT_FALSE(shared->IsDone);
    EXPECT_EQ(level.SolverOf(1), shared);
    RunSeconds(2);
    Dye(*shared);
    auto* second = level.pieces[1]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(second->DrawnMaterial()->GetTexture(FluidSimulation::kMainTexture), shared->DyeSlab.Read->Color());
    EXPECT_GT(AlphaAtCentre(*shared->DyeSlab.Read), 100);
    // Read again after the second piece is dyed, to show that the solver did not clear or reuse
    // the first piece's target.
    EXPECT_GT(AlphaAtCentre(*firstDye), 100);
}

TEST_F(PiecesTest, WithASolverPerPieceEarlierPiecesStayPaintable) {
    Config().ActivePiecesMode = 1;
    auto& level = Level();
    level.StartLevel();
    Run();
    // With a solver for each piece the level holds no shared one, and the scene's shared object is
    // removed.
    EXPECT_FALSE(level.fluidSimulation);
    EXPECT_FALSE(engine::FindObject(kSharedFluidName));
    RunSeconds(2);
    level.NextPiece();
    auto& first = *level.pieces[0];
    // The opposite of mode 0: tag, collider and body stay on, so an earlier piece can still be
    // dyed while the second one is shown.
    EXPECT_EQ(first.Tag(), "Object");
    EXPECT_TRUE(first.GetComponent<engine::MeshCollider>()->Enabled());
    EXPECT_TRUE(first.GetComponent<engine::SoftBody>()->Enabled());
    EXPECT_TRUE(Shown(level, 1));
    EXPECT_NE(level.SolverOf(0), level.SolverOf(1));
}

TEST_F(PiecesTest, WithoutSoftBodiesThePieceItselfDropsOntoTheTable) {
    Config().ActivePiecesMode = 2;
    Player().PerformanceMode = 1;
    auto& level = Level();
    level.StartLevel();
    EXPECT_FALSE(Solver(level).Enabled());
    // The local height runs from 0 down to the negative kRest, so halfway through the drop it lies
    // strictly between them. The full drop time run afterwards makes one and a half in total.
    RunSeconds(LevelPrefabController::kDropTime / 2);
    const float halfway = level.pieces[0]->GetTransform().LocalPosition().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, kRest);
    RunSeconds(LevelPrefabController::kDropTime);
    for (int i = 0; i < level.pieceCount; ++i) {
        EXPECT_FALSE(level.pieces[i]->GetComponent<engine::SoftBody>()->Enabled());
        EXPECT_NEAR(level.pieces[i]->GetTransform().Position().y, 0, 1e-4);
    }
}

TEST_F(PiecesTest, AOnePieceLevelEndsAtTheFirstNext) {
    Config().ActivePiecesMode = 0;
    auto& level = OnePieceLevel();
    level.StartLevel();
    EXPECT_EQ(level.pieceCount, 1);
    EXPECT_EQ(level.activeIndex, 1);
    level.NextPiece();
    // The first piece is also the last, so one step reaches pieceCount + 1 and there is no active
    // piece.
    EXPECT_EQ(level.activeIndex, 2);
    EXPECT_EQ(level.ActivePiece(), nullptr);
}

TEST_F(PiecesTest, AFillTransitionFillsTheActivePieceAndBringsTheNextOnce) {
    Config().ActivePiecesMode = 1;
    auto& level = Level();
    level.StartLevel();
    RunSeconds(2);
    int colliderOffCalls = 0;
    level.SyringeColliderDisable = [&colliderOffCalls] { ++colliderOffCalls; };
    level.PressQ();
    Run(50);
    level.PressQ();  // changes nothing while one runs
    // Had the second press started the transition over, the count would have fallen back to 0.
    EXPECT_EQ(level.transitionPassFrameCount, 50);
    auto* own = level.SolverOf(0);
    ASSERT_TRUE(own);
    // The fill made the textures itself, as no tool has touched the piece.
    EXPECT_TRUE(own->IsCreatedTextures);
    Run(51);
    EXPECT_FALSE(level.transitionForNewPiece);
    EXPECT_EQ(level.activeIndex, 2);
    EXPECT_EQ(colliderOffCalls, 1);
    // Further frames show that the finished transition does not advance the level a second time.
    Run(10);
    EXPECT_EQ(level.activeIndex, 2);

    // The automatic fill takes the piece out of the tools' reach and fills on after the next piece comes.
    level.AutoFill();
    EXPECT_EQ(level.pieces[1]->Layer(), 0);
    EXPECT_FALSE(level.pieces[1]->GetComponent<engine::MeshCollider>()->Enabled());
    // The automatic fill lasts two transitions: the next piece comes after the first, and autoFill
    // drops only after the second, without moving the index again.
    Run(LevelPrefabController::kTransitionFrames);
    EXPECT_EQ(level.activeIndex, 3);
    EXPECT_TRUE(level.autoFill);
    Run(LevelPrefabController::kTransitionFrames);
    EXPECT_FALSE(level.autoFill);
    EXPECT_EQ(level.activeIndex, 3);
}

TEST_F(PiecesTest, AnAutomaticFillPastTheLastPieceLeavesTheFirstPieceItsDye) {
    // All pieces at once, each with a solver of its own, the first one touched by a tool.
    Config().ActivePiecesMode = 2;
    auto& level = Level();
    level.StartLevel();
    RunSeconds(2);
    ASSERT_EQ(level.activeIndex, level.pieceCount);
    auto* first = level.SolverOf(0);
    ASSERT_TRUE(first);
    first->CreateTextures();
    // The texture is remembered by identity, so the last check fails if the fill puts another
    // texture on the first piece.
    const auto dye = first->DyeSlab.Read->Color();
    auto* renderer = level.pieces[0]->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(renderer->DrawnMaterial()->GetTexture(FluidSimulation::kMainTexture), dye);

    // The fill goes on after the level's end, but there is no piece past the last one to fill.
    level.AutoFill();
    // Halfway through, the index passes from 4 to 5, so the second half runs with no active piece.
    Run(2 * LevelPrefabController::kTransitionFrames);
    EXPECT_FALSE(level.autoFill);
    EXPECT_EQ(renderer->DrawnMaterial()->GetTexture(FluidSimulation::kMainTexture), dye);
}

}  // namespace
}  // namespace tincture
