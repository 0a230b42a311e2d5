/*
 * Tests the gallery on two levels. The GalleryPlan tests call PlanGallery on plain data and check
 * locks, rewards, banners and positions. The fixture tests build the real canvas and a
 * LevelManager, tap cells through OnSelected and follow the result into the level, the log and the
 * player's stored data. Player data, level packs, UI context and the rewarded ad hooks are shared
 * static state, so SetUp fills them before it builds the canvas. A cell is found by its index
 * across all collections, which differs from the id of the level it opens.
 */
#include <gtest/gtest.h>

#include "engine/gfx/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "game/data/level_packs.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/tool_models.h"
#include "game/tools/tool_prefabs.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/gallery_layout.h"
#include "game/ui/gallery_prefabs.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/ui_skin_gallery.h"
#include "tests/game/level/level_play_test.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

// A level is its id and whether it must be earned with a video; `needed` is how many completed
// cells open the collection.
LevelPack Pack(int needed, std::vector<CollectionLevel> levels) {
    return {0, needed, std::move(levels)};
}

TEST(GalleryPlan, CellsAreLockedPassedAndRewardedByTheRecordAndTheCollections) {
    // Three collections: 3 cells open from the start, 2 that open at 2 completed, 1 that opens at 5.
    const std::vector<LevelPack> packs = {Pack(0, {{22, false}, {25, true}, {55, true}}),
                                          Pack(2, {{8, true}, {9, false}}), Pack(5, {{10, true}})};
    struct Case {
        std::vector<int> completed;
        std::vector<bool> locked, rewarded, passed;
        int newlyUnlocked, lastPassed;
    };
    // A cell can be locked and rewarded at once, like cell 3 in the first row, and completing a
    // rewarded cell clears its flag, like cell 2 in the second. A banner is newly unlocked only
    // when progress equals its need: 2 opens banner 0 and 5 opens banner 1. Progress 0 gives -1
    // because the first collection has no banner.
    const Case cases[] = {
        {{}, {0, 0, 0, 1, 1, 1}, {0, 1, 1, 1, 0, 1}, {0, 0, 0, 0, 0, 0}, -1, -1},
        // Completing the second cell brings progress to 2: the second collection has just opened.
        {{0, 2}, {0, 0, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 0, 0}, 0, 2},
        {{0, 1, 2, 3, 4}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 0}, 1, 4},
    };
    for (const Case& c : cases) {
        const GalleryPlan plan = PlanGallery(packs, c.completed, GalleryMetrics{}, 3);
        // The loop indexes six cells, so a wrong count has to end the test here.
        ASSERT_EQ(plan.cells.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const GalleryCell& cell = plan.cells[i];
            EXPECT_EQ(cell.index, i);
            EXPECT_EQ(cell.locked, c.locked[i]) << "cell " << i << " of " << c.completed.size() << " completed";
            EXPECT_EQ(cell.rewarded, c.rewarded[i]) << "cell " << i << " of " << c.completed.size() << " completed";
            EXPECT_EQ(cell.passed, c.passed[i]) << "cell " << i << " of " << c.completed.size() << " completed";
        }
        EXPECT_EQ(plan.newlyUnlockedBanner, c.newlyUnlocked);
        EXPECT_EQ(plan.lastPassedCell, c.lastPassed);
        ASSERT_EQ(plan.banners.size(), 2u);
        EXPECT_EQ(plan.banners[1].progress, static_cast<int>(c.completed.size()));
        EXPECT_EQ(plan.banners[1].needed, 5);
    }
}

