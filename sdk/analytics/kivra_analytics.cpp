#include "sdk/analytics/kivra_analytics.h"

#include <limits>
#include <random>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/analytics_parameters.h"
#include "sdk/analytics/analytics_service_handler.h"
#include "sdk/analytics/conversion_value_tracker.h"
#include "sdk/analytics/kivra_grpc.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/consent/user_consent_manager.h"
#include "sdk/core/constants.h"
#include "sdk/core/game_hooks.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/core/snowflake.h"
#include "sdk/events/event_manager.h"

namespace kivra {
namespace {

constexpr double kRoutineTasksSeconds = 5;
constexpr double kPlaytimeSeconds = 1;
constexpr int kPercent = 100;
constexpr std::int64_t kMillisecondsPerSecond = 1000;

// The stored counters come back from the record as they were written, which may be the largest int: they stay there.
void CountOne(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Sessions.

double SessionCounter::ForegroundSeconds() const {
    return engine::Time::Realtime() - static_cast<double>(std::max<std::int64_t>(_timeSpentInBackground, 0));
}

std::int64_t SessionCounter::GetNewSession() {
    return Snowflake::Instance().Generate();
}

void SessionCounter::RollOver(std::string_view tag) {
    const int sessions = _analytics.UserData().AmountSession;
    Log::Instance().Debug(
        fmt::format("We just switched to a new session. From {} to {}", sessions, std::int64_t(sessions) + 1), tag);
    _analytics.IncreaseSessionNumber();
    _analytics._sessionId = GetNewSession();
}

void SessionCounter::Check() {
    if (ForegroundSeconds() - _lastSessionSentTime < _maxSessionDurationSeconds) return;
    RollOver("Run");
    ConversionValueTracker::Instance().OnSessionChange();
    SendSession();
}

void SessionCounter::OnApplicationResignOrPause() {
    if (ForegroundSeconds() - _lastSessionSentTime >= _maxSessionDurationSeconds)
        RollOver("OnApplicationResignOrPause");
    SendSession();
}

void SessionCounter::SendSession() {
    const double foreground = ForegroundSeconds();
    const double elapsed = foreground - _lastSessionSentTime;
    _lastSessionSentTime = static_cast<float>(foreground);
    Log::Instance().Debug(fmt::format("You played for {} seconds since the last time whilst spending {} seconds in "
                                      "background. Nice!",
                                      elapsed, std::max<std::int64_t>(_timeSpentInBackground, 0)),
                          "SendSession");
}

void LowPerformanceIndicator::Tick() {
    const int threshold = KivraGameConfig::Instance().GetIntValue(GlobalConfigKeys::LowFPSThreshold);
    if (threshold <= 0) return;
    // A frame that took no game time has an infinite rate.
    const float delta = engine::Time::Delta();
    if (delta <= 0 || 1.0f / delta >= static_cast<float>(threshold)) return;
    Log::Instance().Debug("Detected low performance indication", "Tick");
    if (!_lastLevel.empty() && _lastLevel != _lastLowPerformanceLevel) _lastLowPerformanceLevel = _lastLevel;
}

// The facade.

KivraAnalytics& KivraAnalytics::Running() {
    auto* analytics = Instance();
    if (!analytics) throw std::logic_error("the analytics facade is not running");
    return *analytics;
}

KivraAnalytics::KivraAnalytics()
    : _lastEngagementSentTime(engine::Time::UnixMilliseconds()),
      _sessionCounter(std::make_unique<SessionCounter>(*this)),
      _lowPerfTicker(std::make_unique<LowPerformanceIndicator>()) {}

KivraAnalytics::~KivraAnalytics() = default;

void KivraAnalytics::Awake() {
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
    _analyticsService = std::make_unique<AnalyticsServiceHandler>();
    _attribution = std::make_unique<AttributionHandler>(Token());
    engine::StartRoutine(*this, InitializeAttribution());
    _sessionId = SessionCounter::GetNewSession();
    KivraGameConfig::Instance().GameConfigFetched.Subscribe(*this, &KivraAnalytics::GameConfigFetched);
    IsFirstSession = !PrefsStorage::Instance().HasKey(Constants::AnalyticsData);
    LoadUserData();
    Init();
    ConversionValueTracker::Instance().Init();
    engine::StartRoutine(*this, RoutineTasks());
    engine::StartRoutine(*this, IncreasePlaytime());
    if (auto* facade = Kivra::Instance()) _eventManager = facade->GetComponent<kivra::EventManager>();
}

EventManager* KivraAnalytics::GetEventManager() const {
    return _eventManager.TryGet();
}

engine::Routine KivraAnalytics::InitializeAttribution() {
    while (!UserConsentManager::Instance().HasUserConsent()) co_await engine::NextFrame();
    _attribution->Initialize();
}

void KivraAnalytics::LoadUserData() {
    auto& store = PrefsStorage::Instance();
    if (store.HasKey(Constants::AnalyticsData)) {
        try {
            _userData = kivra::UserData::FromJson(store.GetString(Constants::AnalyticsData));
            return;
        } catch (const std::exception& e) {
            Log::Instance().Exception(e, "LoadUserData");
        }
        // An unreadable record gives way to a fresh one, which the start's session count then stores.
        _userData = kivra::UserData::New();
        _userData.AmountSession = 0;
        return;
    }
    _userData = kivra::UserData::New();
    SaveUserData();
}

void KivraAnalytics::Init() {
    if (auto* transport = KivraGRPC::Instance()) transport->InitFromProtocol();
    PrefsStorage::Instance().SetString(Constants::AppVersion, engine::Application::Version());
    Log::Instance().Info(fmt::format("Initializing Analytics. IsFirstSession: {} Sessions: {}",
                                     TrueFalse(IsFirstSession), _userData.AmountSession),
                         "Init");
    if (!IsFirstSession) {
        CountOne(_userData.AmountSession);
        SaveUserData();
    }
    Log::Instance().Info("User ID: " + _userData.UserId.value_or(""), "Init");
    _didInit = true;
}

void KivraAnalytics::SaveUserData() {
    try {
        PrefsStorage::Instance().SetString(Constants::AnalyticsData, _userData.ToJson());
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "SaveUserData");
    }
}

engine::Routine KivraAnalytics::RoutineTasks() {
    for (;;) {
        co_await engine::Seconds(kRoutineTasksSeconds);
        _sessionCounter->Check();
        _lowPerfTicker->Tick();
    }
}

engine::Routine KivraAnalytics::IncreasePlaytime() {
    for (;;) {
        co_await engine::Seconds(kPlaytimeSeconds);
        CountOne(_userData.PlayTime);
    }
}

void KivraAnalytics::GameConfigFetched() {
    auto& config = KivraGameConfig::Instance();
    auto& store = PrefsStorage::Instance();
    if (store.HasKey(Constants::WasStepbackSamplingUser)) {
        if (_userData.AmountSession >= config.GetIntValue(GlobalConfigKeys::StepbackSamplingResetInSessions))
            store.Delete(Constants::WasStepbackSamplingUser);
        else
            StepbackSamplingUser = true;
    }
    static thread_local std::mt19937 random{std::random_device{}()};
    const int draw = std::uniform_int_distribution<int>(0, kPercent - 1)(random);
    if (draw < config.GetIntValue(GlobalConfigKeys::LineItemSamplingPercentage)) {
        LineItemSamplingUser = true;
        Log::Instance().Debug("CONGRATS! You have been selected as a line item sampling user", "GameConfigFetched");
    }
}

void KivraAnalytics::OnApplicationPause(bool paused) {
    if (!_didInit) return;
    HandleApplicationOnBackground(paused);
    _sessionCounter->Check();
}

void KivraAnalytics::HandleApplicationOnBackground(bool pause) {
    if (!_didInit) return;
    const std::int64_t now = engine::Time::UnixMilliseconds();
    if (pause) {
        LastAppWentIntoBackgroundTime = now;
        _sessionCounter->OnApplicationResignOrPause();
        return;
    }
    if (LastAppWentIntoBackgroundTime < 1) return;
    const std::int64_t background = now - LastAppWentIntoBackgroundTime;
    _lastTimeSpentInBackground = background;
    _lastEngagementSentTime = now;
    const std::int64_t seconds = background / kMillisecondsPerSecond;
    Log::Instance().Debug(fmt::format("Time spent in background: {} seconds", seconds),
                          "HandleApplicationOnBackground");
    _sessionCounter->SetTimeSpentInBackground(seconds);
}

void KivraAnalytics::SetAdvertisingIdentifier(std::string_view id) {
    if (id == KivraGameConfig::kZeroGuid) IsLAT = true;
    Log::Instance().Debug(fmt::format("Set IDFA to {} IsLAT: {}", id, TrueFalse(IsLAT)), "SetAdvertisingIdentifier");
    _userData.AdvertisingIdentifier = std::string(id);
    SaveUserData();
}

void KivraAnalytics::IncreaseSessionNumber() {
    CountOne(_userData.AmountSession);
    SaveUserData();
}

void KivraAnalytics::IncreaseLevelCount() {
    CountOne(_userData.LevelCount);
    SaveUserData();
}

void KivraAnalytics::IncreaseLevelCompleteCount() {
    CountOne(_userData.LevelCompleteCount);
    SaveUserData();
}

void KivraAnalytics::IncrementSuccessLevelParametres() {
    CountOne(_userData.PlayCount);
    CountOne(_userData.Progress);
    CountOne(_userData.SuccessfulLevels);
    SessionCompletedLevelCount += 1;
    SaveUserData();
}

std::string KivraAnalytics::GetPushToken() const {
    return _analyticsService ? _analyticsService->PushToken() : std::string();
}

std::optional<std::string> KivraAnalytics::GetInstallationId() const {
    return _analyticsService ? _analyticsService->InstanceID() : std::nullopt;
}

void KivraAnalytics::OnImpressionRequested(AdUnitType type) {
    auto& ads = KivraAds::Instance();
    if (type == AdUnitType::Rewarded) {
        if (!ads.IsRewardedLoaded()) SessionMissedRewardedCount += 1;
    } else if (type == AdUnitType::Interstitial) {
        if (!ads.Interstitial() || !ads.Interstitial()->IsLoaded()) SessionMissedInterCount += 1;
    }
}

void KivraAnalytics::OnImpression(AdUnitType type) {
    switch (type) {
        case AdUnitType::Banner:
            SessionBannerCount += 1;
            CountOne(_userData.AmountBannerImpressions);
            break;
        case AdUnitType::Interstitial:
            SessionInterCount += 1;
            CountOne(_userData.AmountInterstitialImpressions);
            break;
        case AdUnitType::Rewarded:
            SessionRewardedCount += 1;
            CountOne(_userData.AmountRewardedImpressions);
            break;
        default: return;
    }
    SaveUserData();
}

void KivraAnalytics::OnAdLoad(AdUnitType type) {
    if (type == AdUnitType::Rewarded) SessionMissedRewardedCount = 0;
    if (type == AdUnitType::Interstitial) SessionMissedInterCount = 0;
}

void KivraAnalytics::InitAnalyticsService() {
    _analyticsService->Init();
    TrySendDeviceTechincalData();
}

void KivraAnalytics::TrySendDeviceTechincalData() {
    if (!IsFirstSession) return;
    const auto data = TechincalDataProvider::Get();
    engine::LogInfo("KivraAnalytics - TechnicalData: [{}], [{}], [{}], [{}], [{}], [{}], [{}]", data.ram, data.gpuName,
                    data.cpuName, data.cpuCores, data.cpuFreq, data.resolution, data.density);
    _analyticsService->TechnicalData(data.ram, data.gpuName, data.cpuName, data.cpuCores, data.cpuFreq, data.resolution,
                                     data.density);
}

// Reports.

void KivraAnalytics::Technical(int stepIndex, std::string_view stepName) {
    engine::LogInfo("KivraAnalytics - Technical: [{}], [{}]. First Start: [{}]", stepIndex, stepName,
                    TrueFalse(IsFirstSession));
    _analyticsService->Technical(fmt::format("{}_{}", stepIndex, stepName), IsFirstSession);
}

void KivraAnalytics::LevelStart(int levelNumber, std::string_view levelName, std::string_view levelType,
                                int pictureCount) {
    if (auto* facade = Kivra::Instance()) facade->GetCommandBuffer().OnLevelEvent();
    _lowPerfTicker->SetLevel(levelNumber);
    engine::LogInfo(
        "KivraAnalytics - LevelStart: LevelNumber: [{}], LevelName: [{}], LevelType: [{}], Picture Count: "
        "[{}]",
        levelNumber, levelName, levelType, pictureCount);
    _analyticsService->LevelStart(levelNumber, levelName, levelType, pictureCount);
}

void KivraAnalytics::LevelFinish(int levelNumber, std::string_view levelName, std::string_view levelType,
                                 int pictureCount, FinishType result, int time, int accuracy, int hintEpic,
                                 std::string_view itemsIDs, std::string_view colorsIDs) {
    if (auto* facade = Kivra::Instance()) facade->GetCommandBuffer().OnLevelEvent();
    engine::LogInfo(
        "KivraAnalytics - LevelFinish: LevelNumber: [{}], LevelName: [{}], LevelType: [{}], Picture "
        "Count: [{}], Result: [{}], Time: [{}], Accuracy: [{}], Hint Epic: [{}], Items IDs: [{}], Colors "
        "IDs: [{}]",
        levelNumber, levelName, levelType, pictureCount, FinishTypeName(result), time, accuracy, hintEpic, itemsIDs,
        colorsIDs);
    const bool won = result == FinishType::win;
    if (won) {
        IncrementSuccessLevelParametres();
        KivraAds::Instance().Conditions().OnLevelSuccess();
    } else {
        KivraAds::Instance().Conditions().OnLevelFailed();
    }
    _analyticsService->LevelFinish(levelNumber, levelName, levelType, pictureCount, FinishTypeName(result), time,
                                   accuracy, hintEpic, itemsIDs, colorsIDs);
    if (auto* events = GetEventManager()) {
        std::optional<int> selected = GameHooks::SelectedLevelIndex ? GameHooks::SelectedLevelIndex() : std::nullopt;
        events->OnLevelFinished(levelNumber, selected.value_or(-1), won);
    }
    SessionCurrentFailedLevelCount = won ? 0 : SessionCurrentFailedLevelCount + 1;
    ConversionValueTracker::Instance().OnLevel(won ? LevelStatus::Success : LevelStatus::Fail);
}

void KivraAnalytics::FillPart(int fillNumber, int levelNumber, std::string_view levelName, std::string_view levelType,
                              int pictureCount, int parts, int time, std::string_view partID, int filledPartsCount,
                              std::string_view color, std::string_view trueColor) {
    engine::LogInfo(
        "KivraAnalytics - FillPart: FillNumber: [{}], LevelNumber: [{}], LevelName: [{}], LevelType: "
        "[{}], Picture Count: [{}], Parts: [{}], Time: [{}], Part ID: [{}], Filled Parts Count: [{}], "
        "Color: [{}], True Color: [{}]",
        fillNumber, levelNumber, levelName, levelType, pictureCount, parts, time, partID, filledPartsCount, color,
        trueColor);
    _analyticsService->FillPart(fillNumber, levelNumber, levelName, levelType, pictureCount, parts, time, partID,
                                filledPartsCount, color, trueColor);
}

void KivraAnalytics::HintUse(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount,
                             int time, int accuracy, std::string_view hintName) {
    engine::LogInfo(
        "KivraAnalytics - HintUse: LevelNumber: [{}], LevelName: [{}], LevelType: [{}], Picture Count: "
        "[{}], Time: [{}], Accuracy: [{}], Hint Name: [{}]",
        levelNumber, levelName, levelType, pictureCount, time, accuracy, hintName);
    _analyticsService->HintUse(levelNumber, levelName, levelType, pictureCount, time, accuracy, hintName);
}

void KivraAnalytics::ResultWindow(int levelNumber, std::string_view levelName, std::string_view levelType,
                                  std::string_view action, int time) {
    engine::LogInfo("KivraAnalytics - ResultWindow: [{}], [{}], [{}], [{}], [{}]", levelNumber, levelName, levelType,
                    action, time);
    _analyticsService->ResultWindow(levelNumber, levelName, levelType, action, time);
}

void KivraAnalytics::OpenWindow(std::string_view windowID) {
    engine::LogInfo("KivraAnalytics - OpenWindow: [{}]", windowID);
    _analyticsService->OpenWindow(windowID);
}

void KivraAnalytics::Settings(std::string_view action) {
    engine::LogInfo("KivraAnalytics - Settings: [{}]", action);
    _analyticsService->Setttings(action);
}

void KivraAnalytics::PopUp(std::string_view popUpName, std::string_view showReason, std::string_view result) {
    engine::LogInfo("KivraAnalytics - PopUp: [{}], [{}], [{}]", popUpName, showReason, result);
    _analyticsService->PopUp(popUpName, showReason, result);
}

void KivraAnalytics::RateUs(std::string_view showReason, int rateResult) {
    engine::LogInfo("KivraAnalytics - RateUs: [{}], [{}]", showReason, rateResult);
    _analyticsService->RateUs(showReason, rateResult);
}

void KivraAnalytics::Tutorial(int stepIndex, std::string_view stepName) {
    engine::LogInfo("KivraAnalytics - Tutorial: [{}], [{}]", stepIndex, stepName);
    _analyticsService->Tutorial(fmt::format("{}_{}", stepIndex, stepName));
}

void KivraAnalytics::VideoAdsAvailable(std::string_view adType, std::string_view placement, std::string_view result,
                                       bool connection) {
    engine::LogInfo("KivraAnalytics - VideoAdsAvailable: [{}], [{}], [{}], [{}]", adType, placement, result,
                    TrueFalse(connection));
    _analyticsService->VideoAdsAvailable(adType, placement, result, connection);
}

void KivraAnalytics::VideoAdsStarted(std::string_view adType, std::string_view placement, std::string_view result,
                                     bool connection, std::string_view /*network*/, std::string_view /*creativeID*/) {
    engine::LogInfo("KivraAnalytics - VideoAdsStarted: [{}], [{}], [{}], [{}]", adType, placement, result,
                    TrueFalse(connection));
    _analyticsService->VideoAdsStarted(adType, placement, result, connection);
}

void KivraAnalytics::VideoAdsWatch(std::string_view adType, std::string_view placement, std::string_view result,
                                   bool connection, std::string_view /*network*/, std::string_view /*creativeID*/) {
    engine::LogInfo("KivraAnalytics - VideoAdsWatch: [{}], [{}], [{}], [{}]", adType, placement, result,
                    TrueFalse(connection));
    _analyticsService->VideoAdsWatch(adType, placement, result, connection);
}

void KivraAnalytics::LogAdRevenue(const AdInfo& adInfo) {
    engine::LogInfo("KivraAnalytics - LogPurchase: Revenue: [{}]", adInfo.Revenue);
    _analyticsService->Purchase(adInfo);
    _analyticsService->AdImpression(adInfo);
    _attribution->SendAdRevenue(adInfo);
}

}  // namespace kivra
