/*
 * Wraps the mediation service's interstitial, rewarded, banner and app-open ads in objects that
 * share one helper, the unit, which holds the format's table, the subscriptions and the load
 * clock. A wrapper's constructor subscribes first and then starts loading, either directly or
 * after a pre-bid answer has been handed to the service. From then on the service drives
 * everything through notifications, which are filtered by ad unit id and turned into the base
 * class's callbacks. Show only hands the ad to the service, and the outcome arrives later as a
 * displayed, failed or hidden notification. The app-open ad travels on the interstitial
 * notifications, so that filter is what keeps the two apart.
 */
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

// Gives the elapsed time in seconds with its fraction, so a load that took 1500 ms yields the
// number 1.5.
std::string SecondsSince(std::chrono::system_clock::time_point start) {
    return InvariantNumber(std::chrono::duration<double>(engine::Time::Calendar() - start).count());
}

// Scales the revenue of one impression to a thousand impressions: a revenue of 0.0025 becomes a
// CPM of 2.5.
float CpmOf(const platform::AdInfo& info) {
    return static_cast<float>(info.Revenue * kCpmPerRevenue);
}

// The facade shows the banner again after an interstitial; a failure there must not keep the ad from completing.
void ShowBannerAgain() {
    try {
        // Without a facade there is no banner to bring back, and the call does nothing.
        if (auto* facade = Kivra::Instance()) facade->OnAppOpenClosing();
    } catch (const std::exception& e) {
        engine::LogWarning("The ad loading pipeline could not show the banner again: {}", e.what());
    }
}

// Builds a request without sending it. Both outcomes go to the same callback, wrapped in std::any,
// so the caller is told of a failure just as of a success and tells them apart by the stored type.
std::shared_ptr<platform::AdPrebid::Request> PrebidRequest(platform::AdPrebid::Kind kind, int width, int height,
                                                           std::string slot, std::function<void(std::any)> answered) {
    auto request = AdServices::Prebid().MakeRequest(kind, width, height, std::move(slot));
    request->onSuccess = [answered](const platform::PrebidResponse& response) { answered(response); };
    request->onFailure = [answered](const platform::PrebidError& error) { answered(error); };
    return request;
}

// The key must match the type inside the answer: a response goes under the first key, and anything
// else counts as an error.
const char* PrebidKey(const std::any& answer) {
    return answer.type() == typeid(platform::PrebidResponse) ? "amazon_ad_response" : "amazon_ad_error";
}

// Subscribes a handler to one of the format's notifications, for the unit's own ads only. The handler takes what
// the notification carries after the unit's id.
template <class Handler, class... Args>
void OnUnit(engine::Event<const std::string&, Args...>& event, const MediatedUnit& unit, Handler handler) {
    // The handler keeps a reference to the unit, and the wrappers' handlers also keep their own
    // object, so a subscription must not outlive either. The unit's listener is the handle by
    // which Unsubscribe removes it.
    event.Subscribe(unit.Listener(), std::function<void(const std::string&, Args...)>(
                                         [&unit, handler = std::move(handler)](const std::string& id, Args... args) {
                                             // The service raises a format's notification for
                                             // every unit of that format. Without this test an
                                             // app-open ad that closes would also complete the
                                             // interstitial.
                                             if (id == unit.AdUnit()) handler(args...);
                                         }));
}

}  // namespace

namespace detail {

// How one format differs where the wrappers do the same.
struct MediatedFormat {
    AdFormat format;
    // This and the two texts below are null for the app-open format, so MediatedUnit::Loaded must
    // not be called for it.
    const char* name;                                 // in "Loaded interstitial with revenue: ..."
    const char* loadedLine;                           // the load time's debug line, before the seconds
    const char* loadedEvent;                          // and its tag
    void (*firstCeiling)(const std::string& adUnit);  // none: the format has no ceilings
    void (*ceiling)(const std::string& adUnit, float cpm);
    platform::AdPrebid::Kind prebidKind;
    int prebidWidth, prebidHeight;
    // A function and not a string, so the slot id is read when a pre-bid request is made and not
    // while the static tables are being built.
    std::string (*prebidSlot)();
};

}  // namespace detail

