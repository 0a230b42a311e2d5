/*
 * Runs the life of the ads, from starting the mediation service to showing, hiding and dropping
 * them. Init subscribes and starts the service; its Initialized event leads through
 * OnMediationStarted to RequestAds, which fills the slots. Each show method checks its slot and
 * state before it starts an ad, and the interstitial, app-open and rewarded ones first attach a
 * completion that updates the shared _adConditions. A slot can be emptied at any time between
 * calls, so code that runs after a delay or a callback checks it again.
 */
#include "sdk/ads/kivra_ads.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_prebid.h"
#include "platform/remote_config/remote_config.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/mediated_ads.h"
#include "sdk/analytics/analytics_parameters.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/kivra.h"
#include "sdk/core/kivra_review.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/settings.h"

namespace kivra {
namespace {

constexpr std::string_view kInterstitial = "interstitial";
constexpr std::string_view kRewarded = "rewarded";
constexpr std::string_view kMediationNetwork = "mediation";

// May be null. Each use checks for that, so without analytics an event is dropped and the ads
// carry on.
KivraAnalytics* Analytics() {
    return KivraAnalytics::Instance();
}

bool Connected() {
    return StaticNetworkEventParameters::IsConnectedToInternet;
}

void Available(std::string_view type, std::string_view placement, std::string_view result) {
    if (auto* analytics = Analytics()) analytics->VideoAdsAvailable(type, placement, result, Connected());
}

void StartedEvent(std::string_view type, std::string_view placement) {
    if (auto* analytics = Analytics()) analytics->VideoAdsStarted(type, placement, "start", Connected(), "", "");
}

void Technical(int step, std::string_view name) {
    if (auto* analytics = Analytics()) analytics->Technical(step, name);
}

// Waits the splash delay of the resume interstitial, then lets the notice start the ad.
engine::Routine AfterSplashDelay(int seconds, std::function<void()> then) {
    // Both parameters are taken by value, so they live in the coroutine's frame during the wait.
    // References could outlive what they point to.
    co_await engine::Seconds(seconds);
    then();
}

// With a notice installed, the ad starts when the notice calls the function it is given; without
// one it starts inside this call.
void WithNotice(std::function<void()> start) {
    if (KivraAds::InterstitialNotice)
        KivraAds::InterstitialNotice(std::move(start));
    else
        start();
}

}  // namespace

KivraAds::KivraAds() : _adConditions(std::make_unique<AdConditions>()) {}

bool KivraAds::_isInternet() const {
    return Connected();
}

// Everything the service needs is put in place before the last call: the subscription, the consent
// flags and the key. An ad shown before the service reports back has no slot yet, apart from the
// banner, whose request is remembered.
void KivraAds::Init(int mediationMode) {
    if (!_adConditions) _adConditions = std::make_unique<AdConditions>();
    Technical(5, "kivra_ads_init");
    auto& mediation = AdServices::Mediation();
    // Pre-bid is optional: without an app id in the settings, its service is not even created
    // here.
    if (IsPrebidEnabled()) {
        auto& prebid = AdServices::Prebid();
        prebid.Initialize(GetPrebidAppId());
        prebid.SetLogging(false);
        prebid.SetTestMode(false);
        prebid.SetUseGeoLocation(true);
        prebid.SetAdNetworkInfo(std::string(kMediationNetwork));
        Technical(6, "amazon_inited");
    }
    _mediationMode = static_cast<MediationMode>(mediationMode);
    _bannerAdUnit = Kivra::GetAdUnitId(AdUnitType::Banner);
    _interstitialAdUnit = Kivra::GetAdUnitId(AdUnitType::Interstitial);
    _rewardedAdUnit = Kivra::GetAdUnitId(AdUnitType::Rewarded);
    _aoAdUnit = Kivra::GetAdUnitId(AdUnitType::AppOpen);
    Log::Instance().Info(fmt::format("Initializing Max... BannerUnit: {} InterstitialUnit: {} RewardedUnit: {}",
                                     _bannerAdUnit, _interstitialAdUnit, _rewardedAdUnit),
                         "Init");
    // The subscriptions made in this class all hang on this entity, and their handlers capture
    // this. A new Init replaces it, and Reset drops it.
    _listener = std::make_unique<engine::Entity>();
    // Subscribed before Initialize below, so the event cannot be raised with nobody listening.
    mediation.Initialized.Subscribe(*_listener,
                                    [this](const platform::MediationConfiguration&) { OnMediationStarted(); });
    mediation.SetHasUserConsent(AdMediation::HasUserConsent);
    mediation.SetIsAgeRestrictedUser(AdMediation::IsAgeRestrictedUser);
    mediation.SetCreativeDebuggerEnabled(AdMediation::CreativeDebuggerEnabled);
    mediation.SetSdkKey(std::string(kMediationSdkKey));
    mediation.Initialize({_bannerAdUnit, _interstitialAdUnit, _rewardedAdUnit});
}

// The steps run in a fixed order: country code, game configuration, analytics, then the ads. The
// ads are thus created after the configuration's PostInit and the analytics start have been
// called.
void KivraAds::OnMediationStarted() {
    auto& mediation = AdServices::Mediation();
    // A country known before the start (set by the app) is kept.
    if (AdMediation::CountryCode.empty()) AdMediation::CountryCode = mediation.Configuration().CountryCode;
    Technical(8, "max_sdk_inited");
    if (auto* facade = Kivra::Instance()) facade->IsAttFlowCompleted = true;
    KivraGameConfig::Instance().PostInit();
    Technical(9, "adjust_inited");
    if (auto* analytics = Analytics()) analytics->InitAnalyticsService();
    MediationSdkInitialized();
    Technical(11, "firebase_inited");
    for (platform::AdFormatEvents* events :
         {&mediation.Banner, &mediation.Interstitial, &mediation.Rewarded, &mediation.MRec})
        events->RevenuePaid.Subscribe(*_listener, [this](const std::string& unit, const platform::AdInfo& info) {
            AdRevenuePaidEvent(unit, FromMediation(info));
        });
}

void KivraAds::MediationSdkInitialized() {
    Log::Instance().Info("--> Ads Initialized", "MediationSdkInitialized");
    // Has to be set before RequestAds. Otherwise ShowBanner, called from there for a waiting
    // banner, would take the start as still pending and only store the request again.
    _initComplete = true;
    RequestAds();
}

// Creates the ads for the units that Init read. The app-open slot is not filled here;
// UpdateAOAdUnit does that.
void KivraAds::RequestAds() {
    UpdateBannerAdUnit(_bannerAdUnit);
    UpdateInterstitialUnit(_interstitialAdUnit);
    UpdateRewardedAdUnit(_rewardedAdUnit);
    // Replays a ShowBanner call that came before the start, once the banner slot has been filled.
    // If the slot stayed empty, the request ends in a log line.
    if (_bannerShouldShow) {
        Log::Instance().Info("Showing banner before initialization ...", "RequestAds");
        ShowBanner(std::move(_bannerCallback));
        _bannerShouldShow = false;
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
        _bannerCallback = nullptr;
    }
    // Raised last, so listeners find the slots filled and a waiting banner already requested.
    AdsRequested.Raise();
}

// ---- the slots ----

template <class T>
static void EmptySlot(std::unique_ptr<T>& slot) {
    // An empty slot is left alone, which lets the callers run this without checking and more than
    // once.
    if (!slot) return;
    // Destroy runs while the object still exists; only then is it freed.
    slot->Destroy();
    slot.reset();
}

// The old ad goes first, whatever the new unit is, so an empty unit is a way to switch the format
// off. The slot also stays empty when the mode is not Mediated, and the show methods then answer
// as if no unit were registered. The three methods below follow the same pattern.
void KivraAds::UpdateBannerAdUnit(const std::string& adUnit) {
    EmptySlot(_bannerAd);
    if (adUnit.empty()) {
        Log::Instance().Info("Banner Ad Unit is empty!", "UpdateBannerAdUnit");
        return;
    }
    if (_mediationMode == MediationMode::Mediated) _bannerAd = std::make_unique<MediatedBanner>(adUnit);
}

void KivraAds::UpdateInterstitialUnit(const std::string& adUnit) {
    EmptySlot(_interstitialAd);
    if (adUnit.empty()) {
        Log::Instance().Info("Interstitial Ad Unit is empty!", "UpdateInterstitialUnit");
        return;
    }
    if (_mediationMode == MediationMode::Mediated)
        _interstitialAd = std::make_unique<MediatedInterstitial>(adUnit, true);
}

void KivraAds::UpdateRewardedAdUnit(const std::string& adUnit) {
    EmptySlot(_rewardedAd);
    if (adUnit.empty()) {
        Log::Instance().Info("Rewarded Ad Unit is empty!", "UpdateRewardedAdUnit");
        return;
    }
    if (_mediationMode == MediationMode::Mediated) _rewardedAd = std::make_unique<MediatedRewarded>(adUnit, true);
}

void KivraAds::UpdateAOAdUnit(const std::string& adUnit) {
    EmptySlot(_appOpenAd);
    if (adUnit.empty()) {
        Log::Instance().Info("AO Ad Unit is empty!", "UpdateAOAdUnit");
        return;
    }
    if (_mediationMode == MediationMode::Mediated) _appOpenAd = std::make_unique<MediatedAppOpenAd>(adUnit, true);
}

// Replaces the ad at once but does not store the unit, so a later RequestAds goes back to the one
// read by Init. Types without a case here are ignored, app-open among them.
void KivraAds::SetAdUnit(AdUnitType type, const std::string& adUnit) {
    switch (type) {
        case AdUnitType::Banner: UpdateBannerAdUnit(adUnit); break;
        case AdUnitType::Interstitial: UpdateInterstitialUnit(adUnit); break;
        case AdUnitType::Rewarded: UpdateRewardedAdUnit(adUnit); break;
        default: break;
    }
}

void KivraAds::DestroyIntersitital() {
    EmptySlot(_interstitialAd);
}

void KivraAds::DestroyRewarded() {
    EmptySlot(_rewardedAd);
}

void KivraAds::DestroyAppOpen() {
    EmptySlot(_appOpenAd);
}

// ---- interstitials ----

bool KivraAds::IsInterstitialAvailable() const {
    return _interstitialAd && _interstitialAd->IsLoaded();
}

// Passes a row of gates: slot, review, conditions, loaded. Each refusal calls onComplete, so the
// caller can go on whether or not an ad appears. ignoreConditions skips only the conditions, and
// isAppOpen skips the review prompt and adds the splash delay.
void KivraAds::ShowInterstitial(std::function<void()> onComplete, std::string_view placement, bool ignoreConditions,
                                bool isAppOpen) {
    constexpr std::string_view kTag = "ShowInterstitial";
    auto& log = Log::Instance();
    // Holds onComplete by reference, so it may be used only before the function is moved into the
    // completion handler further down.
    auto complete = [&onComplete] {
        if (onComplete) onComplete();
    };
    if (auto* facade = Kivra::Instance()) facade->GetCommandBuffer().OnShowInterstitial();
    log.Debug("Trying to show interstitial...", kTag);
    if (!_interstitialAd) {
        log.Info("No registered Insterstitial Unit!", kTag);
        complete();
        return;
    }
    auto* review = KivraReview::Instance();
    // A due review prompt takes the place of the ad, and the caller is told it may go on before
    // the prompt comes up.
    if (!isAppOpen && review && review->ShouldShowThisLevel()) {
        complete();
        review->Show();
        return;
    }
    if (!ignoreConditions && !_adConditions->AreConditionsMet()) {
        complete();
        log.Info("Interstitial conditions are not ready yet!", kTag);
        return;
    }
    // Counted before the loaded check, so requests that found no ad are included.
    if (auto* analytics = Analytics()) analytics->OnImpressionRequested(AdUnitType::Interstitial);
    if (!_interstitialAd->IsLoaded()) {
        Available(kInterstitial, placement, "not_available");
        log.Warn("Interstitial is not ready to be displayed", kTag);
        complete();
        return;
    }
    // Copied because StartInterstitial can run after the delay or the notice, when the caller's
    // text may be gone.
    _lastInterstitialPlacement = std::string(placement);
    log.Info("Showing interstitial...", kTag);
    // Attached only after the last refusal, so a refused call leaves no handler behind on the ad.
    // The conditions are updated before the caller's function runs, so a new request made from it
    // is judged with this ad counted.
    _interstitialAd->OnComplete.Add([this, onComplete = std::move(onComplete)] {
        _adConditions->InterstitialDisplayed();
        if (onComplete) onComplete();
    });
    Available(kInterstitial, placement, "success");
    // Captures nothing and goes through Instance, so a notice may keep it for as long as it likes.
    auto start = [] { KivraAds::Instance().StartInterstitial(); };
    if (!isAppOpen) {
        WithNotice(start);
        return;
    }
    const int delay =
        KivraGameConfig::Instance().GetIntValueWithOverride("app_open_ads_splash_delay", "app_open_ads_splash_delay");
    // The routine needs the facade as its host; without one the ad starts with no delay.
    if (auto* facade = Kivra::Instance())
        engine::StartRoutine(*facade, AfterSplashDelay(delay, [start] { WithNotice(start); }));
    else
        WithNotice(start);
}

void KivraAds::StartInterstitial() {
    StartedEvent(kInterstitial, _lastInterstitialPlacement);
    OnBeforeInterstitialShown.Raise();
    // Checked again because the ad may have been dropped during the delay, while the notice was up
    // or by a listener of the event just raised.
    if (!_interstitialAd) return;
    try {
        _interstitialAd->Show();
    } catch (const std::exception& e) {
        // The ad never came up, so its completion must not wait for a close.
        Log::Instance().Exception(e, "StartInterstitial");
        _interstitialAd->OnAdDisplayFailedCallback();
    }
}

// Reports the placement saved by the last ShowInterstitial that got past the gates. If the slot is
// already empty, the result counts as "watched".
void KivraAds::OnInterstitialComplete() {
    if (auto* analytics = Analytics())
        analytics->VideoAdsWatch(kInterstitial, _lastInterstitialPlacement,
                                 _interstitialAd && _interstitialAd->IsClicked ? "clicked" : "watched", Connected(), "",
                                 "");
}

void KivraAds::ShowAO(std::function<void()> onComplete) {
    constexpr std::string_view kTag = "ShowAO";
    auto& log = Log::Instance();
    log.Debug("Trying to show AO Ad...", kTag);
    if (!_appOpenAd) {
        log.Info("No registered AO Ad Unit!", kTag);
        if (onComplete) onComplete();
        return;
    }
    // App-open ads are held to the same conditions as interstitials, and their completion below is
    // counted there as an interstitial.
    if (!_adConditions->AreConditionsMet()) {
        if (onComplete) onComplete();
        log.Info("AO conditions are not ready yet!", kTag);
        return;
    }
    if (!_appOpenAd->IsLoaded()) return;
    log.Info("Showing AO Ad...", kTag);
    _appOpenAd->OnComplete.Add([this, onComplete = std::move(onComplete)] {
        _adConditions->InterstitialDisplayed();
        if (onComplete) onComplete();
    });
    OnBeforeInterstitialShown.Raise();
    auto* facade = Kivra::Instance();
    if (!facade) return;
    facade->OnAppOpenShowing();
    const int delay =
        KivraGameConfig::Instance().GetIntValueWithOverride("app_open_ads_splash_delay", "app_open_ads_splash_delay");
    engine::StartRoutine(*facade, AfterSplashDelay(delay, [this] {
        // The slot may have been emptied during the delay, by DestroyAppOpen or Reset for example.
        if (_appOpenAd) _appOpenAd->Show();
    }));
}

// ---- rewarded ----

bool KivraAds::IsRewardedLoaded() const {
    if (_rewardedAd && _rewardedAd->IsLoaded()) return true;
    Log::Instance().Info("Rewarded Video is not loaded yet!", "IsRewardedLoaded");
    return false;
}

bool KivraAds::IsRewardedShowing() const {
    return _rewardedAd && _rewardedAd->IsShowing();
}

// Reports through onComplete whether the reward was earned; each refusal gives false. Unlike
// interstitials, it is not held back by the conditions, only by a cooldown between calls.
void KivraAds::ShowRewardedVideo(std::function<void(bool)> onComplete, std::string_view placement) {
    constexpr std::string_view kTag = "ShowRewardedVideo";
    auto& log = Log::Instance();
    auto refuse = [&onComplete] {
        if (onComplete) onComplete(false);
    };
    if (!_rewardedAd) {
        log.Warn("No rewarded video ad registered!", kTag);
        refuse();
        return;
    }
    if (auto* facade = Kivra::Instance()) facade->GetCommandBuffer().OnShowRewarded();
    const std::int64_t now = engine::Time::UnixMilliseconds();
    if (now - _lastRewardedCalledFromClient < kRewardedCooldownMilliseconds) {
        // The integer division drops the fraction, so the message rounds the wait up: 3200 ms
        // after the last call it says 5 - 3 = 2 seconds.
        const std::int64_t left = 5 - (now - _lastRewardedCalledFromClient) / 1000;
        log.Warn(fmt::format("Please cool down! {} seconds Remaining", left), kTag);
        refuse();
        return;
    }
    // Stamped before the loaded check, so a call that finds no ad starts the cooldown as well. A
    // call refused by the cooldown does not reach this line and so does not extend the wait.
    _lastRewardedCalledFromClient = now;
    if (auto* analytics = Analytics()) analytics->OnImpressionRequested(AdUnitType::Rewarded);
    if (!_rewardedAd->IsLoaded()) {
        Available(kRewarded, placement, "not_available");
        log.Info("Rewarded Video is not loaded yet!", kTag);
        refuse();
        return;
    }
    _lastRewardedPlacement = std::string(placement);
    log.Info("Displaying rewarded video...", kTag);
    _rewardedAd->OnComplete.Add([this, onComplete = std::move(onComplete)](bool rewarded) {
        Log::Instance().Debug(fmt::format("Received reward: {}", rewarded ? "True" : "False"), "ShowRewardedVideo");
        // Updated before the caller's function, so that a new request made from it sees the
        // conditions with this video counted.
        _adConditions->RewardedVideoDisplayed(rewarded);
        if (onComplete) onComplete(rewarded);
    });
    Available(kRewarded, placement, "success");
    StartedEvent(kRewarded, placement);
    OnBeforeRewardedShown.Raise();
    // A Show that throws is handed to the ad as a failed play, with the exception's text as the
    // reason.
    try {
        _rewardedAd->Show();
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, kTag);
        _rewardedAd->OnAdFailedToPlayCallback(e.what());
    }
}

