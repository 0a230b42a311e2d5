/*
 * Plays whole levels through LevelManager in a small drawn scene and checks what they leave
 * behind: the player's progress, the stored preferences, the logged analytics events and the GPU
 * memory. Settings go into Config() before Manager() is called, because the first level is already
 * loaded when that returns. From there a test gives the pieces time to settle, pushes the level
 * past its last piece with EndLevel, and then runs a little over a second so that the manager's
 * closing step can move on to the next level, the gallery or the results.
 */
#include "game/level/level_manager.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/texture.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/data/level_packs.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/framework/ui_context.h"
#include "game/level/level_prefab.h"
#include "game/level/level_prefab_controller.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/tools/syringe_epic_fill_actor.h"
#include "game/tools/syringe_no_fill_actor.h"
#include "game/tools/tool_prefabs.h"
#include "game/ui/screen_prefabs.h"
#include "game/ui/ui_gallery.h"
#include "tests/game/level/level_play_test.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

// The level flow with the tools and the analytics bridge, and no screens.
class LevelFlowTest : public testing::LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        // In mode 2 all pieces arrive together, so activeIndex equals pieceCount from the start
        // and EndLevel needs a single NextPiece.
        Config().ActivePiecesMode = 2;
    }
    LevelManager& Manager() {
        // The frame run after this lets the new component start, so LevelId() and Level can be
        // read as soon as the reference is returned.
        auto& manager = engine::Object::Create("LevelManager").AddComponent<LevelManager>();
        Run();
        return manager;
    }
    // Every piece in, past the last: the level's end.
    static void EndLevel(LevelManager& manager) {
        // Needs a loaded level. activeIndex counts from 1, so four pieces brought in one by one
        // take it from 1 to 5, and the loop stops because 5 is past pieceCount.
        auto& level = *manager.Level;
        while (level.activeIndex <= level.pieceCount) level.NextPiece();
    }
};

TEST_F(LevelFlowTest, TheFirstStartPlaysTheFirstLevelOfTheOrderAndEachEndTheNext) {
    Config().LevelOrder = {25, 8};
    // The capture has to exist before Manager(), since the first LevelStart is logged during that
    // call.
    LogCapture capture;
    auto& manager = Manager();
    EXPECT_EQ(manager.LevelId(), 25);
    EXPECT_EQ(manager.SelectedLevelIndex, 25);
    ASSERT_TRUE(manager.Level);
    EXPECT_EQ(capture.CountContaining("LevelStart [1, 25, normal, 1]"), 1);
    RunSeconds(2);
    EXPECT_TRUE(manager.IsPlayable());

    EndLevel(manager);
    EXPECT_TRUE(manager.IsLevelEnding());
    EXPECT_EQ(Player().LevelsTries[25], 1);
    // Nothing loads a level while the level ends.
    manager.LoadLevel(8);
    manager.LevelRestart();
    EXPECT_EQ(manager.LevelId(), 25);
    // The closing step comes one second after the end, so 1.1 seconds is just past it.
    RunSeconds(1.1);
    EXPECT_EQ(Player().CurrentLevel, 2);
    EXPECT_EQ(Player().CompletedGalleryLevels, std::vector<int>{25});
    // With accuracy off the next level follows at once, and no win is reported.
    EXPECT_EQ(manager.LevelId(), 8);
    // The first field moves from 1 to 2 together with CurrentLevel, while the second is the id
    // taken from LevelOrder.
    EXPECT_EQ(capture.CountContaining("LevelStart [2, 8, normal, 1]"), 1);
    EXPECT_EQ(capture.CountContaining(", win,"), 0);
}