namespace {

// The values are positional and must stay in the order of the struct's fields. The name and the
// two load texts have the same type, so swapping them would still compile.
const detail::MediatedFormat kInterstitial{AdFormat::Interstitial,
                                           "interstitial",
                                           "Interstitial loaded in ",
                                           "OnInterstitialLoadedEvent",
                                           &Digger::Interstitial::SetFirstInterstitialCeiling,
                                           &Digger::Interstitial::SetInterstitialCeiling,
                                           platform::AdPrebid::Kind::Video,
                                           kVideoWidth,
                                           kVideoHeight,
                                           &KivraAds::GetPrebidInterstitialSlotId};
const detail::MediatedFormat kRewarded{AdFormat::Rewarded,
                                       "rewarded",
                                       "Rewarded Ad loaded in ",
                                       "OnRewardedAdLoadedEvent",
                                       &Digger::Rewarded::SetFirstRewardedCeiling,
                                       &Digger::Rewarded::SetRewardedCeiling,
                                       platform::AdPrebid::Kind::Video,
                                       kVideoWidth,
                                       kVideoHeight,
                                       &KivraAds::GetPrebidRewardedSlotId};
// Pre-bid asks for a 320 by 50 banner here, while the two video formats ask for 320 by 480.
const detail::MediatedFormat kBanner{AdFormat::Banner,
                                     "banner",
                                     "Banner Ad loaded in ",
                                     "OnBannerAdLoadedEvent",
                                     &Digger::Banner::SetFirstBannerCeiling,
                                     &Digger::Banner::SetBannerCeiling,
                                     platform::AdPrebid::Kind::Banner,
                                     kBannerWidth,
                                     kBannerPrebidHeight,
                                     &KivraAds::GetPrebidBannerSlotId};
// The app-open ad loads and shows as an interstitial, with neither ceilings nor pre-bid.
const detail::MediatedFormat kAppOpen{.format = AdFormat::Interstitial};

}  // namespace

// ---- what every format shares ----

MediatedUnit::MediatedUnit(const detail::MediatedFormat& format, std::string adUnit)
    : _format(format), _adUnit(std::move(adUnit)) {}

// The unit is a member of the wrapper and is destroyed before the wrapper's base class, so the
// handlers are gone before the base state they write to.
MediatedUnit::~MediatedUnit() {
    Unsubscribe();
}

platform::AdFormatEvents& MediatedUnit::Events() const {
    switch (_format.format) {
        case AdFormat::Banner: return Mediation().Banner;
        case AdFormat::Rewarded: return Mediation().Rewarded;
        // Serves both interstitial and app-open ads, whose tables carry the same format value.
        default: return Mediation().Interstitial;
    }
}

// Covers more notifications than a single format subscribes to, so one routine fits all wrappers.
// A wrapper that starts using another notification needs it listed here too, or its handler would
// outlive the object.
void MediatedUnit::Unsubscribe() {
    auto& events = Events();
    events.Loaded.Unsubscribe(_listener);
    events.LoadFailed.Unsubscribe(_listener);
    events.Displayed.Unsubscribe(_listener);
    events.DisplayFailed.Unsubscribe(_listener);
    events.Hidden.Unsubscribe(_listener);
    events.Clicked.Unsubscribe(_listener);
    events.RewardReceived.Unsubscribe(_listener);
    events.RevenuePaid.Unsubscribe(_listener);
}

void MediatedUnit::Load() {
    // The first ceiling is set before the load starts, and Loaded sets one from the revenue
    // afterwards. The app-open format has no such function, hence the test.
    if (_format.firstCeiling) _format.firstCeiling(_adUnit);
    // Started just before the load, so the logged time leaves out any wait for a pre-bid answer.
    StartClock();
    Mediation().Load(_format.format, _adUnit);
}

