/*
 * Drives the debug options by name and checks what each leaves in the preferences or in the
 * configuration. Each test builds the options with MakeDebugOptions, finds one through Option,
 * sets or invokes it, then reads the result back. Player values are parsed from the stored JSON,
 * so a value changed only in memory does not pass.
 */
#include "game/sdkglue/debug_options.h"

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "platform/debug_console/debug_console.h"
#include "tests/game/data/data_fixture.h"

namespace tincture {
namespace {

using DebugOptionsTest = testing::DataTest;

// Throws when the name is unknown, so the test fails with the option's name instead of following a
// null pointer.
const platform::DebugOption& Option(const platform::DebugOptionContainer& options, std::string_view name) {
    const auto* option = options.Find(name);
    if (!option) throw std::runtime_error(std::string(name) + " is missing");
    return *option;
}

TEST_F(DebugOptionsTest, PlayerValuesStayWhereTheirReadersWorkAndAreSavedAtOnce) {
    PlayerData::Instance().Reset();
    auto options = MakeDebugOptions();
    struct Case {
        const char* name;
        double written;
        int kept;
    };
    // Levels are held at 1 or above and modes within 0 to 2, so -7 is kept as 1 and 3 as 2. A
    // fraction goes to a whole number: 1.4 is kept as 1.
    for (auto c : {Case{"CurrentLevel", 5, 5}, Case{"CurrentLevel", 0, 1}, Case{"CurrentLevel", -7, 1},
                   Case{"PerformanceMode", 2, 2}, Case{"PerformanceMode", 3, 2}, Case{"PerformanceMode", -1, 0},
                   Case{"PerformanceMode", 1.4, 1}}) {
        Option(*options, c.name).Set(c.written);
        const auto stored = PlayerDataModel::FromJson(engine::Preferences().GetString(PlayerData::kPreferenceKey));
        const int value = std::string_view(c.name) == "CurrentLevel" ? stored.CurrentLevel : stored.PerformanceMode;
        EXPECT_EQ(value, c.kept) << c.name << " " << c.written;
    }
}

TEST_F(DebugOptionsTest, ConfigurationValuesWriteTheRecordInForce) {
    auto options = MakeDebugOptions();
    Option(*options, "MoveSpeed").Set(2.5);
    Option(*options, "PlayMode").Set(2);
    const auto stored = GameConfigModel::FromJson(engine::Preferences().GetString(GameConfig::kPreferenceKey));
    EXPECT_FLOAT_EQ(stored.MoveSpeed, 2.5f);
    EXPECT_EQ(stored.PlayMode, 2);
    Option(*options, "LOADLEVELID").Set(136);
    EXPECT_EQ(GameConfig::Instance().LEVELID, 136);
    // The vector comparison checks the order of the categories as well as their names.
    EXPECT_EQ(options->Categories(), (std::vector<std::string>{"Ads", "GDPR", "AppOpen", "Optin", "Level", "Data",
                                                               "Utilities", "GameMode", "Player", "Gameplay"}));
}

TEST_F(DebugOptionsTest, ClearWithoutAnOptinControllerForgetsOnlyTheAnswer) {
    auto& prefs = engine::Preferences();
    prefs.SetInt("IDFAOptinResponse", 1);
    prefs.SetInt("optin_a_shown", 1);
    // The temporary container lives to the end of this statement, so the option is still valid
    // while it is invoked.
    Option(*MakeDebugOptions(), "Clear").invoke();
    EXPECT_FALSE(prefs.HasKey("IDFAOptinResponse"));
    EXPECT_TRUE(prefs.HasKey("optin_a_shown"));
}

TEST_F(DebugOptionsTest, DeleteAllWipesEveryKey) {
    auto& prefs = engine::Preferences();
    prefs.SetString("PlayerData", "{}");
    prefs.SetInt("Kivra.SessionCount", 3);
    Option(*MakeDebugOptions(), "DeleteAll").invoke();
    EXPECT_TRUE(prefs.Keys().empty());
}

}  // namespace
}  // namespace tincture
