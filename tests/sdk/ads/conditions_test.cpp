// The SDK's interstitial pacing rules, read from the game configuration at each check.

#include <gtest/gtest.h>

#include "sdk/ads/ad_conditions.h"
#include "sdk/analytics/kivra_analytics.h"
#include "tests/sdk/ads/ads_world.h"

namespace kivra {
namespace {

// Drives AdConditions through level results, shown ads and remote values, and checks when it lets
// an interstitial through. Time comes from the test clock, so the waits are exact sums of the
// seconds run. AreConditionsMet is more than a query: it can advance the lose pattern or put up a
// rewarded ad itself, so the number and order of calls in a test matter. Tests that need no ad
// clear the unit ids; the others start with ads loaded or with fill turned off.
class ConditionsTest : public testing::AdsWorld {
protected:
    using Values = std::map<std::string, platform::RemoteConfig::Value>;
    AdConditions _conditions;
    testing::LogCapture _log;

    void With(const Values& values) { SetRemoteValues(values); }
    // Past the default grace (5 s) and interval (30 s) of a run that has shown nothing yet.
    void PastTheStart() { RunSeconds(31); }
};

TEST_F(ConditionsTest, TheIntervalFollowsTheModeAndItsList) {
    _settings["sdk"] = nlohmann::json::object();
    Start();
    Run();
    const int sessions = KivraAnalytics::Instance()->UserData().AmountSession;
    ASSERT_EQ(sessions, 1);
    struct Case {
        const char* mode;
        const char* key;
        const char* list;
        int interval;
    };
    // In the first session, modes 1 to 4 take the first entry of their list, so [60, 45, 30] gives
    // 60. Mode 0 ignores its list, and an empty, malformed or non-numeric list falls back to the
    // default of 30.
    for (const Case& c :
         {Case{"0", "ad_interval_sessions_config", "[60, 45, 30]", 30},
          Case{"2", "ad_interval_sessions_config", "[60, 45, 30]", 60},
          Case{"2", "ad_interval_sessions_config", "[12]", 12}, Case{"1", "ad_interval_days_config", "[60, 30]", 60},
          Case{"3", "ad_interval_ads_config", "[20, 10]", 20}, Case{"4", "ad_interval_session_ads_config", "[25]", 25},
          Case{"2", "ad_interval_sessions_config", "[]", 30},
          Case{"2", "ad_interval_sessions_config", "not a list", 30},
          Case{"2", "ad_interval_sessions_config", "[\"x\"]", 30}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.list);
        With({{"ad_interval_config_id", std::string(c.mode)}, {c.key, std::string(c.list)}});
        EXPECT_EQ(_conditions.GetCurrentAdInterval(), c.interval);
    }
}

TEST(AdConditionsIndex, TheCountPicksItsEntryAndTheLastOneFromThereOn) {
    struct Case {
        int n, count, index;
    };
    // The index is clamped to 0..count - 1: with three entries, 7 gives 2 and -4 gives 0.
    for (auto c : {Case{0, 3, 0}, Case{2, 3, 2}, Case{3, 3, 2}, Case{7, 3, 2}, Case{-4, 3, 0}})
        EXPECT_EQ(AdConditions::IndexFor(c.n, c.count), c.index) << c.n;
}

TEST_F(ConditionsTest, GraceAndIntervalHoldEvenBeforeAnyAd) {
    _settings["sdk"] = nlohmann::json::object();
    Start();
    RunSeconds(4);
    EXPECT_FALSE(_conditions.AreConditionsMet());
    EXPECT_EQ(_log.CountContaining("Rewarded Grace: "), 1);
    RunSeconds(20);
    EXPECT_FALSE(_conditions.AreConditionsMet());
    // A count of one also shows that the check at 4 s stopped at the grace rule, before it reached
    // the interval.
    EXPECT_EQ(_log.CountContaining("Inter Interval: "), 1);
    RunSeconds(7);
    EXPECT_TRUE(_conditions.AreConditionsMet());

    _conditions.InterstitialDisplayed();
    RunSeconds(10);
    EXPECT_FALSE(_conditions.AreConditionsMet()) << "30 s from the last interstitial";
    // Comes 10 s into the interval. The next check is 31 s after the interstitial but only 21 s
    // after this ad, so an unrewarded ad does not restart the interval either.
    _conditions.RewardedVideoDisplayed(false);
    RunSeconds(21);
    EXPECT_TRUE(_conditions.AreConditionsMet()) << "a rewarded ad without its reward starts no grace";
    _conditions.RewardedVideoDisplayed(true);
    EXPECT_FALSE(_conditions.AreConditionsMet());
}

TEST_F(ConditionsTest, TheLosePatternSkipsAndShowsInTurnAndAWinRestartsIt) {
    StartAds();
    With({{"lose_inter_config", std::string("[0, 1]")}});
    PastTheStart();
    _conditions.OnLevelFailed();
    // In the list 0 skips and 1 shows. The third check reads entry 2 mod 2 = 0 and skips again,
    // while the stored index runs on to 3 without wrapping.
    const std::vector<bool> expected{false, true, false};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(_conditions.AreConditionsMet(), expected[i]) << i;
    EXPECT_EQ(_conditions.LastLoseLevelIndex(), 3);
    _conditions.OnLevelSuccess();
    EXPECT_EQ(_conditions.LastLoseLevelIndex(), 0);
    EXPECT_TRUE(_conditions.AreConditionsMet()) << "the pattern applies after lost levels only";
    _conditions.OnLevelFailed();
    EXPECT_FALSE(_conditions.AreConditionsMet());
}

TEST_F(ConditionsTest, WithoutAnAdASkipAdvancesTheLosePatternAndAShowWaits) {
    StartAds({{"fill", false}});
    PastTheStart();
    _conditions.OnLevelFailed();
    With({{"lose_inter_config", std::string("[0]")}});
    EXPECT_FALSE(_conditions.AreConditionsMet());
    EXPECT_EQ(_conditions.LastLoseLevelIndex(), 1);
    // The index is 1 and the list has one entry, so 1 mod 1 = 0 picks the 1. The check passes, but
    // the index stays put because no interstitial is ready to be shown.
    With({{"lose_inter_config", std::string("[1]")}});
    EXPECT_TRUE(_conditions.AreConditionsMet());
    EXPECT_EQ(_conditions.LastLoseLevelIndex(), 1);
}

TEST_F(ConditionsTest, ARewardedAdTakesTheThirdInterstitialsPlaceAfterAWin) {
    StartAds();
    With({{"rewarded_inter_config", std::string("[3]")}});
    PastTheStart();
    _conditions.OnLevelSuccess();
    for (int i = 0; i < 2; ++i) _conditions.InterstitialDisplayed();
    // Clears the 30 s interval, so that only the impression count can decide the next check.
    RunSeconds(31);
    EXPECT_TRUE(_conditions.AreConditionsMet()) << "two are not yet three";
    _conditions.InterstitialDisplayed();
    RunSeconds(31);
    // False here means that the check has already put up the rewarded ad in the interstitial's
    // place, so the caller must not show another.
    EXPECT_FALSE(_conditions.AreConditionsMet());
    EXPECT_EQ(_log.CountContaining("Showing Rewarded instead of Interstitial: Inters Watched since last interval "
                                   "rewarded: 3 Current inter config: 3 index: 0 LastLevelStatus: Success"),
              1);
    EXPECT_EQ(_conditions.InterImpressionsInRewardedInterval(), 0);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->kind, platform::FullScreenAdCard::Kind::Rewarded);
    EXPECT_EQ(_log.CountContaining("VideoAdsStarted: [rewarded], [sdk_interstitial]"), 1);
    CloseCard();
}

}  // namespace
}  // namespace kivra