bool MediatedUnit::IsReady() const {
    return Mediation().IsReady(_format.format, _adUnit);
}

void MediatedUnit::StartClock() {
    _adRequestStartTime = engine::Time::Calendar();
}

// Runs on each successful load of a format with ceilings: logs the revenue, passes it on as a CPM
// for the ceiling, then logs the time since StartClock.
void MediatedUnit::Loaded(const platform::AdInfo& info) {
    engine::LogInfo("Loaded {} with revenue: {}", _format.name, CultureNumber(info.Revenue));
    if (_format.ceiling) _format.ceiling(_adUnit, CpmOf(info));
    Log::Instance().Debug(_format.loadedLine + SecondsSince(_adRequestStartTime), _format.loadedEvent);
}

// Stores the answer with the service under the unit's id and only then runs the continuation, so
// the load that follows can use it. The continuation also runs after a pre-bid error, so a failed
// pre-bid delays the ad load but does not cancel it.
std::shared_ptr<platform::AdPrebid::Request> MediatedUnit::RequestPrebid(std::function<void()> then) {
    auto request = PrebidRequest(_format.prebidKind, _format.prebidWidth, _format.prebidHeight, _format.prebidSlot(),
                                 [this, then = std::move(then)](std::any answer) {
                                     Mediation().SetLocalExtraParameter(_format.format, _adUnit, PrebidKey(answer),
                                                                        std::move(answer));
                                     then();
                                 });
    // Sent last, when both outcome handlers are already in place.
    request->LoadAd();
    return request;
}

// ---- interstitial ----

MediatedInterstitial::MediatedInterstitial(std::string adUnit, bool autoFetch)
    : InterstitialAd(std::move(adUnit), autoFetch), _unit(kInterstitial, _adUnit) {
    // Subscribed before any load starts, so no result can arrive unheard.
    RegisterEvents();
    // When this branch is taken, the ad loads once pre-bid has answered, even if auto-fetch is
    // off. Otherwise auto-fetch alone decides whether loading starts here.
    if (KivraAds::IsPrebidEnabled() && isFirstInterstitialRequest)
        RequestPrebid();
    else if (_autoFetch)
        StartBackoff();
}

void MediatedInterstitial::RegisterEvents() {
    auto& events = _unit.Events();
    OnUnit(events.Loaded, _unit, [this](const platform::AdInfo& info) {
        // Updated before the callbacks run, so they see the details of the ad this notification is
        // about.
        AdInfo = FromMediation(info);
        _unit.Loaded(info);
        OnAdLoadedCallback();
    });
    // This notification carries no ad details, so AdInfo keeps its previous value.
    OnUnit(events.LoadFailed, _unit, [this](const platform::AdError&) {
        ShowBannerAgain();
        OnAdFailedCallback();
    });
    OnUnit(events.DisplayFailed, _unit, [this](const platform::AdError&, const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        ShowBannerAgain();
        OnAdDisplayFailedCallback();
    });
    // The banner is brought back before the close callback, so it has already been asked for when
    // the callback runs.
    OnUnit(events.Hidden, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        ShowBannerAgain();
        OnAdClosedCallback();
    });
    OnUnit(events.Displayed, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        _shown = true;
    });
    OnUnit(events.Clicked, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        OnAdClickedCallback();
    });
}

void MediatedInterstitial::UnregisterEvents() {
    InterstitialAd::UnregisterEvents();
    _unit.Unsubscribe();
}

void MediatedInterstitial::RequestPrebid() {
    isFirstInterstitialRequest = false;
    // Calls the unit's Load and not Request, because the constructor has only just run and there
    // is no earlier load state to clear.
    interstitialVideoAdRequest = _unit.RequestPrebid([this] { _unit.Load(); });
}

void MediatedInterstitial::Request() {
    _isLoaded = false;
    _unit.Load();
}

