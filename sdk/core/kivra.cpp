/*
 * Starts the SDK's services and ties their events together. Awake brings up logging,
 * configuration, the social SDK and the sampling routines; Init then opens two paths that do not
 * wait for each other. On one, the end of the consent flow starts the ads and raises
 * UserConsentAccepted; on the other, a connection starts the configuration fetch, and the
 * configuration's fetched event raises OnSDKInitComplete. Listeners must therefore not count on
 * either event coming first. Later, a return from the background may show an interstitial.
 */
#include "sdk/core/kivra.h"

#include <stdexcept>

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "platform/game_services/game_services.h"
#include "platform/social/social_sdk.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/analytics_parameters.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/consent/user_consent_manager.h"
#include "sdk/core/constants.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/core/settings.h"
#include "sdk/core/static_game_event_parameters.h"
#include "sdk/core/version.h"

namespace kivra {

namespace {

constexpr double kConnectionCheckSeconds = 1;
constexpr double kConnectivitySampleSeconds = 1;
constexpr double kFrameRateSampleSeconds = 8;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

// Waits on the main thread for an answer that a service hands back later.
template <class T>
struct Pending {
    // Empty until the callback fills it, so an answer that itself carries an error or no info
    // still counts as ready.
    std::optional<T> value;
    bool Ready() const { return value.has_value(); }
};

}  // namespace

void Kivra::Awake() {
    _mainThread = std::this_thread::get_id();
    // Registers this component before the services start, so that a call to Instance() from one of
    // them finds it.
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
    GetObject().SetName("Kivra");

    KivraAnalytics::Running().Technical(1, "kivra_init");
    auto& store = PrefsStorage::Instance();
    // A level stored on the device wins over the one in the settings. It is stored as a number and
    // cast back, so the numbers of LogLevel must stay stable. It is applied before the first log
    // line below.
    const auto level = store.HasKey(Constants::ConfigLogLevel)
                           ? static_cast<LogLevel>(store.GetInt(Constants::ConfigLogLevel, 0))
                           : Settings::Instance().LogLevel;
    Log::Instance().SetLogLevel(level);
    Log::Instance().Info(fmt::format("Initializing Kivra SDK v{}", Version::Number), "Awake");
    KivraAnalytics::Running().Technical(2, "unity_storage_inited");
    IsAttFlowCompleted = true;

    auto& config = KivraGameConfig::Instance();
    config.Init();
    // Removing the handler first keeps it subscribed once even if this step runs again for the
    // same component.
    config.GameConfigFetched.Unsubscribe(*this, &Kivra::GameConfigFetched);
    config.GameConfigFetched.Subscribe(*this, &Kivra::GameConfigFetched);

    SocialSdkInitializer::Instance()->Init();
    KivraAnalytics::Running().Technical(3, "facebook_inited");

    engine::StartRoutine(*this, InternetConnectionRoutine());
    engine::StartRoutine(*this, GameDataRoutine());
    KivraAds::Instance().AdsRequested.Subscribe(*this, [] {});
    engine::StartRoutine(*this, GetReviewInfoAndroid());
}

void Kivra::Init() {
    // Both flags are set before the consent flow begins, because the end of that flow initializes
    // the ads.
    AdMediation::IsAgeRestrictedUser = false;
    AdMediation::CreativeDebuggerEnabled = false;
    HandleGdpr();
    // HandleGdpr returns at once, so the connection is looked at while the consent popup may still
    // be open.
    if (InternetConnectionUtils::IsConnected())
        OnConnectedToInternet();
    else
        engine::StartRoutine(*this, CheckInternetConnection());
}

void Kivra::HandleGdpr() {
    // The flow can end long after this call, so the closure holds a reference that can be tested
    // and does nothing once the component is gone.
    UserConsentManager::Instance().HandleGdpr([facade = engine::Ref<Kivra>(this)] {
        if (auto* self = facade.TryGet()) self->OnConsentSettled();
    });
}

void Kivra::OnConsentSettled() {
    auto& analytics = KivraAnalytics::Running();
    if (analytics.IsFirstSession) {
        analytics.Technical(10, "gdpr_handled");
        analytics.PopUp("gdpr", "first_launch", "accept");
    }
    // The order matters: the ads are initialized with the consent already recorded, and listeners
    // of UserConsentAccepted run after that initialization.
    AdMediation::HasUserConsent = UserConsentManager::Instance().HasUserConsent();
    KivraAds::Instance().Init(0);
    UserConsentAccepted.Raise();
}

engine::Routine Kivra::CheckInternetConnection() {
    constexpr std::string_view kTag = "CheckInternetConnection";
    Log::Instance().Info("Checking internet connection...", kTag);
    // This polls the system's own view of the network once a second. The routine ends at the first
    // success, so a later loss of connection does not start another fetch from here.
    while (!InternetConnectionUtils::IsConnected()) {
        Log::Instance().Warn("Not connected...", kTag);
        co_await engine::RealtimeSeconds(kConnectionCheckSeconds);
    }
    Log::Instance().Info("Connected to the internet!", kTag);
    OnConnectedToInternet();
}

void Kivra::OnConnectedToInternet() {
    auto& config = KivraGameConfig::Instance();
    config.Fetch();
    config.FindMe();
}

void Kivra::GameConfigFetched() {
    Log::Instance().Info("<--", "GameConfigFetched");
    OnSdkInitComplete();
}

// Runs for each fetched event, so listeners of OnSDKInitComplete must bear being called again
// after a later fetch.
void Kivra::OnSdkInitComplete() {
    Log::Instance().Info("<--", "OnSdkInitComplete");
    OnSDKInitComplete.Raise();
}

void Kivra::RequestAdvertisingIdentifier(engine::LifeToken owner, std::function<void(std::string)> callback) {
    AdvertisingIdFetcher::RequestAdvertisingId([owner, callback = std::move(callback)](std::string id) {
        // The caller gets kZeroGuid in place of an empty id, so it need not treat a device without
        // one as a special case.
        if (id.empty()) id = KivraGameConfig::kZeroGuid;
        // The platform may answer on any thread; the post brings the callback to the main thread
        // under the owner's token.
        engine::PostToMainThread(owner, [callback, id = std::move(id)] {
            if (callback) callback(id);
        });
    });
}

std::string Kivra::GetAdUnitId(AdUnitType unit) {
    const auto& settings = Settings::Instance();
    switch (unit) {
        case AdUnitType::Banner: return settings.AndroidBannerAdUnitId;
        case AdUnitType::Interstitial: return settings.AndroidInterstitialAdUnitId;
        case AdUnitType::Rewarded: return settings.AndroidRewardedVideoAdUnitId;
        case AdUnitType::AppOpen: return settings.AndroidAOAdUnitId;
    }
    // Reached only by a value outside the listed types. The switch has no default label, so a
    // compiler that warns about unhandled enum values can point out a newly added one.
    throw std::invalid_argument("Invalid Ad Unit");
}

void Kivra::OnAppOpenShowing() {
    KivraAds::Instance().HideBanner();
}

void Kivra::OnAppOpenClosing() {
    KivraAds::Instance().ShowBanner([](float) {});
}

engine::Routine Kivra::InternetConnectionRoutine() {
    for (;;) {
        StaticNetworkEventParameters::Refresh();
        co_await engine::RealtimeSeconds(kConnectivitySampleSeconds);
    }
}

engine::Routine Kivra::GameDataRoutine() {
    for (;;) {
        const float delta = engine::Time::Delta();
        // The rate of a single frame, sampled every 8 s: a delta of 0.02 s gives 50. A delta of 0
        // gives 0 instead of a division by zero.
        StaticGameEventParameters::AvgFps = delta > 0 ? 1.0f / delta : 0.0f;
        co_await engine::RealtimeSeconds(kFrameRateSampleSeconds);
    }
}

void Kivra::OnApplicationPause(bool paused) {
    if (paused) return;
    auto* rewarded = KivraAds::Instance().Rewarded();
    // A rewarded ad that is still showing at the resume rules out another full-screen ad straight
    // after it.
    if (rewarded && rewarded->IsShowing()) {
        engine::LogInfo("Prevent showing AO ads right after rewarded ad...");
        return;
    }
    TryShowAOAdsAfterBecomingActive();
}

// Each test can end the attempt: the feature must be switched on with the value 1, a time of
// leaving must be known, an interstitial must be loaded and the absence must have been long
// enough. The ad shown is an ordinary interstitial.
void Kivra::TryShowAOAdsAfterBecomingActive() {
    auto& config = KivraGameConfig::Instance();
    engine::LogInfo("Trying to show AO Ad");
    if (config.GetIntValueWithOverride("enable_app_open_ads", "enable_app_open_ads") != 1) {
        engine::LogInfo("App Open Ads are not enabled");
        return;
    }
    const std::int64_t wentAway = KivraAnalytics::Running().LastAppWentIntoBackgroundTime;
    // Zero means that no departure was recorded. Without this test the absence would be counted
    // from the clock's epoch and would pass any ordinary wait.
    if (wentAway == 0) return;
    auto* interstitial = KivraAds::Instance().Interstitial();
    if (!interstitial || !interstitial->IsLoaded()) {
        engine::LogInfo("No ads are available");
        return;
    }
    // Whole seconds, rounded down, and the limit itself is not enough. With a wait of 30, an
    // absence of 30,900 ms counts as 30 and shows nothing; 31,000 ms counts as 31 and goes on to
    // the ad.
    const std::int64_t seconds = (engine::Time::UnixMilliseconds() - wentAway) / kMillisecondsPerSecond;
    const int wait = config.GetIntValueWithOverride("app_open_ads_background_wait", "app_open_ads_background_wait");
    if (seconds <= wait) {
        engine::LogInfo("{} was spent in background, no ads for you", seconds);
        return;
    }
    engine::LogInfo("{} was spent in background, so let me show you something", seconds);
    OnAppOpenShowing();
    KivraAds::Instance().ShowInterstitial([] {}, "application_resume", true, true);
}

void Kivra::OnApplicationQuit() {
    KivraGameConfig::Instance().Shutdown();
}

// Fetches the review info ahead of time, so that StartReview can launch at once. On an error
// _reviewInfo is left as it was.
engine::Routine Kivra::GetReviewInfoAndroid() {
    // Shared between the routine and the callback, so the callback still has a valid place to
    // write if the routine is gone by then.
    auto answer =
        std::make_shared<Pending<std::pair<std::optional<platform::ReviewInfo>, platform::ReviewErrorCode>>>();
    Platform::StoreReview().RequestReviewFlow(
        Token(), [answer](std::optional<platform::ReviewInfo> info, platform::ReviewErrorCode code) {
            answer->value.emplace(info, code);
        });
    // Named, because this compiler destroys the temporaries of a co_await expression twice.
    auto answered = [answer] { return answer->Ready(); };
    co_await engine::WaitUntil(answered);
    const auto& [info, code] = *answer->value;
    if (code != platform::ReviewErrorCode::NoError)
        Log::Instance().Error(platform::ReviewErrorName(code), "GetReviewInfoAndroid");
    else
        _reviewInfo = info;
}

// Launches the review with the info fetched earlier; without it the call only logs a warning.
engine::Routine Kivra::StartReview() {
    if (!_reviewInfo) {
        Log::Instance().Warn("StartReview - No Review Info", "StartReview");
        co_return;
    }
    auto answer = std::make_shared<Pending<platform::ReviewErrorCode>>();
    Platform::StoreReview().LaunchReviewFlow(*_reviewInfo, Token(),
                                             [answer](platform::ReviewErrorCode code) { answer->value = code; });
    auto answered = [answer] { return answer->Ready(); };
    co_await engine::WaitUntil(answered);
    // The info serves one launch, whatever the outcome. It is dropped only after the answer, and a
    // success requests a fresh one for the next call.
    _reviewInfo.reset();
    if (*answer->value != platform::ReviewErrorCode::NoError) {
        Log::Instance().Info("StartReview - " + platform::ReviewErrorName(*answer->value), "StartReview");
        co_return;
    }
    engine::StartRoutine(*this, GetReviewInfoAndroid());
}

void KivraAppOpenScreen::Awake() {
    GetObject().DontDestroyOnLoad();
    AutoSingletonComponent::Awake();
}

void KivraAppOpenScreen::OnEnable() {
    engine::StartRoutine(*this, LoadingTextRoutine());
}

// OnEnable starts a new text routine each time, so the old one must stop here or several would
// advance the same dot count.
void KivraAppOpenScreen::OnDisable() {
    engine::StopRoutines(Token());
}

void KivraAppOpenScreen::Show() {
    if (auto* canvas = Canvas.TryGet()) canvas->SetActive(true);
}

void KivraAppOpenScreen::Hide() {
    if (auto* canvas = Canvas.TryGet()) canvas->SetActive(false);
}

// A canvas that no longer exists counts as not showing, just as Show and Hide do nothing without
// one.
bool KivraAppOpenScreen::IsShowing() const {
    auto* canvas = Canvas.TryGet();
    return canvas && canvas->ActiveSelf();
}

engine::Routine KivraAppOpenScreen::LoadingTextRoutine() {
    for (;;) {
        co_await engine::Seconds(kDotSeconds);
        if (LoadingText) LoadingText("Loading" + std::string(dotsCount, '.'));
        // The count goes back to 1 before it reaches maxDotsCount: with a maximum of 4 the text
        // cycles through one, two and three dots.
        dotsCount = dotsCount + 1 < maxDotsCount ? dotsCount + 1 : 1;
    }
}

void SocialSdkInitializer::Awake() {
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
}

void SocialSdkInitializer::Init() {
    auto& social = Platform::Social();
    social.SetLimitEventUsage(false);
    // The closure holds a bare pointer to this component, so the token must go with it to tie the
    // callback to the component's life.
    social.Init(Token(), [this] { InitCallback(); });
}

void SocialSdkInitializer::InitCallback() {
    auto& social = Platform::Social();
    if (!social.IsInitialized()) {
        Log::Instance().Error("The social SDK failed to initialize", "InitCallback");
        return;
    }
    // Set on success only; OnApplicationPause ignores resumes until then and so does not start a
    // second initialization while the first is pending.
    _didInit = true;
    social.ActivateApp();
}

void SocialSdkInitializer::OnApplicationPause(bool paused) {
    if (paused || !_didInit) return;
    auto& social = Platform::Social();
    // After an earlier success, a resume reports the app as active again, or initializes anew if
    // the SDK no longer counts as initialized; InitCallback then does the reporting.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Init(Token(), [this] { InitCallback(); });
}

void KivraGameServices::Awake() {
    // The outcome arrives as an exception pointer, null on success. It is rethrown only to learn
    // its type and text for the log and goes no further, so a failure here does not stop the app's
    // start.
    Platform::GameServices().Initialize(std::string(environment), Token(), [](std::exception_ptr failure) {
        if (!failure) return;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            engine::LogError("The game-services core failed to initialize: {}: {}",
                             engine::DemangledName(typeid(e).name()), e.what());
        } catch (...) {
            engine::LogError("The game-services core failed to initialize");
        }
    });
}

}  // namespace kivra
