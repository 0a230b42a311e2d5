// Reading the game configuration: defaults, remote values, the game's overrides and the stepback settings.

#include <gtest/gtest.h>

#include "gameconfig/config/v6/resources/config.pb.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/constants.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra {
namespace {

using gameconfig::v6::config::resources::Config;

// Feeds replies straight to the configuration store, without a server, and checks what each of its
// readers then gives. The fixture starts the SDK without its init; Apply builds a reply and hands
// it to the store's success handler, which takes in the key values, the cached stepback settings
// and the log switches. The tests read the result back through the getters, the logger, the stored
// preferences and a platform hook. These are reached through global accessors, so the checks see
// the same objects that the handler changed.
class GameConfigValues : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        Start(/*init=*/false);
    }
    KivraGameConfig& Store() { return KivraGameConfig::Instance(); }
    void Apply(std::map<std::string, std::string> values, std::function<void(Config&)> more = {}) {
        Config reply;
        // Creates the game section even when there are no values, so Apply({}) still delivers a
        // reply that has one.
        reply.mutable_game();
        for (auto& [key, value] : values) (*reply.mutable_game()->mutable_values())[key] = value;
        if (more) more(reply);
        Store().OnGetGameConfigSuccess(reply);
    }
};

TEST_F(GameConfigValues, ReadsFallBackFromTheReplyToTheDefaults) {
    testing::LogCapture log;
    EXPECT_EQ(Store().GetIntValue("no_such_key"), -1);
    EXPECT_EQ(log.CountContaining("[WARN]Kivra/GetValue: Requested key no_such_key was neither in Remote or defaults"),
              1);
    EXPECT_EQ(Store().GetIntValue(GlobalConfigKeys::InterstitialIntervalSeconds), 30);
    EXPECT_EQ(Store().GetValue(GlobalConfigKeys::RateUsTitleText), "Like the game?");
    EXPECT_EQ(Store().GetStringValueWithOverride("ad_interval_days_config", "ad_interval_days_config"), "[30]");
    // A key that is present in the reply hides its default even when its text is empty:
    // rate_us_type reads -1 as an int and false as a bool, not its default 0.
    Apply({{"rate_us_type", ""}, {"rate_us_show_level", "x5"}, {"digger_banner_step", "2.5"}});
    EXPECT_EQ(Store().GetIntValue(GlobalConfigKeys::RateUsType), -1)
        << "an empty remote text, although the default is 0";
    EXPECT_FALSE(Store().GetBoolValue(GlobalConfigKeys::RateUsType));
    EXPECT_DOUBLE_EQ(Store().GetDoubleValue(GlobalConfigKeys::DiggerBannerStep), 2.5);

    ExpectExceptions(1);
    EXPECT_EQ(Store().GetIntValue(GlobalConfigKeys::RateUsShowLevel), -1) << "an unparsable text is logged";
}

TEST_F(GameConfigValues, TheGamesOverrideWinsAndAnUnparsableOneReachesTheCaller) {
    SetRemoteValues({{"rate_us_type", std::string("2")}, {"kivra_rewarded_grace", std::string("")}});
    EXPECT_EQ(Store().GetIntValueWithOverride(GlobalConfigKeys::RateUsType, RemoteConfigOverrideKeys::RateUsType), 2);
    EXPECT_EQ(Store().GetIntValueWithOverride(GlobalConfigKeys::RewardedGraceSeconds,
                                              RemoteConfigOverrideKeys::RewardedGraceSeconds),
              5)
        << "an empty override is none";
    // The plain getter logs a bad remote text and returns -1. The override getter lets the
    // exception out, so its callers must be ready for it.
    SetRemoteValues({{"rate_us_type", std::string("often")}});
    EXPECT_THROW(Store().GetIntValueWithOverride(GlobalConfigKeys::RateUsType, RemoteConfigOverrideKeys::RateUsType),
                 std::invalid_argument);
}