void MediatedInterstitial::Show() {
    // Cleared before the service is asked to show, so a displayed notification raised during that
    // call is not overwritten.
    _shown = false;
    InterstitialAd::Show();
    Mediation().Show(AdFormat::Interstitial, _adUnit);
}

bool MediatedInterstitial::IsLoaded() {
    // Asks the service for the current state and does not rely on the _isLoaded flag.
    return _unit.IsReady();
}

// ---- rewarded ----

MediatedRewarded::MediatedRewarded(std::string adUnit, bool autoFetch)
    : RewardedAd(std::move(adUnit), autoFetch), _unit(kRewarded, _adUnit) {
    RegisterEvents();
    if (KivraAds::IsPrebidEnabled() && isFirstRewardedVideoRequest)
        RequestPrebid();
    else
        AutoRequest();
}

void MediatedRewarded::RegisterEvents() {
    auto& events = _unit.Events();
    // Only notes the reward. It is paid out when the ad is hidden, so the game hears once, after
    // the ad has closed.
    OnUnit(events.RewardReceived, _unit, [this](const platform::AdReward&, const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        _receivedReward = true;
    });
    OnUnit(events.Loaded, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        _unit.Loaded(info);
        OnAdLoadedCallback();
    });
    OnUnit(events.LoadFailed, _unit, [this](const platform::AdError& error) { OnAdFailedCallback(error.Message); });
    OnUnit(events.DisplayFailed, _unit, [this](const platform::AdError& error, const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        OnAdFailedToPlayCallback(error.Message);
    });
    OnUnit(events.Displayed, _unit, [this](const platform::AdInfo& info) { AdInfo = FromMediation(info); });
    OnUnit(events.Clicked, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        IsClicked = true;
    });
    // Ends a rewarded show: the next ad is requested first, then the noted reward is passed on.
    // With a reward received, Complete gets true; if the player closed early, it gets false.
    OnUnit(events.Hidden, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        AutoRequest();
        engine::LogInfo("Received Reward: {}", _receivedReward ? "True" : "False");
        // The flag is read and cleared before Complete runs, so code called from there that shows
        // another ad finds it already reset.
        Complete(std::exchange(_receivedReward, false));
    });
}

void MediatedRewarded::UnregisterEvents() {
    RewardedAd::UnregisterEvents();
    _unit.Unsubscribe();
}

void MediatedRewarded::RequestPrebid() {
    isFirstRewardedVideoRequest = false;
    rewardedVideoAdRequest = _unit.RequestPrebid([this] { _unit.Load(); });
}

void MediatedRewarded::Request() {
    // Makes repeated requests harmless: no second load starts while one is under way or an ad is
    // waiting.
    if (IsFetching || _unit.IsReady()) return;
    RewardedAd::Request();
    _unit.Load();
}

void MediatedRewarded::Show() {
    RewardedAd::Show();
    // The reward of an earlier ad must not pay for this one.
    _receivedReward = false;
    Mediation().Show(AdFormat::Rewarded, _adUnit);
}

bool MediatedRewarded::IsLoaded() {
    return _unit.IsReady();
}

// ---- banner ----

MediatedBanner::MediatedBanner(std::string adUnit) : BannerAd(std::move(adUnit), false), _unit(kBanner, _adUnit) {
    RegisterEvents();
    // Unlike the video formats there is no first-request test, so with pre-bid enabled each new
    // banner object waits for an answer before it is created.
    if (KivraAds::IsPrebidEnabled())
        RequestPrebid();
    else
        CreateBanner(_adUnit);
}

void MediatedBanner::RegisterEvents() {
    auto& events = _unit.Events();
    OnUnit(events.Loaded, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        _unit.Loaded(info);
        // The banner refreshes itself: the next load time counts from this one.
        _unit.StartClock();
        // Reports the fixed banner height, not a size taken from the loaded ad.
        OnAdLoadedCallback(kBannerHeight);
    });
    OnUnit(events.LoadFailed, _unit, [this](const platform::AdError& error) { OnAdFailedCallback(error.Message); });
    OnUnit(events.Clicked, _unit, [this](const platform::AdInfo& info) {
        AdInfo = FromMediation(info);
        OnAdClickedCallback();
    });
}

