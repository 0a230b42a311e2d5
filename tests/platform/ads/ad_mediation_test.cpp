// The ad-mediation stand-in: what a player meets and what the SDK hears of it.

#include "platform/ads/ad_mediation.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/ui/text.h"
#include "platform/ads/ad_cards.h"
#include "platform/settings/settings.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace platform {
namespace {

constexpr const char* kKey = "_xBPLPd-TTiZ7QvQalwRd3sqZLLR4OVwH10DqxhV9bXkNa2wn7SiYBoTPe-I2YyrjY_nN-0dVAVu75jnAwpdYE";

// Hears the app's pauses as a scene object does.
struct PauseListener final : engine::Component {
    // Not owned, and used without a null check, so it has to be set before the first pause
    // arrives.
    std::vector<std::string>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
};

// Pauses and ad events go into one list, so a test can compare their order across both sources.
// Begin has to come before loading or showing, as the mediation starts uninitialised.
class AdMediationTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::Application::SetPlaying(true);
        _ads = std::make_unique<AdMediation>();
        engine::Object::Create("Listener").AddComponent<PauseListener>().heard = &_heard;
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) Listen(format);
    }
    void TearDown() override {
        // The mediation goes first, while the base fixture still stands, and takes the
        // subscriptions bound to it along.
        _ads.reset();
        Frames::TearDown();
    }

    // Turns each event of the format into a short text that names the unit. The note lambda is
    // copied into every subscriber, so it outlives this call; it writes through the fixture
    // pointer it captured.
    void Listen(AdFormat format) {
        auto& events = _ads->EventsOf(format);
        auto note = [this](std::string what) { _heard.push_back(std::move(what)); };
        events.Loaded.Subscribe(*_ads, [note](const std::string& unit, const AdInfo&) { note("loaded " + unit); });
        events.LoadFailed.Subscribe(*_ads, [note](const std::string& unit, const AdError& error) {
            note("load failed " + unit + " " + std::to_string(error.Code));
        });
        events.Displayed.Subscribe(*_ads,
                                   [note](const std::string& unit, const AdInfo&) { note("displayed " + unit); });
        events.DisplayFailed.Subscribe(
            *_ads, [note](const std::string& unit, const AdError&, const AdInfo&) { note("display failed " + unit); });
        events.Hidden.Subscribe(*_ads, [note](const std::string& unit, const AdInfo&) { note("hidden " + unit); });
        events.Clicked.Subscribe(*_ads, [note](const std::string& unit, const AdInfo&) { note("clicked " + unit); });
        events.RewardReceived.Subscribe(
            *_ads, [note](const std::string& unit, const AdReward&, const AdInfo&) { note("reward " + unit); });
        events.RevenuePaid.Subscribe(*_ads, [note](const std::string& unit, const AdInfo& info) {
            // std::to_string writes six decimals, so 0.004 becomes "0.004000" and its first five
            // characters give "0.004".
            note("paid " + unit + " " + std::to_string(info.Revenue).substr(0, 5));
        });
    }

    // Initialisation completes only as time passes, hence the half second. A failed ASSERT leaves
    // just this helper, and the calling test runs on.
    void Begin() {
        _ads->SetSdkKey(kKey);
        _ads->Initialize({"b", "i", "r"});
        RunSeconds(0.5);
        ASSERT_TRUE(_ads->IsInitialized());
    }
    // One second is enough for the load to finish. The list is cleared between load and show, so
    // that afterwards it holds only what the show and later steps caused.
    void LoadAndShow(AdFormat format, const std::string& unit) {
        _ads->Load(format, unit);
        RunSeconds(1);
        _heard.clear();
        _ads->Show(format, unit);
        Run();
    }

    kivra::testing::BuildAssetsInUse _assets;
    std::unique_ptr<AdMediation> _ads;
    std::vector<std::string> _heard;
};

