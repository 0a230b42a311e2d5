#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_cards.h"
#include "platform/ads/ad_mediation.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/digger.h"
#include "sdk/ads/kivra_ads.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra::testing {

// The SDK started with three ad units over the ad stand-in, whose "ads" settings each test may change first.
class AdsWorld : public SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        Forget();
        // Consent given in an earlier run, so that the ads start without the popup.
        _store.Prefs().SetInt("cons", 1);
        _settings["sdk"] = {{"AndroidBannerAdUnitId", kBanner},
                            {"AndroidInterstitialAdUnitId", kInterstitial},
                            {"AndroidRewardedVideoAdUnitId", kRewarded}};
    }

    void TearDown() override {
        KivraAds::Instance().Reset();
        SdkWorld::TearDown();
        Forget();
    }

    static void Forget() {
        KivraAds::Instance().Reset();
        KivraAds::InterstitialNotice = nullptr;
        AdServices::Forget();
        Digger::Digger::Forget();
    }

    KivraAds& Ads() { return KivraAds::Instance(); }
    platform::AdMediation& Mediation() { return AdServices::Mediation(); }

    // Runs frames on the test clock until the condition holds, for at most the given seconds.
    bool RunFor(const std::function<bool()>& condition, double seconds = 10) {
        for (double waited = 0; !condition(); waited += 1.0 / 60) {
            if (waited > seconds) return false;
            Run();
        }
        return true;
    }

    // The app's start through the SDK's facade, up to loaded ads of every unit that fills.
    void StartAds(nlohmann::json ads = nlohmann::json::object()) {
        _settings["ads"] = std::move(ads);
        Start();
        ASSERT_TRUE(RunFor([this] { return Ads().Started(); })) << "the mediation service never started";
        if (Mediation().GetOptions().fill) {
            ASSERT_TRUE(RunFor([this] {
                return (!Ads().Interstitial() || Ads().IsInterstitialAvailable()) &&
                       (!Ads().Rewarded() || Ads().Rewarded()->IsLoaded());
            }));
        }
    }

    platform::FullScreenAdCard* Card() { return Mediation().ShowingCard(); }

    // Closes the card on screen as its close button does, and lets the notifications arrive.
    void CloseCard() {
        ASSERT_NE(Card(), nullptr) << "no ad card is up";
        Card()->Close();
        Run(2);
    }

    kivra::testing::BuildAssetsInUse _assets;
    static constexpr const char* kBanner = "banner-1";
    static constexpr const char* kInterstitial = "inter-1";
    static constexpr const char* kRewarded = "rewarded-1";
};

}  // namespace kivra::testing