void MediatedBanner::UnregisterEvents() {
    BannerAd::UnregisterEvents();
    _unit.Unsubscribe();
}

// Banners are created and not loaded through the unit's Load, so the first ceiling has to be set
// here.
void MediatedBanner::CreateBanner(const std::string& adUnit) {
    Digger::Banner::SetFirstBannerCeiling(adUnit);
    Mediation().CreateBanner(adUnit, platform::BannerPosition::BottomCenter);
}

void MediatedBanner::RequestPrebid() {
    // An earlier request is told to dispose of its fetch manager before its pointer is replaced.
    // There is none the first time.
    if (bannerAdRequest) bannerAdRequest->DisposeFetchManager();
    bannerAdRequest = _unit.RequestPrebid([this] { CreateBanner(_adUnit); });
}

void MediatedBanner::Show() {
    _isShowing = true;
    _unit.StartClock();
    Mediation().ShowBanner(_adUnit);
}

void MediatedBanner::Hide() {
    // The service is asked only when the banner is showing, while the base class's Hide runs
    // either way.
    if (_isShowing) Mediation().HideBanner(_adUnit);
    BannerAd::Hide();
}

void MediatedBanner::Destroy() {
    if (_isShowing) Mediation().DestroyBanner(_adUnit);
    BannerAd::Destroy();
}

// ---- app open ----

MediatedAppOpenAd::MediatedAppOpenAd(std::string adUnit, bool autoFetch)
    : AOAd(std::move(adUnit), autoFetch), _unit(kAppOpen, _adUnit) {
    RegisterEvents();
    if (_autoFetch) StartBackoff();
}

void MediatedAppOpenAd::RegisterEvents() {
    auto& events = _unit.Events();
    // Writes its own log line and skips the unit's Loaded, whose texts and ceiling the app-open
    // table does not have.
    OnUnit(events.Loaded, _unit, [this](const platform::AdInfo&) {
        OnAdLoadedCallback();
        engine::LogInfo("AO Ad is loaded");
    });
    OnUnit(events.LoadFailed, _unit, [this](const platform::AdError&) {
        OnAdFailedCallback();
        engine::LogInfo("AO Ad failed to load");
    });
    OnUnit(events.DisplayFailed, _unit, [this](const platform::AdError&, const platform::AdInfo&) {
        OnAdDisplayFailedCallback();
        engine::LogInfo("AO Ad failed to display");
    });
    // The close callback runs before the banner comes back, the reverse of the interstitial's
    // order.
    OnUnit(events.Hidden, _unit, [this](const platform::AdInfo&) {
        OnAdClosedCallback();
        engine::LogInfo("AO Ad is hidden");
        ShowBannerAgain();
    });
    OnUnit(events.Displayed, _unit, [this](const platform::AdInfo&) {
        _shown = true;
        engine::LogInfo("AO Ad displayed");
    });
    OnUnit(events.Clicked, _unit, [this](const platform::AdInfo&) {
        OnAdClickedCallback();
        engine::LogInfo("AO Ad is clicked");
    });
}

void MediatedAppOpenAd::UnregisterEvents() {
    AOAd::UnregisterEvents();
    _unit.Unsubscribe();
}

void MediatedAppOpenAd::Request() {
    // Forgets the previous load, so the flag cannot stand for the new one before it has finished.
    _isLoaded = false;
    _unit.Load();
}

void MediatedAppOpenAd::Show() {
    _shown = false;
    AOAd::Show();
    // Shown as an interstitial under its own unit id, by which the displayed and hidden
    // notifications find their way back to this object.
    Mediation().Show(AdFormat::Interstitial, _adUnit);
}

bool MediatedAppOpenAd::IsLoaded() {
    return _unit.IsReady();
}

}  // namespace kivra