TEST_F(LevelFlowTest, ARestartKeepsTheTriesAndAMissingLevelPlaysTheFallbackUnderItsOwnId) {
    LogCapture capture;
    auto& manager = Manager();
    manager.LoadLevel(9999);
    EXPECT_EQ(manager.LevelId(), 9999);
    EXPECT_EQ(manager.Level->GetObject().Name(), "Level22");
    manager.LevelRestart();
    manager.LevelRestart();
    EXPECT_EQ(manager.GetTries(), 1);
    // Two restarts close two runs, and three starts come from the load plus one for each restart.
    // The tries stay at 1 throughout, so a restart is not a new try.
    EXPECT_EQ(capture.CountContaining("LevelFinish [1, 9999, normal, 1, restart"), 2);
    EXPECT_EQ(capture.CountContaining("LevelStart [1, 9999, normal, 1]"), 3);
}

TEST_F(LevelFlowTest, GalleryModePlaysTheFirstTwoCellsAndThenOpensTheGallery) {
    Config().GalleryMode = 1;
    // The cells hold level ids, but SelectedLevelIndex is the place of the cell: level 25 is index
    // 0 and level 8 is index 1. The third cell is there to show that the gallery opens although a
    // level is left to play.
    LevelPacks::Instance().Packs = {{0, 0, {{25, false}, {8, false}, {55, false}}}};
    auto& gallery = engine::Object::Create("Gallery").AddComponent<UIGallery>();
    UIContext::UpdateElements();
    auto& manager = Manager();
    EXPECT_EQ(manager.LevelId(), 25);
    EXPECT_EQ(manager.SelectedLevelIndex, 0);
    RunSeconds(2);
    EndLevel(manager);
    RunSeconds(1.1);
    EXPECT_EQ(manager.LevelId(), 8);
    EXPECT_EQ(manager.SelectedLevelIndex, 1);
    RunSeconds(2);
    EndLevel(manager);
    RunSeconds(1.1);
    EXPECT_FALSE(manager.Level);
    EXPECT_TRUE(gallery.IsOpen());
    // In this mode the finished entries are cell indexes, so level 25 is stored as 0 and not as
    // 25.
    EXPECT_EQ(Player().CompletedGalleryLevels, (std::vector<int>{0, 1}));
}

TEST_F(LevelFlowTest, PausingDuringALevelKeepsARecordThatResumingDeletes) {
    auto& manager = Manager();
    RunSeconds(1);
    manager.OnApplicationPause(true);
    EXPECT_TRUE(engine::Preferences().HasKey("level_closed"));
    manager.OnApplicationPause(false);
    EXPECT_FALSE(engine::Preferences().HasKey("level_closed"));
    // With no level loaded there is nothing to record, so the second pause must leave the key
    // absent.
    manager.DestroyLevel();
    manager.OnApplicationPause(true);
    EXPECT_FALSE(engine::Preferences().HasKey("level_closed"));
}

TEST_F(LevelFlowTest, LeavingTheAppOnAWonLevelsResultsKeepsNoClosedLevel) {
    Config().AccuracyMode = 2;
    auto& manager = Manager();
    RunSeconds(2);
    EndLevel(manager);
    RunSeconds(1.1);
    ASSERT_TRUE(manager.IsResultsOpen());
    // The level object still stands behind the results, so its presence alone cannot decide
    // whether a pause writes the record.
    ASSERT_TRUE(manager.Level);
    manager.OnApplicationPause(true);
    EXPECT_FALSE(engine::Preferences().HasKey("level_closed"));
}

TEST_F(LevelFlowTest, TheInjectionCountersFillEveryReport) {
    Config().LevelOrder = {22};
    LogCapture capture;
    auto& manager = Manager();
    manager.OnStartDying("2", "F5284B", true);
    manager.OnStartDying("Light Blue", "", false);
    // Names are lower-cased, spaces become underscores, and entries are joined by a slash. The
    // empty colour keeps its place, which is why the list of colours ends in a slash.
    EXPECT_EQ(manager.ItemsIds(), "item_2/item_light_blue");
    EXPECT_EQ(manager.ColorsIds(), "f5284b/");
    RunSeconds(2);
    manager.OnPartFill("2", "Light Blue");
    // The true colour is the second piece's target; the time since the level began is whole seconds.
    EXPECT_EQ(capture.CountContaining("FillPart [2, 1, 22, normal, 1, 4, 2, item_2, 1, light_blue, "), 1);
}