void KivraAds::OnRewardedComplete(bool /*rewardReceived*/) {
    if (auto* analytics = Analytics())
        analytics->VideoAdsWatch(kRewarded, _lastRewardedPlacement,
                                 _rewardedAd && _rewardedAd->IsClicked ? "clicked" : "watched", Connected(), "", "");
}

// ---- banner ----

void KivraAds::ShowBanner(std::function<void(float)> callback) {
    constexpr std::string_view kTag = "ShowBanner";
    // Before the start only one request is kept: a second call replaces the first one's callback.
    // RequestAds replays it later.
    if (!_initComplete) {
        _bannerCallback = std::move(callback);
        _bannerShouldShow = true;
        return;
    }
    if (_bannerAd && !_bannerShown) {
        // Set before Show, so a repeated call only logs a line. The callback of such a call is
        // dropped without being called.
        _bannerShown = true;
        _bannerAd->OnAdShown = std::move(callback);
        _bannerAd->Show();
        return;
    }
    Log::Instance().Info(_bannerAd ? "Banner is already showing!" : "No registered banner unit!", kTag);
}

void KivraAds::HideBanner() {
    constexpr std::string_view kTag = "HideBanner";
    // Before the start there is nothing to hide, so this cancels the waiting request and drops its
    // callback uncalled.
    if (!_initComplete) {
        _bannerCallback = nullptr;
        _bannerShouldShow = false;
        return;
    }
    if (!_bannerAd) {
        Log::Instance().Info("No registered banner unit!", kTag);
    } else if (!_bannerShown) {
        Log::Instance().Info("Banner is not showing!", kTag);
    } else {
        // Clearing the flag lets the next ShowBanner bring the same ad object back.
        _bannerShown = false;
        Log::Instance().Info("Hiding banner...", kTag);
        _bannerAd->Hide();
    }
}