TEST_F(GameConfigValues, StepbackSettingsComeFromTheReplyOrAllFallBackTogether) {
    // Makes a callback for Apply with one banner and one rewarded threshold and no interstitial
    // one. The text is captured by value because the returned lambda outlives this call.
    auto steps = [](std::string bannerCpm) {
        return [bannerCpm](Config& reply) {
            auto* banner = reply.mutable_stepback()->add_banner_cpm_thresholds();
            banner->set_cpm(bannerCpm);
            banner->set_stepback(4);
            auto* rewarded = reply.mutable_stepback()->add_rewarded_cpm_thresholds();
            rewarded->set_cpm("1.25");
            rewarded->set_stepback(2);
        };
    };
    Apply({{"stepback_ad_timeout", "12"}, {"stepback_exclude_networks", R"(["a","b"])"}}, steps(""));
    auto config = *Store().CachedStepbackConfig;
    EXPECT_EQ(config.AdTimeout, 12);
    EXPECT_EQ(config.ExcludeNetworks, (std::vector<std::string>{"a", "b"}));
    EXPECT_DOUBLE_EQ(config.BannerCPMThresholds->at(0).Cpm, 0) << "an empty cpm is 0";
    EXPECT_EQ(config.BannerCPMThresholds->at(0).Stepback, 4);
    EXPECT_DOUBLE_EQ(config.RewardedCPMThresholds->at(0).Cpm, 1.25);
    EXPECT_TRUE(config.InterstitialCPMThresholds->empty());

    // One cpm that is not a number discards all the thresholds, not just its own: the valid
    // rewarded entry with stepback 2 also gives way to 3000, and the interstitial list gets an
    // entry too.
    Apply({}, steps("cheap"));
    config = *Store().CachedStepbackConfig;
    EXPECT_EQ(config.AdTimeout, 30);
    for (auto* list : {&config.BannerCPMThresholds, &config.InterstitialCPMThresholds, &config.RewardedCPMThresholds}) {
        ASSERT_EQ((*list)->size(), 1u);
        EXPECT_EQ((*list)->at(0).Stepback, 3000);
    }
}

TEST_F(GameConfigValues, EveryReplySetsTheStoredLogLevel) {
    Apply({{"force_log_level", "1"}, {"log_level", "2"}});
    EXPECT_EQ(Log::Instance().GetLogLevel(), LogLevel::Info);
    EXPECT_EQ(PrefsStorage::Instance().GetInt(Constants::ConfigLogLevel, -1), 2);
    // A forced level does not outlast the next reply: with the switch off, the logger goes from
    // Info to Error and the stored number from 2 to 0.
    Apply({{"force_log_level", "0"}});
    EXPECT_EQ(Log::Instance().GetLogLevel(), LogLevel::Error);
    EXPECT_EQ(PrefsStorage::Instance().GetInt(Constants::ConfigLogLevel, -1), 0);
}

TEST_F(GameConfigValues, OnlyAReplyWithBothSwitchesOnStartsTheDebugConsole) {
    int starts = 0;
    Platform::Current().startDebugConsole = [&starts] { ++starts; };
    struct Case {
        const char* force;
        const char* console;
        int started;
    };
    // The cases share one SDK start, so the counter is reset for each, and the pair that starts
    // the console comes last.
    for (auto c : {Case{"0", "0", 0}, Case{"0", "1", 0}, Case{"1", "0", 0}, Case{"1", "1", 1}}) {
        starts = 0;
        Apply({{"force_log_level", c.force}, {"enable_sr_debugger", c.console}});
        EXPECT_EQ(starts, c.started) << "force_log_level " << c.force << ", enable_sr_debugger " << c.console;
    }
    // The hook holds a reference to the local counter, so it must be cleared before the test
    // returns.
    Platform::Current().startDebugConsole = {};
}

}  // namespace
}  // namespace kivra
