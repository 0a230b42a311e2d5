/*
 * Fills the hooks between the game and the SDK with small functions. Show requests and
 * availability checks go from the game's front ends to the ads instance, while the notice and the
 * selected level are hooks that the SDK side calls back into the game. Connecting only stores
 * these functions and adds the loaded handler; the SDK facade is initialised later, when the
 * loader calls its start hook.
 */
#include "game/sdkglue/sdk_connection.h"

#include <memory>

#include "game/level/level_manager.h"
#include "game/sdkglue/ad_front_end.h"
#include "game/sdkglue/debug_options.h"
#include "game/sdkglue/interstitial_notifier.h"
#include "game/startup/scene_loader.h"
#include "game/ui/rewarded_ads.h"
#include "platform/analytics/analytics_service.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/core/game_hooks.h"
#include "sdk/core/kivra.h"
#include "sdk/core/platform.h"

namespace tincture {
namespace {

kivra::KivraAds& Ads() {
    return kivra::KivraAds::Instance();
}

}  // namespace

void ConnectAdHooks() {
    AdFrontEnd::Current = {
        .isInterstitialAvailable = [] { return Ads().IsInterstitialAvailable(); },
        .showInterstitial =
            [](std::function<void()> completion, const std::string& placement) {
                Ads().ShowInterstitial(std::move(completion), placement, /*ignoreConditions=*/true,
                                       /*isAppOpen=*/false);
            },
    };
    RewardedAds::Current = {
        .isLoaded = [] { return Ads().IsRewardedLoaded(); },
        .show = [](std::function<void(bool)> completion,
                   const std::string& placement) { Ads().ShowRewardedVideo(std::move(completion), placement); },
    };
    // A local static is initialised once, so calling ConnectAdHooks again replaces the front ends
    // but adds no second handler, which would raise Loaded twice for one loaded ad.
    static const bool forwarded = [] {
        kivra::RewardedAd::OnRewardedLoaded.Add([] { RewardedAds::Loaded.Raise(); });
        return true;
    }();
    (void)forwarded;
    // A scene without a notifier, such as the loader scene, starts the ad at once, so that the ad
    // never waits for a notice that nobody shows.
    kivra::KivraAds::InterstitialNotice = [](std::function<void()> start) {
        if (auto* notifier = InterstitialNotifier::Instance())
            notifier->TryActivateThenInvoke(std::move(start));
        else
            start();
    };
}

namespace {

// The loader's start of the SDK: once consent is settled the loader goes on, and every start of the ads shows the
// banner.
void StartSdk(std::function<void()> consentAccepted) {
    auto* facade = kivra::Kivra::Instance();
    // Without a facade no consent event can come, so the loader is let go on here instead of
    // waiting forever.
    if (!facade) {
        consentAccepted();
        return;
    }
    // The callback sits in a shared holder, so copies of the handler see the same state. The first
    // consent event swaps it for null before calling it, and later events, even one raised during
    // that call, find nothing to run.
    auto once = std::make_shared<std::function<void()>>(std::move(consentAccepted));
    facade->UserConsentAccepted.Subscribe(*facade, [once] {
        if (auto accepted = std::exchange(*once, nullptr)) accepted();
    });
    Ads().AdsRequested.Subscribe(*facade, [] { Ads().ShowBanner([](float) {}); });
    // Init comes after both subscriptions, so that an event raised while it runs still finds its
    // handlers.
    facade->Init();
}

}  // namespace

void ConnectSdk() {
    SceneLoader::StartSdk = StartSdk;
    SceneLoader::LogAnalyticsEvent = [](const std::string& name) { kivra::Platform::Analytics().LogEvent(name, {}); };
    kivra::GameHooks::SelectedLevelIndex = []() -> std::optional<int> {
        auto* manager = LevelManager::Instance();
        // No level manager gives an empty value rather than an index, since 0 could be taken for a
        // real level.
        if (!manager) return std::nullopt;
        return manager->SelectedLevelIndex;
    };
    ConnectAdHooks();
    ConnectDebugConsole();
}

}  // namespace tincture
