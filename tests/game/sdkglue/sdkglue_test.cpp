// The game's bridges to the SDK over the ad stand-in: the pre-ad notice, the interstitial pacing's completion on
// every path, and the level reports.

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/input_manager.h"
#include "game/sdkglue/ad_front_end.h"
#include "game/sdkglue/ad_manager.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/sdkglue/interstitial_notifier.h"
#include "game/sdkglue/sdk_connection.h"
#include "game/ui/rewarded_ads.h"
#include "platform/ads/ad_cards.h"
#include "platform/ads/ad_mediation.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/digger.h"
#include "sdk/ads/kivra_ads.h"
#include "tests/sdk/support/sdk_world.h"

namespace tincture {
namespace {

constexpr float kShowTime = 2;
constexpr float kPopTime = 0.3f;

// A fixture for the game's ad and analytics bridges. The configuration, the player data and the ad
// services are shared by the whole process, so each test resets them on the way in and the ad
// state again on the way out.
class GlueTest : public kivra::testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        Forget();
        // Consent given in an earlier run, so that the ads start without the popup.
        _store.Prefs().SetInt("cons", 1);
        // Fresh models keep timers and levels set by one test from reaching the next.
        GameConfig::Instance().Model = GameConfigModel{};
        PlayerData::Instance().Model = PlayerDataModel{};
        _settings["sdk"] = {{"AndroidBannerAdUnitId", "banner-1"},
                            {"AndroidInterstitialAdUnitId", "inter-1"},
                            {"AndroidRewardedVideoAdUnitId", "rewarded-1"}};
        ConnectAdHooks();
    }
    // The ads are reset while the world still stands, then all their shared state is dropped once
    // it is gone. Clearing the two Current hooks keeps the next test from calling into this one's
    // bridges.
    void TearDown() override {
        kivra::KivraAds::Instance().Reset();
        SdkWorld::TearDown();
        Forget();
        AdFrontEnd::Current = {};
        RewardedAds::Current = {};
    }
    static void Forget() {
        kivra::KivraAds::Instance().Reset();
        kivra::KivraAds::InterstitialNotice = nullptr;
        kivra::AdServices::Forget();
        kivra::Digger::Digger::Forget();
    }

    static GameConfigModel& Config() { return GameConfig::Instance().Model; }
    static platform::FullScreenAdCard* Card() { return kivra::AdServices::Mediation().ShowingCard(); }

    // Makes a notifier in the scene. The configuration is written before the component exists, and
    // one frame runs afterwards so that it has started when the test uses it.
    InterstitialNotifier& Notifier(bool show, float time) {
        Config().AndroidInterstitialNotifyShow = show;
        Config().InterstitialNotifyShowTime = time;
        auto& notifier = engine::Object::Create("InterstitialNotifier").AddComponent<InterstitialNotifier>();
        notifier.settings.viewParametres = {.fillTimeMultiplier = 1, .scalingAnimationTime = kPopTime};
        Run();
        return notifier;
    }

    // Starts the SDK and runs frames until an interstitial has loaded, giving up after 600 so that
    // a load that never comes fails instead of hanging.
    void StartAds() {
        Start();
        for (int i = 0; i < 600 && !kivra::KivraAds::Instance().IsInterstitialAvailable(); ++i) Run();
        ASSERT_TRUE(kivra::KivraAds::Instance().IsInterstitialAvailable());
    }

    kivra::testing::BuildAssetsInUse _assets;
    kivra::testing::LogCapture _log;
};

TEST_F(GlueTest, TheNoticeRunsTheAdAfterItsTimeWhileItsRingFills) {
    Start(false);
    auto& notifier = Notifier(true, kShowTime);
    int started = 0;
    notifier.TryActivateThenInvoke([&started] { ++started; });
    // Both callbacks are kept and run together, which is why the count goes from 0 straight to 2.
    notifier.TryActivateThenInvoke([&started] { ++started; });  // a second request joins the first
    auto& indicator = *notifier.indicator;
    EXPECT_TRUE(indicator.IsShowing());
    // Time is counted from the request: 0.3 s of pop-in and 2 s of show time put the ad at 2.3 s.
    // The checks fall at 0.35 s, at 1.35 s with the ring near (1.35 - 0.3) / 2 = 0.525, at 2.2 s
    // with 0.95, and at 2.35 s, just after the start.
    RunSeconds(kPopTime + 0.05f);
    EXPECT_TRUE(indicator.Ready());
    RunSeconds(kShowTime / 2);
    EXPECT_NEAR(indicator.FillLerp(), 0.5f, 0.05f);
    RunSeconds(kShowTime / 2 - 0.15f);
    EXPECT_EQ(started, 0) << "the ad starts show time + pop-in time after the request";
    EXPECT_NEAR(indicator.FillLerp(), 0.95f, 0.03f) << "full when the ad starts";
    RunSeconds(0.15f);
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(indicator.IsShowing());
    // Waiting longer than a whole notice shows that the callbacks are not run a second time.
    RunSeconds(3);
    EXPECT_EQ(started, 2);
}

TEST_F(GlueTest, WithTheNoticeOffOrOfNoTimeTheAdStartsAtOnce) {
    Start(false);
    struct Case {
        bool show;
        float time;
    };
    // Either condition alone is enough to skip the notice: switched off with a time set, or
    // switched on with a time of 0.
    for (auto c : {Case{false, kShowTime}, Case{true, 0}}) {
        auto& notifier = Notifier(c.show, c.time);
        int started = 0;
        notifier.TryActivateThenInvoke([&started] { ++started; });
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(notifier.indicator->IsShowing());
        // Removed at once, so that the next case has one notifier and the call after the loop
        // finds none in the scene.
        engine::Object::DestroyImmediate(notifier.GetObject());
    }
    int started = 0;
    kivra::KivraAds::InterstitialNotice([&started] { ++started; });
    EXPECT_EQ(started, 1) << "no notice in the scene";
}

