// The SDK facade: its start by the game, the resume interstitial, the rate-us rule and the device facts it reads.

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "platform/analytics/analytics_log.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/constants.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/kivra.h"
#include "sdk/core/kivra_review.h"
#include "sdk/core/log.h"
#include "sdk/core/prefs_storage.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra {
namespace {

// A size of 6.5 inches alone does not decide; the shape of the screen and the mobile flag count
// too.
TEST(DeviceUtils, AScreenIsATabletFromSixAndAHalfInches) {
    struct Case {
        int width, height;
        float dpi;
        bool mobile, tablet;
    };
    // The diagonal of 1080 by 2400 is about 2632 pixels, which makes 6.58 inches at 400 dpi and
    // 6.27 at 420. The nearly square 720 by 780 comes to over 100 inches at 10 dpi and is still
    // refused, as is a large screen that is not mobile.
    for (auto c :
         {Case{1080, 2400, 400, true, true}, Case{1080, 2400, 420, true, false}, Case{720, 780, 10, true, false},
          Case{1080, 2400, 0, true, true}, Case{2400, 1080, 100, false, false}})
        EXPECT_EQ(DeviceUtils::IsTabletScreen(c.width, c.height, c.dpi, c.mobile), c.tablet)
            << c.width << "x" << c.height << " at " << c.dpi;
}

// The last word is what follows the last space, with "Android " put in front. A text without a
// space is taken whole.
TEST(DeviceDataUtil, TheOsVersionIsTheDescriptionsLastWord) {
    EXPECT_EQ(DeviceDataUtil::OsVersionOf("Android OS 13 / API-33 (TQ3A.230805.001/10316531)"),
              "Android (TQ3A.230805.001/10316531)");
    EXPECT_EQ(DeviceDataUtil::OsVersionOf("Plain"), "Android Plain");
}

// The log is captured from the fixture's construction on, so the lines of the start itself are
// counted. Counts add up over a whole test, which is why later expectations grow.
class Facade : public testing::SdkWorld {
protected:
    KivraAnalytics& Analytics() { return *KivraAnalytics::Instance(); }
    testing::LogCapture _log;
};

TEST_F(Facade, WhileOfflineItChecksEverySecondAndFetchesOnceOnline) {
    _device.network = "none";
    Start();
    EXPECT_EQ(_log.CountContaining("[INFO]Kivra/CheckInternetConnection: Checking internet connection..."), 1);
    RunSeconds(2.5);
    // One check at the start and one after each full second, 1 and 2, make three failures in 2.5
    // seconds.
    EXPECT_EQ(_log.CountContaining("[WARN]Kivra/CheckInternetConnection: Not connected..."), 3);
    EXPECT_FALSE(KivraGameConfig::Instance().GameConfigInitialized);

    Device().SetNetwork("carrier");
    RunSeconds(1);
    EXPECT_EQ(_log.CountContaining("[INFO]Kivra/CheckInternetConnection: Connected to the internet!"), 1);
    EXPECT_TRUE(RunUntil([] { return KivraGameConfig::Instance().GameConfigInitialized.load(); }))
        << "the empty endpoint fails the fetch at once";
    EXPECT_EQ(_log.CountContaining("Not connected..."), 3);
}

TEST_F(Facade, AnEmptyAdvertisingIdStandsForLimitedTracking) {
    _device.advertisingId = "";
    Start();
    // The identifier may arrive after the start, so frames run until it is there; the assertion
    // ends the test before the next line could dereference an empty optional.
    ASSERT_TRUE(RunUntil([this] { return Analytics().UserData().AdvertisingIdentifier.has_value(); }));
    EXPECT_EQ(*Analytics().UserData().AdvertisingIdentifier, KivraGameConfig::kZeroGuid);
    EXPECT_TRUE(Analytics().IsLAT);
}

TEST_F(Facade, TheResumeInterstitialNeedsTheSwitchAPauseAndAnAd) {
    Start();
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    EXPECT_EQ(_log.CountContaining("Trying to show AO Ad"), 1);
    EXPECT_EQ(_log.CountContaining("App Open Ads are not enabled"), 1);

    SetRemoteValues({{"enable_app_open_ads", std::string("1")}});
    // A time of 0 stands for no recorded pause. The method is called directly because a pause
    // through the engine would record a time.
    Analytics().LastAppWentIntoBackgroundTime = 0;
    Kivra::Instance()->TryShowAOAdsAfterBecomingActive();
    EXPECT_EQ(_log.CountContaining("Trying to show AO Ad"), 2);
    EXPECT_EQ(_log.CountContaining("No ads are available"), 0) << "no pause recorded: nothing more is tried";

    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    EXPECT_EQ(_log.CountContaining("No ads are available"), 1) << "no interstitial is loaded";
}

TEST_F(Facade, TheLogLevelComesFromTheStoreElseFromTheSettings) {
    Start(/*init=*/false);
    EXPECT_EQ(Log::Instance().GetLogLevel(), LogLevel::Debug);
    _store.Prefs().SetInt(Constants::ConfigLogLevel, 1);
    Restart(/*init=*/false);
    EXPECT_EQ(Log::Instance().GetLogLevel(), LogLevel::Warning);
}

TEST_F(Facade, AdUnitsComeFromTheSettingsAndAnUnknownOneIsAnError) {
    _settings["sdk"]["AndroidInterstitialAdUnitId"] = "inter-7";
    Start(/*init=*/false);
    EXPECT_EQ(Kivra::GetAdUnitId(AdUnitType::Interstitial), "inter-7");
    EXPECT_EQ(Kivra::GetAdUnitId(AdUnitType::AppOpen), "");
    try {
        // The next line is reached only if this call returns, so a missing exception cannot pass
        // unnoticed.
        Kivra::GetAdUnitId(static_cast<AdUnitType>(4));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid Ad Unit");
    }
}

// The rule reads the record of this install: 5 won levels, this is its third session.
TEST_F(Facade, ARateUsPromptIsDueOnceAtTheConfiguredLevelOrSession) {
    _store.Prefs().SetString(Constants::AnalyticsData,
                             R"({"user_id":"u","amount_session":2,"SuccessfulLevels":5,"PlayCount":5})");
    Start(/*init=*/false);
    auto* review = KivraReview::Instance();
    struct Case {
        const char *level, *session;
        int wonThisRun;
        bool due;
    };
    // "-1" turns a rule off. A rule matches its number exactly and is not due once that is passed:
    // with 5 won levels "5" is due and "4" is not, and in the third session "3" is due and "2" is
    // not. The session rule also needs a level won in this run.
    for (auto c :
         {Case{"5", "-1", 0, true}, Case{"4", "-1", 0, false}, Case{"-1", "3", 0, false}, Case{"-1", "3", 1, true},
          Case{"-1", "2", 1, false}, Case{"5", "3", 1, false}, Case{"-1", "-1", 1, false}}) {
        SetRemoteValues(
            {{"rate_us_show_level", std::string(c.level)}, {"rate_us_show_session", std::string(c.session)}});
        Analytics().SessionCompletedLevelCount = c.wonThisRun;
        EXPECT_EQ(review->ShouldShowThisLevel(), c.due) << c.level << " " << c.session << " " << c.wonThisRun;
    }

    // A type other than 0 asks the store for its review, with the information requested at the start.
    SetRemoteValues({{"rate_us_show_level", std::string("5")}, {"rate_us_type", std::string("1")}});
    review->Show();
    EXPECT_EQ(PrefsStorage::Instance().GetInt(Constants::RateUs), 1);
    // The event may reach the file after Show has returned, so the file is opened and read anew at
    // each try.
    EXPECT_TRUE(RunUntil([this] {
        std::ifstream in(_store.Folder() / platform::AnalyticsLog::kFileName);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find(R"({"event":"store_review.launch","params":{"shown":1}})") != std::string::npos;
    }));
    EXPECT_FALSE(review->ShouldShowThisLevel()) << "shown once per install";
}

TEST_F(Facade, TheLoadingOverlayCountsItsDotsUpAndStartsAgain) {
    Start(/*init=*/false);
    // The dots run from 1 to one below the maximum and start again, so a maximum of 2 stays at one
    // dot.
    for (auto [max, expected] : {std::pair{5, "1 2 3 4 1 2 "}, std::pair{2, "1 1 1 "}}) {
        std::string seen;
        auto& object = engine::Object::Create("Overlay");
        // The object is inactive while the component is added, so that the limit and the callback
        // are set before the overlay runs.
        object.SetActive(false);
        auto& screen = object.AddComponent<KivraAppOpenScreen>();
        screen.maxDotsCount = max;
        // The text has seven characters besides its dots.
        screen.LoadingText = [&seen](const std::string& text) { seen += std::to_string(text.size() - 7) + " "; };
        object.SetActive(true);
        // Each expected entry is a digit and a space, so half the length is the number of steps, 6
        // or 3. The extra 0.05 seconds keeps the last step inside the run.
        RunSeconds(KivraAppOpenScreen::kDotSeconds * (std::string_view(expected).size() / 2) + 0.05);
        EXPECT_EQ(seen, expected);
        // The callback holds a reference to this round's string, so the overlay must go before the
        // string does.
        engine::Object::Destroy(object);
    }
}

}  // namespace
}  // namespace kivra