TEST_F(AdMediationTest, ItStartsAfterAMomentAndOnlyWithAProperKey) {
    // The refused key leaves the object usable: Begin then initialises the same instance with the
    // other key.
    _ads->SetSdkKey("short");
    _ads->Initialize({"b"});
    RunSeconds(1);
    EXPECT_FALSE(_ads->IsInitialized());
    Begin();
    EXPECT_EQ(_ads->Configuration().CountryCode, "US");
}

TEST_F(AdMediationTest, AnInterstitialPausesTheAppAndCanBeClosedAfterASecond) {
    Begin();
    _ads->Load(AdFormat::Interstitial, "i");
    // Load only starts the request; the ad becomes ready as the clock advances, within the second
    // run below.
    EXPECT_FALSE(_ads->IsReady(AdFormat::Interstitial, "i"));
    RunSeconds(1);
    EXPECT_TRUE(_ads->IsReady(AdFormat::Interstitial, "i"));
    _heard.clear();
    _ads->Show(AdFormat::Interstitial, "i");
    Run();
    // The whole list is compared, so the order counts: the app is paused before the ad reports its
    // display, and the revenue is paid on display, not on close.
    EXPECT_EQ(_heard, (std::vector<std::string>{"pause", "displayed i", "paid i 0.004"}));
    EXPECT_TRUE(engine::Application::IsPaused());
    FullScreenAdCard* card = _ads->ShowingCard();
    ASSERT_NE(card, nullptr);
    // The close button is missing when the ad appears and is there a second later.
    EXPECT_FALSE(card->closeButton->ActiveSelf());
    RunSeconds(1);
    EXPECT_TRUE(card->closeButton->ActiveSelf());
    EXPECT_FALSE(_ads->IsReady(AdFormat::Interstitial, "i")) << "a shown ad is spent";

    card->Click();
    Run();
    // Drops what the click caused, so that the list below holds the closing alone.
    _heard.clear();
    card->Close();
    Run();
    EXPECT_EQ(_heard, (std::vector<std::string>{"resume", "hidden i"})) << "back first, then the ad is gone";
    EXPECT_FALSE(engine::Application::IsPaused());
    EXPECT_EQ(_ads->ShowingCard(), nullptr);
}

TEST_F(AdMediationTest, ARewardedAdPaysWhenItsCountdownRunsOutAndNotOnAnEarlyClose) {
    Begin();
    LoadAndShow(AdFormat::Rewarded, "r");
    // One second is short of the countdown, so this close earns nothing, yet the ad still reports
    // that it was hidden.
    RunSeconds(1);
    _ads->ShowingCard()->Close();
    Run();
    EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "reward r"), 0);
    EXPECT_EQ(_heard.back(), "hidden r");

    LoadAndShow(AdFormat::Rewarded, "r");
    // The countdown lasts about three seconds: not earned after 2.9 s, earned after 3.1 s.
    RunSeconds(2.9);
    EXPECT_FALSE(_ads->ShowingCard()->Earned());
    RunSeconds(0.2);
    EXPECT_TRUE(_ads->ShowingCard()->Earned());
    // Staying on well past the countdown must not pay again. LoadAndShow cleared the list, so the
    // count of 1 below belongs to this second show alone.
    RunSeconds(5);
    _ads->ShowingCard()->Close();
    Run();
    EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "reward r"), 1);
    EXPECT_EQ(_heard.back(), "hidden r");
}

