/*
 * Tests how the game's config is put together at the start and when the game scene is loaded. The
 * merge tests call MergeGameConfig directly on a remote service with its defaults set, and read
 * the outcome back from the preferences. The loader tests run a SceneLoader frame by frame, with
 * the consent step and the game scene replaced by hooks, and count the loads.
 */
#include "game/startup/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/data/level_packs.h"
#include "game/data/remote_config_binding.h"
#include "game/startup/game_scene.h"
#include "tests/game/data/remote_service.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

// Each test starts with the remote defaults in place; what differs is the player and config
// records it stores before merging.
class MergeTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bool done = false;
        // The defaults are set asynchronously, so the service is run until the callback has come.
        // Without the wait a merge could start before they are there.
        RemoteConfigBinding::SetDefaultValuesAsync(_remote.Service(), {}, [&done] { done = true; });
        ASSERT_TRUE(_remote.RunUntil([&done] { return done; }));
    }

    static engine::Prefs& Prefs() { return engine::Preferences(); }
    // Parsed from the preferences, so it shows what a merge has written and not what is held in
    // memory.
    static GameConfigModel Stored() { return GameConfigModel::FromJson(Prefs().GetString(GameConfig::kPreferenceKey)); }
    static void StorePlayer(std::string_view version) {
        PlayerDataModel player;
        player.CurrentVersion = version;
        Prefs().SetString(PlayerData::kPreferenceKey, player.ToJson());
    }

    testing::RemoteService _remote;
};

TEST_F(MergeTest, AFirstStartStoresTheRemoteDefaultsOverTheBuiltInOnes) {
    ASSERT_TRUE(MergeGameConfig(&_remote.Service(), /*isRemoteFetched=*/false));
    const auto model = Stored();
    EXPECT_EQ(model.AccuracyMode, 2);
    EXPECT_EQ(model.ActivePiecesMode, 2);
    EXPECT_EQ(model.LevelOrder.front(), 22);
    EXPECT_TRUE(Prefs().HasKey(LevelPacks::kPreferenceKey));
    EXPECT_EQ(LevelPacks::Instance().Packs.at(0).Levels.at(0).LevelId, 22);
}

TEST_F(MergeTest, ALaterStartWithoutRemoteValuesKeepsTheStoredRecord) {
    // The stored version equals the running one, which marks the record as current and worth
    // keeping.
    StorePlayer(engine::Application::Version());
    GameConfigModel stored;
    stored.ActivePiecesMode = 0;
    stored.LevelOrder = {25, 8};
    Prefs().SetString(GameConfig::kPreferenceKey, stored.ToJson());
    ASSERT_TRUE(MergeGameConfig(&_remote.Service(), false));
    // The whole text is compared: with nothing fetched, the merge must not touch any field, nor
    // write level packs.
    EXPECT_EQ(Prefs().GetString(GameConfig::kPreferenceKey), stored.ToJson());
    EXPECT_FALSE(Prefs().HasKey(LevelPacks::kPreferenceKey));

    // Values fetched in this start are merged over it.
    _remote.Serve({{"ActivePiecesMode", "1"}});
    ASSERT_TRUE(MergeGameConfig(&_remote.Service(), true));
    EXPECT_EQ(Stored().ActivePiecesMode, 1);
}

TEST_F(MergeTest, AnUpdateDropsTheRecordOfTheOlderVersion) {
    // A version other than the running one: the stored mode 0 gives way to the remote default, 2.
    StorePlayer("0.9");
    GameConfigModel stored;
    stored.ActivePiecesMode = 0;
    Prefs().SetString(GameConfig::kPreferenceKey, stored.ToJson());
    ASSERT_TRUE(MergeGameConfig(&_remote.Service(), false));
    EXPECT_EQ(Stored().ActivePiecesMode, 2);
}

TEST_F(MergeTest, ARecordThatDoesNotParseIsLeftAsItWasAndTheSceneStillLoads) {
    StorePlayer(engine::Application::Version());
    // A word where a number belongs makes the parse fail. The merge then returns false and leaves
    // the text as it stands.
    Prefs().SetString(GameConfig::kPreferenceKey, "{\"AccuracyMode\":\"two\"}");
    LogCapture capture;
    EXPECT_FALSE(MergeGameConfig(&_remote.Service(), false));
    EXPECT_EQ(Prefs().GetString(GameConfig::kPreferenceKey), "{\"AccuracyMode\":\"two\"}");
    EXPECT_EQ(capture.CountContaining("the remote data is corrupt"), 1);

    std::vector<std::string> events;
    SceneLoader::LogAnalyticsEvent = [&events](const std::string& name) { events.push_back(name); };
    int loads = 0;
    engine::SceneManager::Register(kGameSceneIndex, "game under test", [&loads] { ++loads; });
    engine::Object::Create("SceneLoader").AddComponent<SceneLoader>();
    Run(3);
    EXPECT_EQ(events, std::vector<std::string>{"corrupt_remote_data"});
    EXPECT_EQ(loads, 1);
    // Both hooks refer to locals of this test, so they are taken off before it returns.
    SceneLoader::LogAnalyticsEvent = {};
    engine::SceneManager::Unregister("game under test");
}

// StartSdk only keeps the callback it is given, so a test gives consent when it chooses by calling
// it.
class LoaderTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::SceneManager::Register(kGameSceneIndex, "game under test", [this] { ++loads; });
        SceneLoader::StartSdk = [this](std::function<void()> accepted) { consent = std::move(accepted); };
    }
    // The hooks are static and outlive the fixture; left in place, they would reach into an ended
    // test from the next one.
    void TearDown() override {
        SceneLoader::StartSdk = {};
        SceneLoader::RemoteService = nullptr;
        engine::SceneManager::Unregister("game under test");
        GameSceneTest::TearDown();
    }

    int loads = 0;
    std::function<void()> consent;
};

TEST_F(LoaderTest, WaitsForConsentAndThenAtMostTenSecondsForTheRemoteValues) {
    // A service whose answers never come back: the defaults, and so the fetch, never end.
    platform::RemoteConfig silent("file:/nonexistent", [](std::function<void()>) {});
    SceneLoader::RemoteService = &silent;
    auto& loader = engine::Object::Create("SceneLoader").AddComponent<SceneLoader>();
    // Longer than the ten seconds allowed for the values, so no load here shows that the limit
    // does not run before consent.
    RunSeconds(12);
    EXPECT_EQ(loads, 0);
    ASSERT_TRUE(consent);
    consent();
    // 9.9 seconds and then 10.2 in all bracket the limit from both sides.
    RunSeconds(9.9);
    EXPECT_EQ(loads, 0);
    RunSeconds(0.3);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(loader.IsCompleted());
    // A further second would reveal a second load.
    RunSeconds(1);
    EXPECT_EQ(loads, 1);
}

TEST_F(LoaderTest, ReadyValuesLetTheFirstFrameAfterConsentMerge) {
    engine::Object::Create("SceneLoader").AddComponent<SceneLoader>();
    Run(2);
    consent();
    // Two frames are far short of the time limit, so this load comes from the values being ready.
    Run(2);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(engine::Preferences().HasKey(GameConfig::kPreferenceKey));
}

}  // namespace
}  // namespace tincture