TEST(GalleryPlan, BannersFollowEveryCollectionButTheFirstAndTakeTheirPictureByTheCellsBefore) {
    const GalleryMetrics m;
    // Cells stand in two columns at -x and x, and y falls by one row step after each pair.
    const float row = m.RowStep(), x = m.levelSize * 0.5f + m.levelSize * m.spacing;
    auto six = [] { return Pack(0, std::vector<CollectionLevel>(6, {1, false})); };
    // The last argument is the number of banner pictures; a banner takes the count of cells before
    // its collection modulo that number.
    const GalleryPlan plan = PlanGallery({six(), six(), six()}, {}, m, 3);
    ASSERT_EQ(plan.banners.size(), 2u);
    EXPECT_EQ(plan.banners[0].sprite, 0) << "6 mod 3";
    EXPECT_EQ(plan.banners[1].sprite, 0) << "12 mod 3";
    // Every collection with 0 needed has just opened at progress 0; the last one wins.
    EXPECT_EQ(plan.newlyUnlockedBanner, 1);
    EXPECT_EQ(plan.cells[0].position, glm::vec2(-x, -m.paddingTop));
    // Cell 5 is the right one of the third row, two row steps below the first. The next banner
    // hangs collectionPadding under that row.
    EXPECT_EQ(plan.cells[5].position, glm::vec2(x, -(m.paddingTop + 2 * row)));
    EXPECT_FLOAT_EQ(plan.banners[0].position.y, -(m.paddingTop + 2 * row + m.collectionPadding));

    // A single first cell leaves the second collection without a banner; an odd collection ends on the left,
    // and the next banner stands below that last row.
    const GalleryPlan odd = PlanGallery(
        {Pack(0, {{1, false}}), Pack(0, std::vector<CollectionLevel>(3, {1, false})), Pack(0, {{1, false}})}, {}, m, 2);
    // Three collections would give two banners, but the single first cell removes one. The
    // remaining banner belongs to the third collection, which has 1 + 3 cells before it.
    ASSERT_EQ(odd.banners.size(), 1u);
    EXPECT_EQ(odd.banners[0].sprite, 0) << "4 mod 2";
    // Cells 1 to 3 form the second collection: 1 is left, 2 is right, and 3 starts a new row on
    // the left.
    EXPECT_FLOAT_EQ(odd.cells[3].position.x, -x);
    EXPECT_FLOAT_EQ(odd.cells[3].position.y, odd.cells[2].position.y - row);
    EXPECT_FLOAT_EQ(odd.banners[0].position.y, odd.cells[3].position.y - m.collectionPadding);
    // The content ends one paddingTop below the position of the last cell.
    EXPECT_FLOAT_EQ(odd.height, -odd.cells.back().position.y + m.paddingTop);
}

// The gallery over the real level flow, opened as a third level would open it.
class GalleryScreenTest : public testing::LevelPlayTest {
protected:
    // Cells 0 to 2 come from the first pack and cell 3 from the second, which needs 3 completed.
    // With only cell 0 completed, cell 3 starts locked and cell 1 waits for a video. The canvas
    // must be built before UpdateElements, so that GetElement can find the gallery.
    void SetUp() override {
        LevelPlayTest::SetUp();
        UIContext::Forget();
        RewardedAds::Current = {};
        Config().GalleryMode = 1;
        Player().CurrentLevel = 3;
        Player().CompletedGalleryLevels = {0};
        LevelPacks::Instance().Packs = {Pack(0, {{25, false}, {8, true}, {55, false}}), Pack(3, {{22, false}})};
        BuildGalleryCanvas(nullptr);
        UIContext::UpdateElements();
        gallery = UIContext::GetElement<UIGallery>();
        manager = &engine::Object::Create("LevelManager").AddComponent<LevelManager>();
        Run();
    }
    void TearDown() override {
        // The show hook captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        RewardedAds::Current = {};
        UIContext::Forget();
        DrawnSceneTest::TearDown();
    }
    // The reference lasts only as long as the gallery's cells, which are cleared when a level
    // opens, so ask again after a reopening. An unknown index throws, which fails the test.
    UICollection& Cell(int index) {
        for (auto& cell : gallery->Cells())
            if (cell->Id == index) return *cell;
        throw std::runtime_error("no such cell");
    }
    // A rewarded ad that is ready, and pays as told.
    void LoadRewarded(bool pays) {
        // The completion runs inside show, so the outcome of the video is known before OnSelected
        // returns. Each call replaces the earlier hooks, while placements keeps growing through
        // the test.
        RewardedAds::Current.isLoaded = [] { return true; };
        RewardedAds::Current.show = [this, pays](std::function<void(bool)> completion, const std::string& placement) {
            placements.push_back(placement);
            completion(pays);
        };
    }

