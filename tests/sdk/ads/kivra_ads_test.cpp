// The ad front end over the ad stand-in: every completion runs exactly once, whatever becomes of the ad.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/core/constants.h"
#include "sdk/core/prefs_storage.h"
#include "tests/sdk/ads/ads_world.h"

namespace kivra {
namespace {

class KivraAdsTest : public testing::AdsWorld {
protected:
    testing::LogCapture _log;
    int _completions = 0;
    std::vector<bool> _rewards;

    void ShowInterstitial(std::string_view placement = "level_end") {
        Ads().ShowInterstitial([this] { ++_completions; }, placement, true, false);
    }
    void ShowRewarded(std::string_view placement = "epic_fill") {
        Ads().ShowRewardedVideo([this](bool rewarded) { _rewards.push_back(rewarded); }, placement);
    }
    int Watched(std::string_view type) {
        return _log.CountContaining(fmt::format("KivraAnalytics - VideoAdsWatch: [{}]", type));
    }
};

TEST_F(KivraAdsTest, AnInterstitialCompletesOnceOnEveryPath) {
    struct Case {
        const char* path;
        nlohmann::json ads;
        bool rateUsDue;
        bool noUnit;
        int watched;
        const char* line;
    };
    for (const Case& c : {
             Case{"closed", {}, false, false, 1, "Showing interstitial..."},
             Case{"not loaded", {{"fill", false}}, false, false, 0, "Interstitial is not ready to be displayed"},
             Case{"failed to display", {{"fail_display", true}}, false, false, 0, "Showing interstitial..."},
             Case{"rate-us instead", {}, true, false, 0, "Trying to show RateUS"},
             Case{"no unit", {}, false, true, 0, "No registered Insterstitial Unit!"},
         }) {
        SCOPED_TRACE(c.path);
        // Has to come before StartAds, since the unit ids must be in the settings when the SDK
        // starts.
        if (c.noUnit) _settings["sdk"]["AndroidInterstitialAdUnitId"] = "";
        StartAds(c.ads);
        if (c.rateUsDue) SetRemoteValues({{"rate_us_show_level", std::string("0")}});
        // The loop reuses one fixture object, so the count of the path before must not carry over.
        _completions = 0;
        ShowInterstitial();
        // Only the paths that really put up an ad have a card here; the others must complete
        // without anything being closed.
        if (Card()) {
            EXPECT_EQ(_completions, 0) << "not before the ad has closed";
            RunSeconds(1.5);
            CloseCard();
        }
        // The extra time gives a late or repeated completion the chance to show up before the
        // count is compared with one.
        RunSeconds(2);
        EXPECT_EQ(_completions, 1);
        EXPECT_EQ(Watched("interstitial"), c.watched);
        EXPECT_GE(_log.CountContaining(c.line), 1);
        if (c.rateUsDue) {
            EXPECT_EQ(_log.CountContaining("VideoAdsAvailable"), 0) << "no ad event when the prompt takes its place";
            EXPECT_TRUE(PrefsStorage::Instance().HasKey(Constants::RateUs));
        }
        TearDown();
        _log.Lines.clear();
        SetUp();
    }
}

TEST_F(KivraAdsTest, EachOfTwoInterstitialsCompletesItsOwnCallerOnce) {
    StartAds();
    int first = 0, second = 0;
    Ads().ShowInterstitial([&first] { ++first; }, "stop_dye", true, false);
    CloseCard();
    ASSERT_TRUE(RunFor([this] { return Ads().IsInterstitialAvailable(); })) << "the next ad loads after a close";
    Ads().ShowInterstitial([&second] { ++second; }, "next_piece", true, false);
    CloseCard();
    RunSeconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(_log.CountContaining("VideoAdsWatch: [interstitial], [next_piece], [watched]"), 1);
}

TEST_F(KivraAdsTest, AFailedDisplayReleasesTheCallerAndTheNextAdStillCompletesAlone) {
    StartAds({{"fail_display", true}});
    ShowInterstitial();
    RunSeconds(0.2);
    EXPECT_EQ(_completions, 1);
    // A failed display counts like a failed load. The 0.2 s run above is shorter than the ln 2 =
    // 0.69 s wait, so no reload has yet set the count back to zero.
    EXPECT_EQ(Ads().Interstitial()->RetryCount(), 1);

    Mediation().MutableOptions().failDisplay = false;
    ASSERT_TRUE(RunFor([this] { return Ads().IsInterstitialAvailable(); }));
    int later = 0;
    Ads().ShowInterstitial([&later] { ++later; }, "color_pick", true, false);
    CloseCard();
    EXPECT_EQ(_completions, 1) << "the failed one is not run again by the next close";
    EXPECT_EQ(later, 1);
}

TEST_F(KivraAdsTest, TheNoticeStandsBetweenTheRequestAndTheAd) {
    StartAds();
    std::function<void()> pending;
    // The notice receives the function that starts the ad and keeps it. Until that function is
    // called there is no card and no start event, so a notice that drops it would hold the
    // caller's completion back.
    KivraAds::InterstitialNotice = [&pending](std::function<void()> start) { pending = std::move(start); };
    ShowInterstitial();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(_log.CountContaining("VideoAdsStarted: [interstitial]"), 0);
    pending();
    EXPECT_NE(Card(), nullptr);
    EXPECT_EQ(_log.CountContaining("VideoAdsStarted: [interstitial], [level_end], [start]"), 1);
    CloseCard();
    EXPECT_EQ(_completions, 1);
}

TEST_F(KivraAdsTest, ARewardedAdPaysOnlyWhenItsCountdownRanOut) {
    StartAds();
    ShowRewarded();
    RunSeconds(1);
    CloseCard();
    // Comparing the whole list also proves that the callback ran just once.
    EXPECT_EQ(_rewards, std::vector<bool>{false}) << "an early close pays nothing";

    // Outlasts the 5 s cool-down between rewarded requests. A request made too early would be
    // answered with false at once, and no card would come up.
    RunSeconds(5);
    ASSERT_TRUE(RunFor([this] { return Ads().Rewarded()->IsLoaded(); }));
    ShowRewarded("2x Accuracy");
    // Long enough for the countdown to run out, so the reward is earned before the card is closed.
    RunSeconds(3.2);
    EXPECT_TRUE(Card()->Earned());
    CloseCard();
    EXPECT_EQ(_rewards, (std::vector<bool>{false, true}));
    EXPECT_EQ(_log.CountContaining("VideoAdsWatch: [rewarded], [2x Accuracy], [watched]"), 1);

    RunSeconds(5);
    ASSERT_TRUE(RunFor([this] { return Ads().Rewarded()->IsLoaded(); }));
    ShowRewarded();
    RunSeconds(0.5);
    CloseCard();
    EXPECT_EQ(_rewards.back(), false) << "the reward of the ad before does not pay for this one";
}

TEST_F(KivraAdsTest, ARefusedRewardedRequestGetsFalseOnce) {
    struct Case {
        const char* path;
        nlohmann::json ads;
        bool noUnit;
        const char* line;
    };
    for (const Case& c : {Case{"not loaded", {{"fill", false}}, false, "Rewarded Video is not loaded yet!"},
                          Case{"failed to display", {{"fail_display", true}}, false, "Received reward: False"},
                          Case{"no unit", {}, true, "No rewarded video ad registered!"}}) {
        SCOPED_TRACE(c.path);
        if (c.noUnit) _settings["sdk"]["AndroidRewardedVideoAdUnitId"] = "";
        StartAds(c.ads);
        // The list belongs to the fixture and would otherwise still hold the answer from the path
        // before.
        _rewards.clear();
        ShowRewarded();
        RunSeconds(1);
        EXPECT_EQ(_rewards, std::vector<bool>{false});
        EXPECT_GE(_log.CountContaining(c.line), 1);
        TearDown();
        _log.Lines.clear();
        SetUp();
    }
}

TEST_F(KivraAdsTest, RewardedRequestsCoolDownForFiveSecondsEvenWithoutAnAd) {
    StartAds({{"fill", false}});
    // Calls land on whole milliseconds, as the cool-down counts them.
    const double now = _clock->Seconds();
    // Moves to the next whole millisecond: from 12.3456 s the step is 0.0004 s, up to 12.346. The
    // extra 1e-7 keeps floating-point error from leaving the time just below that mark.
    _clock->Advance(std::ceil(now * 1000) / 1000 - now + 1e-7);
    ShowRewarded();  // finds no ad, and still starts the clock
    struct Case {
        double since;         // seconds after that first request
        const char* warning;  // none: accepted
    };
    double at = 0;
    // The time left is rounded up to whole seconds: after 0.999 s, 4.001 s remain and 5 is
    // reported; after 4.999 s, 0.001 s still reports 1. Acceptance at 5.0 s also shows that
    // refused requests do not restart the cool-down.
    for (const Case& c : {Case{0.999, "Please cool down! 5 seconds Remaining"},
                          Case{4.999, "Please cool down! 1 seconds Remaining"}, Case{5.0, nullptr}}) {
        SCOPED_TRACE(c.since);
        // The offsets count from the first request, so the clock moves by the difference: 0.999 s,
        // then 4 s, then 0.001 s.
        _clock->Advance(c.since - at);
        at = c.since;
        const int warnings = _log.CountContaining("Please cool down!");
        _rewards.clear();
        ShowRewarded();
        EXPECT_EQ(_rewards, std::vector<bool>{false});
        // With no fill, an accepted request answers false just like a refused one, so only the
        // number of warnings tells them apart.
        EXPECT_EQ(_log.CountContaining("Please cool down!"), warnings + (c.warning ? 1 : 0));
        if (c.warning) {
            EXPECT_EQ(_log.CountContaining(c.warning), 1);
        }
    }
    _clock->Advance(0.001);
    ShowRewarded();
    // One of the two lines is from the 0.999 s case. The other is new: 4.999 s remain after the
    // request accepted at 5.0 s.
    EXPECT_EQ(_log.CountContaining("Please cool down! 5 seconds Remaining"), 2) << "the accepted one restarted it";
}

TEST_F(KivraAdsTest, ABannerAskedForBeforeTheStartIsShownOnceWithTheLastCallback) {
    _settings["ads"] = nlohmann::json::object();
    Start();
    std::vector<std::string> heard;
    Ads().ShowBanner([&heard](float) { heard.push_back("first"); });
    // Replaces the callback of the request before, which is why only this one is heard, with the
    // banner's height of 50.
    Ads().ShowBanner([&heard](float height) { heard.push_back(fmt::format("second {}", height)); });
    ASSERT_TRUE(RunFor([this] { return Mediation().ShowingBanner() != nullptr; }));
    EXPECT_EQ(heard, std::vector<std::string>{"second 50"});
    Ads().ShowBanner([&heard](float) { heard.push_back("third"); });
    EXPECT_EQ(_log.CountContaining("Banner is already showing!"), 1);

    Ads().HideBanner();
    RunSeconds(0.1);
    EXPECT_EQ(Mediation().ShowingBanner(), nullptr);
    Ads().DestroyBanner();
    // Destroying the banner also gives up its unit, so a later request finds nothing to show,
    // whereas hiding only takes it off the screen.
    Ads().ShowBanner([](float) {});
    EXPECT_EQ(_log.CountContaining("No registered banner unit!"), 1);
}

TEST_F(KivraAdsTest, EveryPaidImpressionReachesAnalyticsAndUnknownUnitsAreNamed) {
    StartAds();
    const int paid = _log.CountContaining("KivraAnalytics - LogPurchase");
    // This unit is none of the three the SDK was started with, so the payment has no ad object
    // behind it. It must still be logged, under the unknown name.
    Mediation().MRec.RevenuePaid.Raise("mrec-9", platform::AdInfo{.AdUnitIdentifier = "mrec-9", .Revenue = 0.01});
    ShowInterstitial();
    Run(2);
    // One payment is from the raised event and one from the interstitial. Counting from the
    // earlier total leaves out payments logged during the start.
    EXPECT_EQ(_log.CountContaining("KivraAnalytics - LogPurchase"), paid + 2);
    EXPECT_EQ(_log.CountContaining("Unknown ad unit impression"), 1);
    EXPECT_EQ(_log.CountContaining("Tracked Interstitial impression event."), 1);
}

}  // namespace
}  // namespace kivra
