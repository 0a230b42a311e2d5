#include <array>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "game/level/level_prefab.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture {
namespace {

class LevelAssetCacheTest : public testing::DrawnSceneTest {
protected:
    static void SetUpTestSuite() { OpenWindow({64, 64}); }
    void SetUp() override {
        DrawnSceneTest::SetUp();
        ForgetLevelAssets();
    }
    void TearDown() override {
        ForgetLevelAssets();
        DrawnSceneTest::TearDown();
    }
};

// A replay reuses the level that was built, but a long session keeps only the last few levels it played: the one
// played longest ago goes first, and playing a level again makes it the latest.
TEST_F(LevelAssetCacheTest, KeepsTheLevelsPlayedLast) {
    const std::array<int, kKeptLevelAssets> kept = {22, 25, 136, 55};
    std::map<int, std::weak_ptr<const LevelAsset>> built;
    for (int id : kept) built[id] = LoadLevelAsset(id);

    EXPECT_EQ(LoadLevelAsset(22), built[22].lock());
    LoadLevelAsset(131);

    EXPECT_TRUE(built[25].expired());
    for (int id : {22, 136, 55}) EXPECT_EQ(LoadLevelAsset(id), built[id].lock()) << "level " << id;
}

}  // namespace
}  // namespace tincture
