#include "sdk/ads/mediated_ads.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/ads/ad_mediation.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/ad_text.h"
#include "sdk/ads/digger.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"

namespace kivra {
namespace {

using platform::AdFormat;

constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 480;
constexpr int kBannerWidth = 320;
constexpr int kBannerPrebidHeight = 50;
constexpr double kCpmPerRevenue = 1000;

platform::AdMediation& Mediation() {
    return AdServices::Mediation();
}

std::string SecondsSince(std::chrono::system_clock::time_point start) {
    return InvariantNumber(std::chrono::duration<double>(engine::Time::Calendar() - start).count());
}

float CpmOf(const platform::AdInfo& info) {
    return static_cast<float>(info.Revenue * kCpmPerRevenue);
}

// The facade shows the banner again after an interstitial; a failure there must not keep the ad from completing.
void ShowBannerAgain() {
    try {
        if (auto* facade = Kivra::Instance()) facade->OnAppOpenClosing();
    } catch (const std::exception& e) {
        engine::LogWarning("The ad loading pipeline could not show the banner again: {}", e.what());
    }
}

std::shared_ptr<platform::AdPrebid::Request> PrebidRequest(platform::AdPrebid::Kind kind, int width, int height,
                                                           std::string slot, std::function<void(std::any)> answered) {
    auto request = AdServices::Prebid().MakeRequest(kind, width, height, std::move(slot));
    request->onSuccess = [answered](const platform::PrebidResponse& response) { answered(response); };
    request->onFailure = [answered](const platform::PrebidError& error) { answered(error); };
    return request;
}

const char* PrebidKey(const std::any& answer) {
    return answer.type() == typeid(platform::PrebidResponse) ? "amazon_ad_response" : "amazon_ad_error";
}

}  // namespace

void UnsubscribeAll(platform::AdFormatEvents& events, const engine::Entity& owner) {
    events.Loaded.Unsubscribe(owner);
    events.LoadFailed.Unsubscribe(owner);
    events.Displayed.Unsubscribe(owner);
    events.DisplayFailed.Unsubscribe(owner);
    events.Hidden.Unsubscribe(owner);
    events.Clicked.Unsubscribe(owner);
    events.RewardReceived.Unsubscribe(owner);
    events.RevenuePaid.Unsubscribe(owner);
}

// ---- interstitial ----

MediatedInterstitial::MediatedInterstitial(std::string adUnit, bool autoFetch)
    : InterstitialAd(std::move(adUnit), autoFetch) {
    RegisterEvents();
    if (KivraAds::IsPrebidEnabled() && isFirstInterstitialRequest)
        RequestPrebid();
    else if (_autoFetch)
        StartBackoff();
}

MediatedInterstitial::~MediatedInterstitial() {
    UnsubscribeAll(Mediation().Interstitial, _listener);
}

void MediatedInterstitial::RegisterEvents() {
    auto& events = Mediation().Interstitial;
    auto mine = [this](const std::string& unit) { return unit == _adUnit; };
    events.Loaded.Subscribe(_listener,
                            [this](const std::string& unit, const platform::AdInfo& info) { OnLoaded(unit, info); });
    events.LoadFailed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdError&) {
        if (!mine(unit)) return;
        ShowBannerAgain();
        OnAdFailedCallback();
    });
    events.DisplayFailed.Subscribe(
        _listener, [this, mine](const std::string& unit, const platform::AdError&, const platform::AdInfo& info) {
            if (!mine(unit)) return;
            AdInfo = FromMediation(info);
            ShowBannerAgain();
            OnAdDisplayFailedCallback();
        });
    events.Hidden.Subscribe(_listener,
                            [this](const std::string& unit, const platform::AdInfo& info) { OnHidden(unit, info); });
    events.Displayed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo& info) {
        if (!mine(unit)) return;
        AdInfo = FromMediation(info);
        _shown = true;
    });
    events.Clicked.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo& info) {
        if (!mine(unit)) return;
        AdInfo = FromMediation(info);
        OnAdClickedCallback();
    });
}

void MediatedInterstitial::UnregisterEvents() {
    InterstitialAd::UnregisterEvents();
    UnsubscribeAll(Mediation().Interstitial, _listener);
}