    UIGallery* gallery = nullptr;
    LevelManager* manager = nullptr;
    std::vector<std::string> placements;
};

// Goes through the outcomes in turn on one gallery: no video, an unpaid video, a locked cell, then
// a paid video. The first three must leave it open without a level, or the later steps would start
// from the wrong state.
TEST_F(GalleryScreenTest, ARewardedCellOpensItsLevelOnlyOnceTheVideoPaid) {
    ASSERT_TRUE(gallery && gallery->IsOpen());
    EXPECT_FALSE(manager->Level);
    UICollection& rewarded = Cell(1);
    EXPECT_TRUE(rewarded.IsRewarded);
    EXPECT_TRUE(rewarded.RewardedImage->GetObject().ActiveSelf());
    EXPECT_TRUE(Cell(0).IsPassed && !Cell(0).RewardedImage->GetObject().ActiveSelf());
    EXPECT_TRUE(Cell(3).IsLocked && Cell(3).LockImage->GetObject().ActiveSelf());

    // No video ready: the notice slides in, and goes after its second.
    rewarded.OnSelected();
    EXPECT_TRUE(gallery->noVideoPopUp->ActiveSelf());
    RunSeconds(1.5);
    EXPECT_FALSE(gallery->noVideoPopUp->ActiveSelf());
    EXPECT_FALSE(manager->Level);

    // A video that ends without the reward leaves the cell as it was; so does a locked cell's tap.
    LoadRewarded(false);
    rewarded.OnSelected();
    Cell(3).OnSelected();
    Run();
    EXPECT_FALSE(manager->Level);
    EXPECT_TRUE(rewarded.IsRewarded);
    EXPECT_TRUE(gallery->IsOpen());

    // The capture has to exist before the tap, because the start of the level is logged while it
    // opens.
    LogCapture capture;
    LoadRewarded(true);
    rewarded.OnSelected();
    Run();
    ASSERT_TRUE(manager->Level);
    EXPECT_EQ(manager->LevelId(), 8);
    // The index is the cell's place in the gallery, while 8 above is the id of the level in that
    // cell.
    EXPECT_EQ(manager->SelectedLevelIndex, 1);
    EXPECT_FALSE(gallery->IsOpen());
    EXPECT_TRUE(gallery->Cells().empty());
    // Two entries, for the unpaid and the paid video, also show that the tap on the locked cell
    // asked for none.
    EXPECT_EQ(placements, (std::vector<std::string>{"play_rewarded_level", "play_rewarded_level"}));
    EXPECT_EQ(capture.CountContaining("LevelStart [3, 8, ads,"), 1) << "reported as a rewarded level";
}

TEST_F(GalleryScreenTest, TheNextOpeningAsksAgainForTheRewardedCellAndShowsTheLastPlayedOneLit) {
    LoadRewarded(true);
    Cell(1).OnSelected();
    Run();
    ASSERT_TRUE(manager->Level);
    // The level is removed without being completed, so the record still holds only cell 0 and the
    // cell asks for its video again.
    manager->DestroyLevel();
    gallery->Activate();
    Run();
    EXPECT_TRUE(Cell(1).IsRewarded) << "until it is completed";
    EXPECT_TRUE(gallery->LightEffect->GetObject().ActiveSelf()) << "the last played cell is lit";
    EXPECT_EQ(engine::ui::RectOf(gallery->LightEffect->GetObject()).AnchoredPosition(),
              engine::ui::RectOf(Cell(1).GetObject()).AnchoredPosition());
    RunSeconds(2.5);
    EXPECT_FALSE(gallery->LightEffect->GetObject().ActiveSelf());
    // One completed cell out of 3 + 1 in the two packs.
    EXPECT_EQ(gallery->PaintedText->String(), "1 of 4 painted");
}