void KivraAds::DestroyBanner() {
    EmptySlot(_bannerAd);
}

// ---- revenue ----

void KivraAds::AdRevenuePaidEvent(const std::string& adUnit, const AdInfo& info) {
    constexpr std::string_view kTag = "AdRevenuePaidEvent";
    Log::Instance().Info("--> On Ad Impression", kTag);
    // Sent before the unit is looked up, so revenue of a unit that matches none of the three, such
    // as an MRec one, still reaches the analytics.
    if (auto* analytics = Analytics()) analytics->LogAdRevenue(info);
    struct Unit {
        AdUnitType type;
        const char* name;
    };
    for (const Unit unit : {Unit{AdUnitType::Banner, "Banner"}, Unit{AdUnitType::Interstitial, "Interstitial"},
                            Unit{AdUnitType::Rewarded, "Rewarded"}})
        if (adUnit == Kivra::GetAdUnitId(unit.type)) {
            Log::Instance().Debug(fmt::format("Tracked {} impression event.", unit.name), kTag);
            return;
        }
    Log::Instance().Error("Unknown ad unit impression", kTag);
}

// ---- pre-bid settings ----

bool KivraAds::IsPrebidEnabled() {
    // The app id doubles as the switch for pre-bid.
    return !Settings::Instance().PrebidAndroidAppId.empty();
}

