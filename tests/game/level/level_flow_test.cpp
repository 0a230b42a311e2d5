/*
 * Checks the rules for picking levels and handing out syringes, and the record that a level leaves
 * behind when the game closes. The rules are plain functions tested by tables. The record travels
 * from SaveLevelClosedData through the preference store to TrySendLevelClosedData, which reports
 * it and removes it. The provider's outcome is mostly observed through log lines, so the exact
 * wording of those lines matters here.
 */
#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "game/level/game_close_provider.h"
#include "game/level/level_rules.h"
#include "game/sdkglue/analytics_manager.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

TEST(LevelRules, TheOrderRepeatsAndBadInputFallsBackWithAnError) {
    const std::vector<int> order = GameConfigModel{}.LevelOrder;
    ASSERT_EQ(order.size(), 76u);
    struct Case {
        std::vector<int> order;
        int number, id, errors;
    };
    // Level numbers count from 1 and wrap after 76 entries: 77 gives index 76 % 76 = 0, the first
    // entry, 8. Numbers below 1 also give the first entry but log an error, and an empty order
    // gives the fallback id.
    for (const auto& c : {Case{order, 1, 8, 0}, Case{order, 2, 22, 0}, Case{order, 76, 1, 0}, Case{order, 77, 8, 0},
                          Case{order, 0, 8, 1}, Case{order, -5, 8, 1}, Case{{}, 3, kFallbackLevelId, 1}}) {
        LogCapture capture;
        EXPECT_EQ(LevelIdFor(c.order, c.number), c.id) << "level number " << c.number;
        EXPECT_EQ(capture.Count(engine::LogType::Error), c.errors);
    }
}

TEST(LevelRules, APieceTakesASyringeForEachPartAndForEachTenthOfItsSquare) {
    struct Case {
        float share;
        int parts;
        float syringes;
    };
    // The result is the larger of the part count and the tenths rounded up, and at least 1: a
    // share of 0.36 is 3.6 tenths, so 4; 0.1 in three parts needs 3; nothing at all still takes 1.
    for (auto c : {Case{0.05f, 1, 1}, Case{0, 0, 1}, Case{0.36f, 1, 4}, Case{0.1f, 3, 3}, Case{0.18f, 1, 2}})
        EXPECT_NEAR(SyringesToCover(c.share, c.parts), c.syringes, 1e-4f) << c.share << ", " << c.parts;
}

TEST(LevelRules, EpicFillSyringesFanFromLeftToRight) {
    // Keys are degrees that grow from left through ahead (negative z) to right, so sorting by them
    // gives the fan.
    const float left = EpicFanKey({-0.4f, 0, 0}), ahead = EpicFanKey({0, 0, -0.4f});
    const float right = EpicFanKey({0.4f, 0, 0}), behind = EpicFanKey({0.0f, 0, 0.4f});
    EXPECT_NEAR(left, 270, 1e-3);
    EXPECT_NEAR(ahead, 360, 1e-3);
    EXPECT_NEAR(right, 450, 1e-3);
    EXPECT_NEAR(behind, 540, 1e-3);
    // A point with no horizontal offset has no direction and sorts as straight ahead.
    EXPECT_NEAR(EpicFanKey({0, 0.3f, 0}), 360, 1e-3);
    // The jump in the keys lies straight behind: exactly behind is 540, but a little to the left
    // of that falls below the left key of 270.
    EXPECT_LT(EpicFanKey({-0.1f, 0, 0.4f}), left);
}

TEST(LevelClosedRecord, KeepsItsMembersInOrderAndRefusesWhatIsNotARecord) {
    const LevelClosedData data{12, 55, "ads", 3, 41.5f, 4, "item_1/item_2", "red/blue"};
    // Member order is compared as text, so reordering the members changes the stored format and
    // fails here.
    EXPECT_EQ(data.ToJson(), R"({"levelNumber":12,"levelID":55,"levelType":"ads","tries":3,"time":41.5,"hintUses":4,)"
                             R"("items":"item_1/item_2","colors":"red/blue"})");
    auto back = LevelClosedData::FromJson(data.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), data.ToJson());
    // Unknown members are ignored and absent ones stay at zero; a member of the wrong type, as in
    // the list below, rejects the whole record.
    auto partial = LevelClosedData::FromJson(R"({"levelID":8,"unknown":true})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->levelID, 8);
    EXPECT_EQ(partial->tries, 0);
    for (const char* bad : {"", "not json", "[1,2]", R"({"levelID":"eight"})", R"({"time":"soon"})"})
        EXPECT_FALSE(LevelClosedData::FromJson(bad)) << bad;
}

class GameCloseTest : public testing::GameSceneTest {
protected:
    static bool Stored() { return engine::Preferences().HasKey(GameCloseProvider::_levelClosedDataKey); }
};

TEST_F(GameCloseTest, ARecordLeftByClosingIsReportedOnceAsAGameCloseWithNoAccuracy) {
    engine::Object::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // The level number is not passed to SaveLevelClosedData; the saved 7 comes from the player
    // record.
    Player().CurrentLevel = 7;
    LogCapture capture;
    GameCloseProvider::SaveLevelClosedData(25, "normal", 2, 12.5f, 0, "item_cone", "cherry");
    EXPECT_EQ(capture.CountContaining(R"(GameCloseProvider.SaveLevelClosedData: [{"levelNumber":7,"levelID":25,)"), 1);
    ASSERT_TRUE(Stored());

    // Reopening the store between saving and sending makes the record come from what was stored,
    // as after a restart.
    _store.Reopen();
    GameCloseProvider::TrySendLevelClosedData();
    EXPECT_EQ(capture.CountContaining("GameCloseProvider.TrySendLevelClosedData: [True]"), 1);
    // The level time goes out in whole seconds, halves to the even one.
    EXPECT_EQ(capture.CountContaining("LevelFinish [7, 25, normal, 2, game_close, 12, 0, 0, item_cone, cherry]"), 1);
    EXPECT_FALSE(Stored());

    GameCloseProvider::TrySendLevelClosedData();
    EXPECT_EQ(capture.CountContaining("GameCloseProvider.TrySendLevelClosedData: [False]"), 1);
    // The capture spans both sends, so a count of 1 means the second one reported nothing.
    EXPECT_EQ(capture.CountContaining("game_close"), 1);
}

TEST_F(GameCloseTest, AnUnreadableRecordIsDroppedWithAnError) {
    engine::Object::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // The JSON stops after the colon, so it cannot be parsed.
    engine::Preferences().SetString(GameCloseProvider::_levelClosedDataKey, "{\"levelID\":");
    LogCapture capture;
    GameCloseProvider::TrySendLevelClosedData();
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
    EXPECT_EQ(capture.CountContaining("LevelFinish"), 0);
    // The unreadable record must go as well, or each later attempt would meet it again and log the
    // same error.
    EXPECT_FALSE(Stored());
}

TEST_F(GameCloseTest, DeletingSaysWhetherThereWasARecord) {
    LogCapture capture;
    GameCloseProvider::DeleteLevelClosedData();
    GameCloseProvider::SaveLevelClosedData(8, "normal", 1, 3, 0, "", "");
    GameCloseProvider::DeleteLevelClosedData();
    // The first deletion finds nothing and logs False; the one after the save logs True.
    EXPECT_EQ(capture.CountContaining("GameCloseProvider.DeleteLevelClosedData: [False]"), 1);
    EXPECT_EQ(capture.CountContaining("GameCloseProvider.DeleteLevelClosedData: [True]"), 1);
    EXPECT_FALSE(Stored());
}

}  // namespace
}  // namespace tincture