TEST_F(LevelFlowTest, TheEpicFillGivesEveryPieceASyringeAndReportsTheHintOnce) {
    Config().LevelOrder = {22};
    LogCapture capture;
    auto& manager = Manager();
    RunSeconds(2);
    manager.OnEpicFillUnlocked();
    ASSERT_EQ(manager.EpicFillCount(), manager.Level->pieceCount);
    EXPECT_TRUE(manager.IsEpicFillUnlocked());
    for (auto& tool : manager.EpicFillActors) EXPECT_EQ(tool->GetObject().Parent(), &manager.Level->GetObject());
    // Three frames give the hint's report time to run to its End line.
    Run(3);
    EXPECT_EQ(capture.CountContaining("LevelManager.SendHintUsedEvent.End"), 1);
    EXPECT_EQ(capture.CountContaining("HintUse [1, 22, normal, 1, 2, 0, epic_fill]"), 1);
    // The next level starts without it.
    manager.LoadLevel(25);
    EXPECT_EQ(manager.EpicFillCount(), 0);
    EXPECT_FALSE(manager.IsEpicFillUnlocked());
}

TEST_F(LevelFlowTest, TheNoFillSyringeHoldsTheDyeThatEveryPieceTakes) {
    Config().LevelOrder = {22};
    Config().AccuracyMode = 1;
    auto& manager = Manager();
    // AccuracyMode 1 puts this kind of syringe in ActiveDyer. The cast gives null for another
    // tool, and the assertion then stops the test before the pointer is used.
    auto* tool = dynamic_cast<SyringeNoFillActor*>(manager.ActiveDyer.TryGet());
    ASSERT_TRUE(tool);
    const auto& level = *manager.Level;
    ASSERT_EQ(level.pieceSyringes.size(), 4u);
    float syringes = 0;
    for (float each : level.pieceSyringes) syringes += each;
    // The spots are three small parts, and the cap is the largest piece.
    EXPECT_GE(level.pieceSyringes[3], 3);
    EXPECT_GT(level.pieceSyringes[2], level.pieceSyringes[0]);
    // If the pieces needed 1, 1, 2 and 4 syringes, the sum would be 8: the tool would last eight
    // times FullDyeTime, with layers of 0.125, 0.125, 0.25 and 0.5.
    EXPECT_NEAR(tool->ContentTime(), Config().FullDyeTime * syringes, 1e-3f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(tool->DyesModel.Dyes[i].Amount, level.pieceSyringes[i] / syringes, 1e-5f) << "layer " << i;
}

TEST_F(LevelFlowTest, AnEmptyNoFillSyringeMovesTheLevelOnOnceHoweverOftenItIsLetGo) {
    Config().LevelOrder = {22};
    Config().AccuracyMode = 1;
    // One piece at a time leaves room for activeIndex to rise, so a lift that wrongly advanced the
    // level would show.
    Config().ActivePiecesMode = 0;
    struct Screens {
        Screens() {
            BuildGameCanvas(nullptr);
            UIContext::UpdateElements();
        }
        // Done in a destructor so that the screens are forgotten even when a failed assertion
        // returns from the test early.
        ~Screens() { UIContext::Forget(); }
    } screens;
    auto& manager = Manager();
    RunSeconds(2);
    auto* tool = dynamic_cast<SyringeNoFillActor*>(manager.ActiveDyer.TryGet());
    ASSERT_TRUE(tool);
    // Emptied on the first piece: its own end has moved the level on already.
    tool->DyeAmount = 0;
    const int piece = manager.Level->activeIndex;
    for (int lift = 0; lift < 3; ++lift) {
        tool->OnInputUp({0, 0});
        RunSeconds(0.5);
    }
    EXPECT_EQ(manager.Level->activeIndex, piece);
}

TEST_F(LevelFlowTest, TheClosingStepWaitsForACompareThatOutlastsItsSecond) {
    Config().LevelOrder = {25, 8};
    Config().AccuracyMode = 2;
    engine::Object::Create("Accuracy").AddComponent<PixelCalculatorWithJob>();
    // So many pieces that their compare, one every second frame, takes two seconds.
    constexpr int kPieces = 60;
    auto open = engine::Texture::Create({1, 1});
    const std::uint8_t white[4] = {255, 255, 255, 255};
    open->Upload(white);
    PixelCalculatorWithJob::Pieces = [&] {
        return std::vector<ComparedPiece>(kPieces, {nullptr, open, glm::vec4(1, 0, 0, 1)});
    };
    auto& manager = Manager();
    RunSeconds(2);
    EndLevel(manager);
    // This is past the one-second wait but short of the two seconds of comparing; the next 1.2
    // seconds bring the total to 2.4 and past both.
    RunSeconds(1.2);
    EXPECT_TRUE(manager.IsLevelEnding()) << "the level closed on part of its pieces";
    EXPECT_EQ(Player().CurrentLevel, 1);
    RunSeconds(1.2);
    EXPECT_FALSE(manager.IsLevelEnding());
    EXPECT_EQ(Player().CurrentLevel, 2);
    // The hook is static and its lambda refers to locals of this test, so it is emptied before
    // they go.
    PixelCalculatorWithJob::Pieces = {};
}

TEST_F(LevelFlowTest, TheEpicFillsReportLeavesTheCountsOfALevelThatEndsDuringIt) {
    Config().LevelOrder = {22, 25};
    Config().AccuracyMode = 2;
    auto& calculator = engine::Object::Create("Accuracy").AddComponent<PixelCalculatorWithJob>();
    // So many pieces that the report's compare, one every second frame, is still going when the level ends.
    constexpr int kPieces = 60;
    auto texel = [](std::array<uint8_t, 4> rgba) {
        auto texture = engine::Texture::Create({1, 1});
        texture->Upload(rgba);
        return texture;
    };
    auto open = texel({255, 255, 255, 255}), red = texel({255, 0, 0, 255});
    PixelCalculatorWithJob::Pieces = [&] {
        // A red texel against a red target gives the compare pixels to count, so a score of zero
        // can only mean that it was cleared.
        return std::vector<ComparedPiece>(kPieces, {red, open, glm::vec4(1, 0, 0, 1)});
    };
    auto& manager = Manager();
    RunSeconds(2);
    manager.OnEpicFillUnlocked();
    // Ten frames cover about five of the sixty compares, so the report is still under way when the
    // level ends.
    Run(10);
    EndLevel(manager);
    // Even if the two compares run one after the other, about 110 frames remain of the first and
    // 120 are needed for the second, which fits in 300.
    RunSeconds(5);
    EXPECT_TRUE(manager.IsResultsOpen());
    EXPECT_GT(calculator.CompletedPixels, 0) << "the level's score was cleared";
    PixelCalculatorWithJob::Pieces = {};
}

TEST_F(LevelFlowTest, LoadingLevelsOverAndOverDoesNotGrowTheGpuMemory) {
    auto& manager = Manager();
    auto cycle = [&] {
        for (int id : {25, 8, 55, 22}) {
            manager.LoadLevel(id);
            // Solver textures are otherwise made when a piece is first dyed, so they are forced
            // here to make each load hold real memory.
            for (int i = 0; i < manager.Level->pieceCount; ++i)
                if (auto* fluid = manager.Level->SolverOf(i)) fluid->CreateTextures();
            RunSeconds(1.2);
        }
    };
    cycle();
    // The baseline is taken after one full round, so memory that is kept for good after a first
    // use does not count as growth. Each later reading comes at the same point, with level 22
    // loaded.
    const int64_t settled = engine::Stats().gpuBytes;
    cycle();
    cycle();
    EXPECT_EQ(engine::Stats().gpuBytes, settled);
}

}  // namespace
}  // namespace tincture