std::string KivraAds::GetPrebidAppId() {
    return Settings::Instance().PrebidAndroidAppId;
}

std::string KivraAds::GetPrebidBannerSlotId() {
    return Settings::Instance().PrebidAndroidBannerSlotId;
}

std::string KivraAds::GetPrebidInterstitialSlotId() {
    return Settings::Instance().PrebidAndroidInterstitialSlotId;
}

std::string KivraAds::GetPrebidRewardedSlotId() {
    return Settings::Instance().PrebidAndroidRewardedSlotId;
}

// True when the remote value is a number other than -1: "30" and "0" count as overrides, "-1" does
// not. Text such as "abc" makes std::stoi throw, which ends as false like a missing configuration.
bool KivraAds::HasRemoteConfigAdConditionsOverride(std::string_view key) {
    try {
        auto* remote = Platform::RemoteConfig();
        // Thrown only to reach the handler below, so that this case shares its log line and
        // result.
        if (!remote) throw std::runtime_error("no remote configuration");
        return std::stoi(remote->GetString(key)) != -1;
    } catch (const std::exception&) {
        Log::Instance().Debug("No Ad Conditions override for key: " + std::string(key),
                              "HasRemoteConfigAdConditionsOverride");
        return false;
    }
}

// Returns to the state before Init, except that the unit ids and the mediation mode stay until the
// next Init sets them. The ads go first, so anything they report while being destroyed lands in
// the old conditions and not in the fresh ones.
void KivraAds::Reset() {
    EmptySlot(_interstitialAd);
    EmptySlot(_rewardedAd);
    EmptySlot(_bannerAd);
    EmptySlot(_appOpenAd);
    _listener.reset();
    _adConditions = std::make_unique<AdConditions>();
    _bannerShouldShow = _bannerShown = _initComplete = false;
    _bannerCallback = nullptr;
    // Zero lies far enough in the past for the next rewarded call to pass the cooldown.
    _lastRewardedCalledFromClient = 0;
    _lastInterstitialPlacement.clear();
    _lastRewardedPlacement.clear();
}

}  // namespace kivra
