#include "sdk/ads/kivra_ads.h"

#include "engine/core/jobs.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"

namespace kivra {

KivraAds::KivraAds() : _conditions(std::make_unique<AdConditions>()) {}

void KivraAds::Init(int /*mediationMode*/) {
    _conditions = std::make_unique<AdConditions>();
    _run = std::make_unique<engine::Entity>();
    _started = false;
    if (auto* analytics = KivraAnalytics::Instance()) analytics->Technical(5, "kivra_ads_init");
    const std::string banner = Kivra::GetAdUnitId(AdUnitType::Banner);
    const std::string interstitial = Kivra::GetAdUnitId(AdUnitType::Interstitial);
    const std::string rewarded = Kivra::GetAdUnitId(AdUnitType::Rewarded);
    Log::Instance().Info(fmt::format("Banner: {} Interstitial: {} Rewarded: {}", banner, interstitial, rewarded),
                         "Init");
    engine::PostToMainThread(_run->Token(), [this] { OnMediationStarted(); });
}

void KivraAds::OnMediationStarted() {
    auto* analytics = KivraAnalytics::Instance();
    if (analytics) analytics->Technical(8, "max_sdk_inited");
    if (auto* facade = Kivra::Instance()) facade->IsAttFlowCompleted = true;
    KivraGameConfig::Instance().PostInit();
    if (analytics) analytics->Technical(9, "adjust_inited");
    if (analytics) analytics->InitAnalyticsService();
    _started = true;
    if (_bannerPending) ShowBanner(std::move(_pendingBanner));
    AdsRequested.Raise();
    if (analytics) analytics->Technical(11, "firebase_inited");
}

void KivraAds::ShowBanner(std::function<void(float)> displayed) {
    if (!_started) {
        _pendingBanner = std::move(displayed);
        _bannerPending = true;
        return;
    }
    _bannerPending = false;
    if (!_banner) Log::Instance().Info("No registered banner unit!", "ShowBanner");
}

void KivraAds::HideBanner() {
    if (!_started) {
        _pendingBanner = nullptr;
        _bannerPending = false;
        return;
    }
    if (!_banner) Log::Instance().Info("No registered banner unit!", "HideBanner");
}

void KivraAds::DestroyBanner() {
    _banner.reset();
}

bool KivraAds::IsInterstitialAvailable() const {
    return _interstitial && _interstitial->IsLoaded();
}

void KivraAds::ShowInterstitial(std::function<void()> completion, std::string_view /*placement*/,
                                bool /*ignoreConditions*/, bool /*isAppOpen*/) {
    if (auto* facade = Kivra::Instance()) facade->GetCommandBuffer().OnShowInterstitial();
    if (!_interstitial) Log::Instance().Info("No registered Insterstitial Unit!", "ShowInterstitial");
    if (completion) completion();
}

bool KivraAds::IsRewardedLoaded() const {
    if (_rewarded && _rewarded->IsLoaded()) return true;
    Log::Instance().Info("Rewarded Video is not loaded yet!", "IsRewardedLoaded");
    return false;
}

void KivraAds::ShowRewardedVideo(std::function<void(bool)> completion, std::string_view /*placement*/) {
    Log::Instance().Warn("No rewarded video ad registered!", "ShowRewardedVideo");
    if (completion) completion(false);
}

}  // namespace kivra
