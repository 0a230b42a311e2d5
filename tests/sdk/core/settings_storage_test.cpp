/*
 * Tests small core services: text helpers, the settings, the preference store and the id
 * generator. The settings tests share a fixture that points the engine at an empty temporary
 * assets folder and forgets the loaded settings before and after each test, so that each one
 * decides what there is to load. The store is tested across a killed process and the generator
 * across threads.
 */
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/settings/settings.h"
#include "sdk/core/constants.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/core/settings.h"
#include "sdk/core/snowflake.h"
#include "sdk/core/string_utils.h"
#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

TEST(StringUtils, ConfiguredTextsTurnTheirWrittenEscapesIntoLineBreaks) {
    struct Case {
        std::string_view value, original, result;
    };
    // The inputs hold a backslash and a letter as two characters. Only the n and r forms are
    // turned; a written tab stays as it is. An empty value gives way to the built-in text.
    for (auto c : {Case{"", "built in", "built in"}, Case{"a\\nb", "x", "a\nb"}, Case{"a\\rb", "x", "a\rb"},
                   Case{"\\r\\n", "x", "\r\n"}, Case{"a\\tb", "x", "a\\tb"}})
        EXPECT_EQ(StringUtils::GetValueOrOriginal(c.value, c.original), c.result) << c.value;
}

TEST(StringUtils, AdTypesHaveNamesAndOthersNone) {
    struct Case {
        int type;
        std::string_view name;
    };
    for (auto c : {Case{0, "banner"}, Case{1, "interstitial"}, Case{2, "rewarded"}, Case{3, ""}, Case{-1, ""}})
        EXPECT_EQ(StringUtils::GetAdType(c.type), c.name) << c.type;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's final name over the X's, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tincture-assets-XXXXXX";
        _assets = mkdtemp(pattern);
        engine::Application::SetAssetsPath(_assets);
        Settings::Forget();
    }
    void TearDown() override {
        Settings::Forget();
        engine::Application::SetAssetsPath("assets");
        std::filesystem::remove_all(_assets);
    }
    std::filesystem::path _assets;
};

TEST_F(SettingsTest, WithoutTheAssetAnEmptyOneIsKeptForTheRun) {
    testing::LogCapture capture;
    EXPECT_EQ(Settings::NullableInstance(), nullptr);
    // NullableInstance reports the missing asset as null, while Instance makes an object with
    // default values and returns that same one from then on.
    Settings& settings = Settings::Instance();
    EXPECT_EQ(settings.LumoGameId, "");
    EXPECT_EQ(settings.LogLevel, LogLevel::Error);
    EXPECT_FALSE(settings.UsePushNotifications);
    EXPECT_EQ(&Settings::Instance(), &settings);
}

TEST_F(SettingsTest, ComesFromTheSdkObjectOfTheBuildSettings) {
    Settings::UseBuildSettings(platform::Settings(
        nlohmann::json({{"sdk", {{"LumoGameId", "game-7"}, {"LogLevel", 3}, {"UsePushNotifications", true}}}})));
    auto& settings = Settings::Instance();
    EXPECT_EQ(settings.LumoGameId, "game-7");
    EXPECT_EQ(settings.LogLevel, LogLevel::Debug);
    EXPECT_TRUE(settings.UsePushNotifications);
    EXPECT_EQ(settings.AndroidBannerAdUnitId, "");
}

TEST_F(SettingsTest, ShippedSettingsLeaveTheSigningFieldsEmpty) {
    // This replaces the empty folder of SetUp with the build's own assets before anything is
    // loaded.
    engine::Application::SetAssetsPath(testing::BuildAssets());
    auto asset = Settings::NullableInstance();
    ASSERT_NE(asset, nullptr);
    for (auto* field : {&asset->KeystoreName, &asset->KeystorePass, &asset->KeyaliasName, &asset->KeyaliasPass})
        EXPECT_EQ(*field, "");
}

TEST_F(SettingsTest, AnSdkValueOfAnotherKindCountsAsAbsent) {
    testing::LogCapture capture;
    // A number where a text belongs rejects the whole sdk object, not just the one field, and is
    // logged as one error.
    Settings::UseBuildSettings(platform::Settings(nlohmann::json({{"sdk", {{"LumoGameId", 7}}}})));
    EXPECT_EQ(Settings::NullableInstance(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
}

TEST(PrefsStorage, AWriteSurvivesTheProcessBeingKilledAtOnce) {
    testing::TemporaryStore store;
    pid_t child = fork();
    if (child == 0) {
        PrefsStorage::Instance().SetInt(Constants::ConfigLogLevel, 3);
        PrefsStorage::Instance().SetString(Constants::AppVersion, "1.2");
        // SIGKILL cannot be caught, so no destructor or exit handler runs in the child. What the
        // parent finds afterwards must have been written by the two Set calls themselves. It also
        // keeps the child from running on into the parent's checks.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent opened its store before the fork; opening it again makes it read what the child
    // left in the file.
    store.Reopen();
    auto& prefs = PrefsStorage::Instance();
    EXPECT_EQ(prefs.GetInt(Constants::ConfigLogLevel, -1), 3);
    EXPECT_EQ(prefs.GetString(Constants::AppVersion), "1.2");
    prefs.Delete(Constants::AppVersion);
    EXPECT_FALSE(prefs.HasKey(Constants::AppVersion));
    EXPECT_EQ(prefs.GetFloat(Constants::AppVersion, 0.5f), 0.5f);
}

TEST(Snowflake, IdsGrowAndNeverRepeatAcrossThreads) {
    constexpr int kThreads = 4, kIds = 5000;
    std::vector<std::vector<std::int64_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&ids, t] {
            // Each thread appends only to its own list, and the outer vector is never resized, so
            // no lock is needed.
            for (int i = 0; i < kIds; ++i) ids[t].push_back(Snowflake::Instance().Generate());
        });
    for (auto& thread : threads) thread.join();
    std::set<std::int64_t> all;
    for (auto& list : ids) {
        // Sorted order alone would let equal neighbours through. The size of the set catches
        // those, and repeats between threads as well: 4 times 5000 ids must leave 20000.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), std::size_t{kThreads * kIds});
}

}  // namespace
}  // namespace kivra