TEST_F(GalleryScreenTest, ALaterOpeningCelebratesTheCollectionThatTheLastCellOpened) {
    // SetUp has already opened the gallery with the old record; closing it first makes Activate a
    // fresh opening that reads the new one.
    gallery->Deactivate();
    // Three completed cells exactly meet the second pack's need, which makes its banner the newly
    // unlocked one.
    Player().CompletedGalleryLevels = {0, 1, 2};
    manager->SelectedLevelIndex = 2;
    gallery->Activate();
    Run();
    ASSERT_EQ(gallery->Banners().size(), 1u);
    EXPECT_FALSE(Cell(3).IsLocked);
    EXPECT_FALSE(gallery->LightEffect->GetObject().ActiveSelf()) << "no cell is highlighted";
    EXPECT_FALSE(gallery->Raycaster()->Enabled()) << "touches wait for the banner";
    // Brackets the wait: touches are still off after half a second and on again by about 0.7, when
    // the confetti and the shine must be running.
    RunSeconds(0.5);
    EXPECT_FALSE(gallery->Raycaster()->Enabled());
    RunSeconds(0.2);
    EXPECT_TRUE(gallery->Raycaster()->Enabled());
    EXPECT_TRUE(gallery->Confetti->IsAlive());
    EXPECT_TRUE(gallery->Banners()[0]->Shine->Sweeping());
}

TEST_F(GalleryScreenTest, APickedSkinIsStoredAndDressesTheSyringeOfTheNextLevel) {
    gallery->OnSkinButton();
    auto* skins = UIContext::GetElement<UISkinGallery>();
    ASSERT_TRUE(skins && skins->IsOpen());
    EXPECT_FALSE(gallery->IsOpen());
    ASSERT_EQ(skins->Skins().size(), ToolModelIds().size());
    UISkin* third = nullptr;
    for (auto& skin : skins->Skins()) {
        EXPECT_EQ(skin->IsSelected, skin->Id == kDefaultToolModel);
        // Keeps the pointer for the tap below; the assertion after the loop stops the test if
        // there is no skin 3.
        if (skin->Id == 3) third = skin.TryGet();
    }
    ASSERT_TRUE(third);
    third->OnSelected();
    // Checks all skins again, since picking one must also clear the previous choice.
    for (auto& skin : skins->Skins()) {
        EXPECT_EQ(skin->IsSelected, skin->Id == 3);
        EXPECT_EQ(skin->SelectedImage->ActiveSelf(), skin->Id == 3);
    }
    EXPECT_EQ(skins->ChosenName->String(), ToolModelName(3));
    // Reads the data back from storage, so a choice kept only in memory would fail the next check.
    PlayerData::LoadData();
    EXPECT_EQ(Player().ModelIndex, 3) << "stored";

    skins->OnGalleryButton();
    EXPECT_TRUE(gallery->IsOpen());
    // Cell 2 is open and needs no video, so it starts its level although no ad hooks are set.
    Cell(2).OnSelected();
    Run();
    ASSERT_TRUE(manager->Level && manager->Syringe);
    auto* base = manager->Syringe->baseModels.TryGet();
    ASSERT_TRUE(base && base->GetComponent<engine::MeshRenderer>());
    // Compares mesh pointers: the syringe must hold the very mesh that LoadToolModel returns for
    // the chosen skin, not one that merely looks like it.
    EXPECT_EQ(base->GetComponent<engine::MeshRenderer>()->mesh, LoadToolModel(3)->BaseModel);
}

}  // namespace
}  // namespace tincture