void MediatedInterstitial::OnLoaded(const std::string& unit, const platform::AdInfo& info) {
    if (unit != _adUnit) return;
    AdInfo = FromMediation(info);
    engine::LogInfo("Loaded interstitial with revenue: {}", CultureNumber(info.Revenue));
    Digger::Interstitial::SetInterstitialCeiling(_adUnit, CpmOf(info));
    Log::Instance().Debug("Interstitial loaded in " + SecondsSince(_adRequestStartTime), "OnInterstitialLoadedEvent");
    OnAdLoadedCallback();
}

void MediatedInterstitial::OnHidden(const std::string& unit, const platform::AdInfo& info) {
    if (unit != _adUnit) return;
    AdInfo = FromMediation(info);
    ShowBannerAgain();
    OnAdClosedCallback();
}

void MediatedInterstitial::Load() {
    Digger::Interstitial::SetFirstInterstitialCeiling(_adUnit);
    _adRequestStartTime = engine::Time::Calendar();
    Mediation().Load(AdFormat::Interstitial, _adUnit);
}

void MediatedInterstitial::RequestPrebid() {
    isFirstInterstitialRequest = false;
    interstitialVideoAdRequest = PrebidRequest(
        platform::AdPrebid::Kind::Video, kVideoWidth, kVideoHeight, KivraAds::GetPrebidInterstitialSlotId(),
        [this](std::any answer) {
            Mediation().SetLocalExtraParameter(AdFormat::Interstitial, _adUnit, PrebidKey(answer), std::move(answer));
            Load();
        });
    interstitialVideoAdRequest->LoadAd();
}

void MediatedInterstitial::Request() {
    _isLoaded = false;
    Digger::Interstitial::SetFirstInterstitialCeiling(_adUnit);
    Mediation().Load(AdFormat::Interstitial, _adUnit);
    _adRequestStartTime = engine::Time::Calendar();
}

void MediatedInterstitial::Show() {
    _shown = false;
    InterstitialAd::Show();
    Mediation().Show(AdFormat::Interstitial, _adUnit);
}

bool MediatedInterstitial::IsLoaded() {
    return Mediation().IsReady(AdFormat::Interstitial, _adUnit);
}

// ---- rewarded ----

MediatedRewarded::MediatedRewarded(std::string adUnit, bool autoFetch) : RewardedAd(std::move(adUnit), autoFetch) {
    RegisterEvents();
    if (KivraAds::IsPrebidEnabled() && isFirstRewardedVideoRequest)
        RequestPrebid();
    else
        AutoRequest();
}

MediatedRewarded::~MediatedRewarded() {
    UnsubscribeAll(Mediation().Rewarded, _listener);
}

void MediatedRewarded::RegisterEvents() {
    auto& events = Mediation().Rewarded;
    auto mine = [this](const std::string& unit) { return unit == _adUnit; };
    events.RewardReceived.Subscribe(
        _listener, [this, mine](const std::string& unit, const platform::AdReward&, const platform::AdInfo& info) {
            if (!mine(unit)) return;
            AdInfo = FromMediation(info);
            _receivedReward = true;
        });
    events.Loaded.Subscribe(_listener,
                            [this](const std::string& unit, const platform::AdInfo& info) { OnLoaded(unit, info); });
    events.LoadFailed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdError& error) {
        if (mine(unit)) OnAdFailedCallback(error.Message);
    });
    events.DisplayFailed.Subscribe(
        _listener, [this, mine](const std::string& unit, const platform::AdError& error, const platform::AdInfo& info) {
            if (!mine(unit)) return;
            AdInfo = FromMediation(info);
            OnAdFailedToPlayCallback(error.Message);
        });
    events.Displayed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo& info) {
        if (mine(unit)) AdInfo = FromMediation(info);
    });
    events.Clicked.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo& info) {
        if (!mine(unit)) return;
        AdInfo = FromMediation(info);
        IsClicked = true;
    });
    events.Hidden.Subscribe(_listener,
                            [this](const std::string& unit, const platform::AdInfo& info) { OnHidden(unit, info); });
}

