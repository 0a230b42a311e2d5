/*
 * Checks how the game's configuration moves between its built-in defaults, its stored JSON record
 * and the shared model. The tests change that model, call LoadData or SaveData, and compare the
 * model, the text in the fixture's preference store and the number of logged errors. The fixture
 * unloads the resources around each test, so a test has to set up the state it relies on.
 */
#include "game/data/game_config.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/data/data_fixture.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

class GameConfigTest : public testing::DataTest {
protected:
    GameConfigModel& Model() { return GameConfig::Instance().Model; }
};

TEST_F(GameConfigTest, WithNothingStoredTheBuiltInDefaultsHold) {
    // A value other than the default 0, so that the check below shows that loading resets the
    // model even when nothing is stored.
    Model().GalleryMode = 7;
    GameConfig::LoadData();
    auto& model = Model();
    ASSERT_EQ(model.LevelOrder.size(), 76u);
    EXPECT_EQ(std::vector<int>(model.LevelOrder.begin(), model.LevelOrder.begin() + 3), (std::vector<int>{8, 22, 55}));
    auto sorted = model.LevelOrder;
    std::sort(sorted.begin(), sorted.end());
    // No equal neighbours after sorting means that the 76 ids are distinct. They lie between 1 and
    // 78, so two ids of that range are left out.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(sorted.front(), 1);
    EXPECT_EQ(sorted.back(), 78);
    EXPECT_FLOAT_EQ(model.HoldTimerToDye, 0.3f);
    EXPECT_EQ(model.AccuracyMode, 1);
    EXPECT_EQ(model.GalleryMode, 0);
    EXPECT_FALSE(model.ColorSwatchRewardedList);
    // Loading the defaults must not write them to the store.
    EXPECT_FALSE(_store.Prefs().HasKey(GameConfig::kPreferenceKey));
}

TEST_F(GameConfigTest, StoredRecordHasEveryFieldInOrderAndReadsBackTheSame) {
    auto& model = Model();
    model = GameConfigModel();
    model.ColorSwatchRewardedList = {{1, 0}, {}};
    model.DropperRadiusMinMax = {0.1f, 0.7f};
    model.MoveSpeed = 2.25f;
    model.IOSInterstitialNotifyShow = true;
    GameConfig::SaveData();
    auto text = _store.Prefs().GetString(GameConfig::kPreferenceKey);

    // The ordered type keeps the keys as they stand in the text. The plain one would sort them by
    // name and hide a wrong order.
    auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names, expected;
    for (auto& [name, value] : json.items()) names.push_back(name);
    for (auto& field : GameConfigModel::Fields()) expected.emplace_back(field.name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(expected.size(), 66u);
    // Floats are written in their short form: 0.3f widened to a double would read
    // 0.300000011920929. The comma after 0.3 makes sure that no more digits follow.
    for (auto piece : {"\"HoldTimerToDye\":0.3,", "\"DropperRadiusMinMax\":{\"x\":0.1,\"y\":0.7}",
                       "\"ColorSwatchRewardedList\":[[1,0],[]]", "\"IsFluidDirectionConstant\":false"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece;

    // Back to the defaults, so that the equal text below can come only from the stored record.
    model = GameConfigModel();
    GameConfig::LoadData();
    EXPECT_EQ(Model().ToJson(), text);
}

TEST_F(GameConfigTest, ReadingStartsFromTheDefaultsAndSurvivesOddRecords) {
    struct Case {
        const char* stored;
        int galleryMode;
        float moveSpeed;
        int errors;
    };
    // An unknown key is skipped without an error. One field of the wrong type drops the whole
    // record: beside "fast", the valid GalleryMode 1 is lost too and reads 0.
    for (auto c : {Case{R"({"GalleryMode":1})", 1, 1.6f, 0}, Case{R"({"Retired":5,"MoveSpeed":2})", 0, 2, 0},
                   Case{R"({"GalleryMode":1,"MoveSpeed":"fast"})", 0, 1.6f, 1}, Case{"{broken", 0, 1.6f, 1},
                   Case{"[1,2]", 0, 1.6f, 1}}) {
        SCOPED_TRACE(c.stored);
        _store.Prefs().SetString(GameConfig::kPreferenceKey, c.stored);
        LogCapture capture;
        GameConfig::LoadData();
        EXPECT_EQ(Model().GalleryMode, c.galleryMode);
        EXPECT_FLOAT_EQ(Model().MoveSpeed, c.moveSpeed);
        EXPECT_EQ(Model().AccuracyMode, 1);
        EXPECT_EQ(capture.Count(engine::LogType::Error), c.errors);
    }

    // A float under the key where a string belongs counts as one error, and the stale 7 gives way
    // to the default.
    _store.Prefs().SetFloat(GameConfig::kPreferenceKey, 2.5f);
    Model().GalleryMode = 7;
    LogCapture capture;
    GameConfig::LoadData();
    EXPECT_EQ(Model().GalleryMode, 0);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
}

TEST_F(GameConfigTest, AssetHoldsTheDropCurveAndTheDevelopmentLevel) {
    auto& config = GameConfig::Instance();
    EXPECT_FALSE(config.GravityCurve.Empty());
    EXPECT_FLOAT_EQ(config.GravityCurve.Evaluate(1), 1);
    int loaded = -1;
    GameConfig::LevelLoader = [&loaded](int id) { loaded = id; };
    GameConfig::LOADLEVEL();
    // The loader is static and holds a reference to a local of this test, so it is cleared before
    // that local goes.
    GameConfig::LevelLoader = {};
    EXPECT_EQ(loaded, config.LEVELID);
}

}  // namespace
}  // namespace tincture
