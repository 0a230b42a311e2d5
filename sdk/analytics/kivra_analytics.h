#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "sdk/analytics/analytics_types.h"
#include "sdk/analytics/user_data.h"
#include "sdk/core/auto_singleton_component.h"

namespace kivra {

struct AdInfo;
class AnalyticsServiceHandler;
class AttributionHandler;
class EventManager;
class KivraAnalytics;

// Counts sessions: one per start, and another after every 1800 s of foreground time without a pause. Each pause
// restarts the count; time in the background never starts a session by itself.
class SessionCounter {
public:
    explicit SessionCounter(KivraAnalytics& analytics) : _analytics(analytics) {}

    // Every 5 s of game time: rolls the session over once the limit is reached.
    void Check();
    void OnApplicationResignOrPause();
    void SendSession();
    void SetTimeSpentInBackground(std::int64_t seconds) { _timeSpentInBackground += seconds; }
    static std::int64_t GetNewSession();

    // Seconds of the real-time clock without the time spent in the background.
    double ForegroundSeconds() const;

    static constexpr float kMaxSessionDurationSeconds = 1800;

private:
    void RollOver(std::string_view tag);

    KivraAnalytics& _analytics;
    float _lastSessionSentTime = 0;
    float _maxSessionDurationSeconds = kMaxSessionDurationSeconds;
    std::int64_t _timeSpentInBackground = 0;
};

// Notes when the frame rate falls below the configured threshold.
class LowPerformanceIndicator {
public:
    void SetLevel(int level) { _lastLevel = std::to_string(level); }
    void SetLevel(std::string level) { _lastLevel = std::move(level); }
    void Tick();
    const std::string& LastLowPerformanceLevel() const { return _lastLowPerformanceLevel; }

private:
    std::string _lastLevel;
    std::string _lastLowPerformanceLevel;
};

// The one entry point of the game's and the SDK's analytics reports. It owns the per-install user record, tells the
// first session of the install, counts sessions and play time, and forwards every report to the analytics service
// (and ad revenue to the attribution service too). Every report also writes one line to the engine's log.
class KivraAnalytics final : public AutoSingletonComponent<KivraAnalytics> {
public:
    KivraAnalytics();
    ~KivraAnalytics() override;

    // The facade of the running app; throws std::logic_error when there is none.
    static KivraAnalytics& Running();

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    const kivra::UserData& UserData() const { return _userData; }

    // Nothing was stored under "Kivra.AnalyticsUserData" when the component started; fixed for the run.
    bool IsFirstSession = false;
    // The advertising id is the all-zero GUID; never cleared within a run.
    bool IsLAT = false;
    bool LineItemSamplingUser = false;
    bool StepbackSamplingUser = false;

    int SessionBannerCount = 0;
    int SessionInterCount = 0;
    int SessionRewardedCount = 0;
    int SessionMissedInterCount = 0;
    int SessionMissedRewardedCount = 0;
    int SessionCompletedLevelCount = 0;
    int SessionCurrentFailedLevelCount = 0;

    // Unix milliseconds of the last pause; 0 until the first.
    std::int64_t LastAppWentIntoBackgroundTime = 0;

    EventManager* GetEventManager() const;
    SessionCounter& Sessions() { return *_sessionCounter; }

    void Technical(int stepIndex, std::string_view stepName);
    void LevelStart(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount);
    void LevelFinish(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount,
                     FinishType result, int time, int accuracy, int hintEpic, std::string_view itemsIDs,
                     std::string_view colorsIDs);
    void FillPart(int fillNumber, int levelNumber, std::string_view levelName, std::string_view levelType,
                  int pictureCount, int parts, int time, std::string_view partID, int filledPartsCount,
                  std::string_view color, std::string_view trueColor);
    void HintUse(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount, int time,
                 int accuracy, std::string_view hintName);
    void ResultWindow(int levelNumber, std::string_view levelName, std::string_view levelType, std::string_view action,
                      int time);
    void OpenWindow(std::string_view windowID);
    void Settings(std::string_view action);
    void PopUp(std::string_view popUpName, std::string_view showReason, std::string_view result);
    void RateUs(std::string_view showReason, int rateResult);
    void Tutorial(int stepIndex, std::string_view stepName);
    void VideoAdsAvailable(std::string_view adType, std::string_view placement, std::string_view result,
                           bool connection);
    void VideoAdsStarted(std::string_view adType, std::string_view placement, std::string_view result, bool connection,
                         std::string_view network, std::string_view creativeID);
    void VideoAdsWatch(std::string_view adType, std::string_view placement, std::string_view result, bool connection,
                       std::string_view network, std::string_view creativeID);
    void LogAdRevenue(const AdInfo& adInfo);

    void InitAnalyticsService();
    void SetAdvertisingIdentifier(std::string_view id);
    void OnImpressionRequested(AdUnitType type);
    void OnImpression(AdUnitType type);
    void OnAdLoad(AdUnitType type);
    void IncreaseSessionNumber();
    void IncreaseLevelCount();
    void IncreaseLevelCompleteCount();
    std::string GetPushToken() const;
    std::optional<std::string> GetInstallationId() const;
    std::int64_t GetSessionId() const { return _sessionId; }
    void SetSessionId(std::int64_t id) { _sessionId = id; }
    std::int64_t GetLastTimeSpentInBackground() const { return _lastTimeSpentInBackground; }
    std::int64_t CalculateEngagementTime(std::int64_t now) const { return now - _lastEngagementSentTime; }
    void OnApplicationResign() { HandleApplicationOnBackground(true); }
    void ApplicationWillEnterForeground() { HandleApplicationOnBackground(false); }

    void SaveUserData();

private:
    friend class SessionCounter;

    void LoadUserData();
    void Init();
    void GameConfigFetched();
    void HandleApplicationOnBackground(bool pause);
    void IncrementSuccessLevelParametres();
    void TrySendDeviceTechincalData();
    engine::Routine InitializeAttribution();
    engine::Routine RoutineTasks();
    engine::Routine IncreasePlaytime();

    kivra::UserData _userData;
    std::int64_t _lastTimeSpentInBackground = 0;
    std::int64_t _lastEngagementSentTime = 0;
    std::int64_t _sessionId = 0;
    std::unique_ptr<SessionCounter> _sessionCounter;
    std::unique_ptr<LowPerformanceIndicator> _lowPerfTicker;
    std::unique_ptr<AnalyticsServiceHandler> _analyticsService;
    std::unique_ptr<AttributionHandler> _attribution;
    engine::Ref<kivra::EventManager> _eventManager;
    bool _didInit = false;
};

}  // namespace kivra