void MediatedRewarded::UnregisterEvents() {
    RewardedAd::UnregisterEvents();
    UnsubscribeAll(Mediation().Rewarded, _listener);
}

void MediatedRewarded::OnLoaded(const std::string& unit, const platform::AdInfo& info) {
    if (unit != _adUnit) return;
    AdInfo = FromMediation(info);
    engine::LogInfo("Loaded rewarded with revenue: {}", CultureNumber(info.Revenue));
    Digger::Rewarded::SetRewardedCeiling(_adUnit, CpmOf(info));
    Log::Instance().Debug("Rewarded Ad loaded in " + SecondsSince(_adRequestStartTime), "OnRewardedAdLoadedEvent");
    OnAdLoadedCallback();
}

void MediatedRewarded::OnHidden(const std::string& unit, const platform::AdInfo& info) {
    if (unit != _adUnit) return;
    AdInfo = FromMediation(info);
    AutoRequest();
    engine::LogInfo("Received Reward: {}", _receivedReward ? "True" : "False");
    Complete(std::exchange(_receivedReward, false));
}

void MediatedRewarded::Load() {
    Digger::Rewarded::SetFirstRewardedCeiling(_adUnit);
    _adRequestStartTime = engine::Time::Calendar();
    Mediation().Load(AdFormat::Rewarded, _adUnit);
}

void MediatedRewarded::RequestPrebid() {
    isFirstRewardedVideoRequest = false;
    rewardedVideoAdRequest = PrebidRequest(platform::AdPrebid::Kind::Video, kVideoWidth, kVideoHeight,
                                           KivraAds::GetPrebidRewardedSlotId(), [this](std::any answer) {
                                               Mediation().SetLocalExtraParameter(AdFormat::Rewarded, _adUnit,
                                                                                  PrebidKey(answer), std::move(answer));
                                               Load();
                                           });
    rewardedVideoAdRequest->LoadAd();
}

void MediatedRewarded::Request() {
    if (IsFetching || Mediation().IsReady(AdFormat::Rewarded, _adUnit)) return;
    RewardedAd::Request();
    _adRequestStartTime = engine::Time::Calendar();
    Digger::Rewarded::SetFirstRewardedCeiling(_adUnit);
    Mediation().Load(AdFormat::Rewarded, _adUnit);
}

void MediatedRewarded::Show() {
    RewardedAd::Show();
    // The reward of an earlier ad must not pay for this one.
    _receivedReward = false;
    Mediation().Show(AdFormat::Rewarded, _adUnit);
}

bool MediatedRewarded::IsLoaded() {
    return Mediation().IsReady(AdFormat::Rewarded, _adUnit);
}

// ---- banner ----

MediatedBanner::MediatedBanner(std::string adUnit) : BannerAd(std::move(adUnit), false) {
    RegisterEvents();
    if (KivraAds::IsPrebidEnabled())
        RequestPrebid();
    else
        CreateBanner(_adUnit);
}

MediatedBanner::~MediatedBanner() {
    UnsubscribeAll(Mediation().Banner, _listener);
}

void MediatedBanner::RegisterEvents() {
    auto& events = Mediation().Banner;
    auto mine = [this](const std::string& unit) { return unit == _adUnit; };
    events.Loaded.Subscribe(_listener,
                            [this](const std::string& unit, const platform::AdInfo& info) { OnLoaded(unit, info); });
    events.LoadFailed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdError& error) {
        if (mine(unit)) OnAdFailedCallback(error.Message);
    });
    events.Clicked.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo& info) {
        if (!mine(unit)) return;
        AdInfo = FromMediation(info);
        OnAdClickedCallback();
    });
}

void MediatedBanner::UnregisterEvents() {
    BannerAd::UnregisterEvents();
    UnsubscribeAll(Mediation().Banner, _listener);
}

void MediatedBanner::OnLoaded(const std::string& unit, const platform::AdInfo& info) {
    if (unit != _adUnit) return;
    AdInfo = FromMediation(info);
    engine::LogInfo("Loaded banner with revenue: {}", CultureNumber(info.Revenue));
    Digger::Banner::SetBannerCeiling(_adUnit, CpmOf(info));
    Log::Instance().Debug("Banner Ad loaded in " + SecondsSince(_adRequestStartTime), "OnBannerAdLoadedEvent");
    _adRequestStartTime = engine::Time::Calendar();
    OnAdLoadedCallback(kBannerHeight);
}