// The pacing's completion clears its queue and lets a held finger go once for every offer, whatever becomes of it.
TEST_F(GlueTest, EveryInterstitialOfferEndsOnceThroughTheRealAds) {
    StartAds();
    // With 1 s of notice and 0.3 s of pop-in, an offer's ad comes about 1.3 s after the offer, and
    // the waits below add a small margin to that.
    Notifier(true, 1);
    engine::Object::Create("InputManager").AddComponent<DefaultInputManager>();
    auto& ads = engine::Object::Create("AdManager").AddComponent<AdManager>();
    int released = 0;
    // Counts the releases of the held finger. Each offer must add exactly one, so the expected
    // total climbs 1, 2, 3 through the three ways an offer can end.
    InputManager::Instance()->InputUpEvent.Subscribe(ads, [&released](glm::vec2) { ++released; });
    // With every pacing timer at zero, each offer is due as soon as it is made.
    Config().FirstLevelNoInterTimer = 0;
    Config().InterStopDyeTimer = Config().InterPickColorTimer = Config().InterLevelEndTimer = 0;
    ads.OnLevelStart();
    Run();

    auto& input = *InputManager::Instance();
    input.OnInputDown({1, 1});  // a finger held on a piece when each ad comes
    ads.OnStopDye();
    EXPECT_TRUE(ads.IsQueued);
    RunSeconds(1 + kPopTime + 0.1f);
    ASSERT_NE(Card(), nullptr) << "the card follows the notice";
    // The log count of one further down shows that this offer did not reach the ads.
    ads.OnPickColor();  // dropped while one is under way
    RunSeconds(1.2);
    Card()->Close();
    Run(2);
    EXPECT_FALSE(ads.IsQueued);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(_log.CountContaining("VideoAdsAvailable: [interstitial]"), 1);

    // The ad just shown is used up, so the next offer has to wait for a fresh one; otherwise it
    // would not get as far as the display failure.
    for (int i = 0; i < 600 && !kivra::KivraAds::Instance().IsInterstitialAvailable(); ++i) Run();
    kivra::AdServices::Mediation().MutableOptions().failDisplay = true;
    input.OnInputDown({1, 1});
    ads.OnLevelEnd();
    RunSeconds(1 + kPopTime + 0.2f);
    EXPECT_FALSE(ads.IsQueued) << "an ad that failed to display still ends the offer";
    EXPECT_EQ(released, 2);

    kivra::AdServices::Mediation().MutableOptions().failDisplay = false;
    for (int i = 0; i < 600 && !kivra::KivraAds::Instance().IsInterstitialAvailable(); ++i) Run();
    // With this value the rate-us prompt takes the ad's place. An ad is loaded by now, so it is
    // the prompt and not a missing ad that ends the offer.
    SetRemoteValues({{"rate_us_show_level", std::string("0")}});
    input.OnInputDown({1, 1});
    ads.OnPickColor();
    EXPECT_FALSE(ads.IsQueued) << "the rate-us prompt in the ad's place ends it at once";
    EXPECT_EQ(released, 3);
    EXPECT_EQ(Card(), nullptr);
    // Longer than the notice and its pop-in, so a late second completion would show in the count.
    RunSeconds(3);
    EXPECT_EQ(released, 3);
}

TEST_F(GlueTest, RewardedFeaturesGoThroughTheRealAds) {
    StartAds();
    ASSERT_TRUE(RewardedAds::IsRewardedLoaded());
    std::vector<bool> paid;
    // Collecting the answers in a vector checks two things at once: that the reward was granted,
    // and that the callback ran a single time.
    RewardedAds::ShowRewardedVideo([&paid](bool rewarded) { paid.push_back(rewarded); }, "select_color");
    RunSeconds(3.2);
    Card()->Close();
    Run(2);
    EXPECT_EQ(paid, std::vector<bool>{true});
    // The subscription comes after the first ad has closed, so the count covers the load of its
    // successor and not the one StartAds waited for.
    int loaded = 0;
    engine::Object& owner = engine::Object::Create("Listener");
    RewardedAds::Loaded.Subscribe(owner, [&loaded] { ++loaded; });
    for (int i = 0; i < 600 && !loaded; ++i) Run();
    EXPECT_EQ(loaded, 1) << "the screens hear of the next rewarded ad";
}

TEST_F(GlueTest, LevelReportsNameTheLevelByItsIdAndRoundTheTimeToEven) {
    Start(false);
    auto& analytics = engine::Object::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // Halves go to the even neighbour: 12.5 is reported as 12 and 13.5 as 14. Rounding halves up
    // would give 13 for the first, so the two reports together tell the rules apart.
    analytics.OnLevelRestarted(3, 22, "normal", 2, 12.5f, 0, 0, "", "");
    analytics.OnLevelSuccess(3, 22, "ads", 2, 13.5f, 91, 1, "5", "red");
    EXPECT_EQ(_log.CountContaining("LevelNumber: [3], LevelName: [22], LevelType: [normal], Picture Count: [2], "
                                   "Result: [restart], Time: [12], Accuracy: [0]"),
              1);
    EXPECT_EQ(_log.CountContaining("LevelName: [22], LevelType: [ads], Picture Count: [2], Result: [win], Time: [14], "
                                   "Accuracy: [91], Hint Epic: [1], Items IDs: [5], Colors IDs: [red]"),
              1);
}

}  // namespace
}  // namespace tincture
