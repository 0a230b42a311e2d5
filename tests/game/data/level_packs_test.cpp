/*
 * Compares the level collections of the data asset with their JSON text, and checks when a stored
 * copy takes their place.
 */
#include "game/data/level_packs.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/data/data_fixture.h"

namespace tincture {
namespace {

class LevelPacksTest : public testing::DataTest {};

TEST_F(LevelPacksTest, TheAssetsCollectionsAreTheRemoteDefault) {
    auto& packs = LevelPacks::Instance().Packs;
    ASSERT_EQ(packs.size(), 1u);
    auto& cells = packs[0].Levels;
    ASSERT_EQ(cells.size(), 90u);
    EXPECT_EQ(cells.front().LevelId, 22);
    EXPECT_EQ(cells.back().LevelId, 86);
    EXPECT_TRUE(cells[13].IsRewarded);
    EXPECT_EQ(cells[13].LevelId, 26);
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](auto& c) { return c.IsRewarded; }), 8);

    auto text = LevelPacks::DefaultJson();
    EXPECT_TRUE(text.starts_with(R"([{"Id":0,"ProgressNeeded":0,"Levels":[{"LevelId":22,"IsRewarded":false},)"))
        << text.substr(0, 80);
    EXPECT_EQ(text, LevelPacks::ToJson(packs));
}

TEST_F(LevelPacksTest, StoredCollectionsAreWrittenButNotReadBackAtStart) {
    // Stored before this test first asks for the instance, so the 90 levels show that the asset
    // wins until LoadData is called.
    _store.Prefs().SetString(LevelPacks::kPreferenceKey, R"([{"Id":4,"ProgressNeeded":9,"Levels":[]}])");
    EXPECT_EQ(LevelPacks::Instance().Packs.at(0).Levels.size(), 90u);

    LevelPacks::LoadData();
    ASSERT_EQ(LevelPacks::Instance().Packs.size(), 1u);
    EXPECT_EQ(LevelPacks::Instance().Packs[0].ProgressNeeded, 9);

    // ProgressNeeded is left out here and comes back as 0 in the saved text.
    LevelPacks::Instance().Packs = LevelPacks::Parse(R"([{"Id":1,"Levels":[{"LevelId":3,"IsRewarded":true}]}])");
    LevelPacks::SaveData();
    EXPECT_EQ(_store.Prefs().GetString(LevelPacks::kPreferenceKey),
              R"([{"Id":1,"ProgressNeeded":0,"Levels":[{"LevelId":3,"IsRewarded":true}]}])");

    // Without a record LoadData leaves an empty list; it does not fall back to the asset's
    // collection.
    _store.Prefs().Delete(LevelPacks::kPreferenceKey);
    LevelPacks::LoadData();
    EXPECT_TRUE(LevelPacks::Instance().Packs.empty());
}

}  // namespace
}  // namespace tincture