TEST_F(AdMediationTest, TheSettingsMakeLoadsFailToFillAndShowsFailToDisplay) {
    Settings settings(nlohmann::json{{"ads", {{"fill", false}, {"fail_display", true}, {"revenue", 0.02}}}});
    // Only the reading of the settings is checked here; the fixture's own mediation is changed
    // through MutableOptions further down.
    const auto options = AdMediation::Options::From(settings);
    EXPECT_FALSE(options.fill);
    EXPECT_TRUE(options.failDisplay);
    EXPECT_EQ(options.revenue, 0.02);

    Begin();
    _ads->MutableOptions().fill = false;
    _ads->Load(AdFormat::Interstitial, "i");
    RunSeconds(1);
    // The unfilled load ends in a failure event that carries the code 204, which Listen appends to
    // the unit.
    EXPECT_EQ(_heard.back(), "load failed i 204");

    _ads->MutableOptions().fill = true;
    _ads->MutableOptions().failDisplay = true;
    // Filling is on again, so the ad loads and the refusal comes at the show. It is the only
    // entry: no pause, no display and no revenue, and no card is left behind.
    LoadAndShow(AdFormat::Interstitial, "i");
    EXPECT_EQ(_heard, std::vector<std::string>{"display failed i"});
    EXPECT_EQ(_ads->ShowingCard(), nullptr);
    EXPECT_FALSE(engine::Application::IsPaused());

    _heard.clear();
    _ads->Show(AdFormat::Rewarded, "r");
    Run();
    EXPECT_EQ(_heard, std::vector<std::string>{"display failed r"}) << "an ad that never loaded cannot show";
}

TEST_F(AdMediationTest, ABannerShowsItsLoadedAdAndRefreshesByItself) {
    Begin();
    _ads->CreateBanner("b", BannerPosition::BottomCenter);
    // The wish to show is kept: no further call follows, and the banner appears once the load that
    // its creation started has finished.
    _ads->ShowBanner("b");
    EXPECT_EQ(_ads->ShowingBanner(), nullptr) << "nothing to show before the first load";
    RunSeconds(1);
    ASSERT_NE(_ads->ShowingBanner(), nullptr);
    // Copied as a string, since the refresh below changes what the showing banner returns.
    const std::string first = _ads->ShowingBanner()->CreativeId();
    EXPECT_EQ(_heard, (std::vector<std::string>{"loaded b", "paid b 0.004"}));
    // The first load took place within the first second, so by 31 s in total exactly one refresh
    // has been added.
    RunSeconds(30);
    EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "loaded b"), 2);
    EXPECT_NE(_ads->ShowingBanner()->CreativeId(), first) << "a refresh brings another house ad";

    _ads->ShowingBanner()->Clicked.Raise();
    Run();
    EXPECT_EQ(_heard.back(), "clicked b");
    EXPECT_FALSE(engine::Application::IsPaused()) << "a banner pauses nothing";
    _ads->HideBanner("b");
    EXPECT_EQ(_ads->ShowingBanner(), nullptr);
    _ads->DestroyBanner("b");
    _heard.clear();
    // Longer than the wait that brought the refresh above, so a timer still running would show up
    // in the list.
    RunSeconds(31);
    EXPECT_TRUE(_heard.empty()) << "a destroyed banner loads no more";
}

TEST_F(AdMediationTest, TheDebuggerListsTheUnitsWithTheirStateAndCeiling) {
    Begin();
    _ads->Load(AdFormat::Interstitial, "i");
    // Set while the load is still under way; the debugger prints the name and value as given,
    // behind the count of loaded ads.
    _ads->SetExtraParameter(AdFormat::Interstitial, "i", "mCv4b", "8");
    RunSeconds(1);
    _ads->ShowMediationDebugger();
    // The debugger takes the same slot as a full-screen ad, but unlike an ad it does not pause the
    // app.
    FullScreenAdCard* card = _ads->ShowingCard();
    ASSERT_NE(card, nullptr);
    std::vector<std::string> lines;
    for (auto* text : card->GetObject().GetComponentsInChildren<engine::ui::Text>()) lines.push_back(text->String());
    // Compares whole strings, so a change to the debugger's wording or punctuation has to be
    // repeated here.
    auto has = [&lines](const std::string& wanted) {
        return std::find(lines.begin(), lines.end(), wanted) != lines.end();
    };
    EXPECT_TRUE(has("INTER i: ready, 1 loaded, mCv4b 8"));
    EXPECT_TRUE(has("b: not requested"));
    EXPECT_TRUE(has("Fill on, display failures off, revenue 0.004 USD"));
    EXPECT_FALSE(engine::Application::IsPaused());
    card->Close();
    EXPECT_EQ(_ads->ShowingCard(), nullptr);
}

}  // namespace
}  // namespace platform