void MediatedBanner::CreateBanner(const std::string& adUnit) {
    Digger::Banner::SetFirstBannerCeiling(adUnit);
    Mediation().CreateBanner(adUnit, platform::BannerPosition::BottomCenter);
}

void MediatedBanner::RequestPrebid() {
    if (bannerAdRequest) bannerAdRequest->DisposeFetchManager();
    bannerAdRequest = PrebidRequest(platform::AdPrebid::Kind::Banner, kBannerWidth, kBannerPrebidHeight,
                                    KivraAds::GetPrebidBannerSlotId(), [this](std::any answer) {
                                        Mediation().SetLocalExtraParameter(AdFormat::Banner, _adUnit, PrebidKey(answer),
                                                                           std::move(answer));
                                        CreateBanner(_adUnit);
                                    });
    bannerAdRequest->LoadAd();
}

void MediatedBanner::Show() {
    _isShowing = true;
    _adRequestStartTime = engine::Time::Calendar();
    Mediation().ShowBanner(_adUnit);
}

void MediatedBanner::Hide() {
    if (_isShowing) Mediation().HideBanner(_adUnit);
    BannerAd::Hide();
}

void MediatedBanner::Destroy() {
    if (_isShowing) Mediation().DestroyBanner(_adUnit);
    BannerAd::Destroy();
}

// ---- app open ----

MediatedAppOpenAd::MediatedAppOpenAd(std::string adUnit, bool autoFetch) : AOAd(std::move(adUnit), autoFetch) {
    isFirstInterstitialRequest = true;
    RegisterEvents();
    if (_autoFetch) StartBackoff();
}

MediatedAppOpenAd::~MediatedAppOpenAd() {
    UnsubscribeAll(Mediation().Interstitial, _listener);
}

void MediatedAppOpenAd::RegisterEvents() {
    auto& events = Mediation().Interstitial;
    auto mine = [this](const std::string& unit) { return unit == _adUnit; };
    events.Loaded.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo&) {
        if (!mine(unit)) return;
        OnAdLoadedCallback();
        engine::LogInfo("AO Ad is loaded");
    });
    events.LoadFailed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdError&) {
        if (!mine(unit)) return;
        OnAdFailedCallback();
        engine::LogInfo("AO Ad failed to load");
    });
    events.DisplayFailed.Subscribe(
        _listener, [this, mine](const std::string& unit, const platform::AdError&, const platform::AdInfo&) {
            if (!mine(unit)) return;
            OnAdDisplayFailedCallback();
            engine::LogInfo("AO Ad failed to display");
        });
    events.Hidden.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo&) {
        if (!mine(unit)) return;
        OnAdClosedCallback();
        engine::LogInfo("AO Ad is hidden");
        ShowBannerAgain();
    });
    events.Displayed.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo&) {
        if (!mine(unit)) return;
        _shown = true;
        engine::LogInfo("AO Ad displayed");
    });
    events.Clicked.Subscribe(_listener, [this, mine](const std::string& unit, const platform::AdInfo&) {
        if (!mine(unit)) return;
        OnAdClickedCallback();
        engine::LogInfo("AO Ad is clicked");
    });
}

void MediatedAppOpenAd::UnregisterEvents() {
    AOAd::UnregisterEvents();
    UnsubscribeAll(Mediation().Interstitial, _listener);
}

void MediatedAppOpenAd::Request() {
    _isLoaded = false;
    Mediation().Load(AdFormat::Interstitial, _adUnit);
    _adRequestStartTime = engine::Time::Calendar();
}

void MediatedAppOpenAd::Show() {
    _shown = false;
    AOAd::Show();
    Mediation().Show(AdFormat::Interstitial, _adUnit);
}

bool MediatedAppOpenAd::IsLoaded() {
    return Mediation().IsReady(AdFormat::Interstitial, _adUnit);
}

}  // namespace kivra
