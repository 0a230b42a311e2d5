#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/lifetime.h"
#include "platform/analytics/analytics_log.h"

namespace kivra {

struct AdInfo;

// Turns each analytics report into one named event of the analytics service. Every event opens with the same default
// block from the user record ("level_count", "level_complete_count", "playtime"), then the report's own parameters in
// the order listed. Main thread only.
class AnalyticsServiceHandler : public engine::Entity {
public:
    // Reads the stored push token.
    AnalyticsServiceHandler();

    // Once the ads have started: the push token's notification when the settings ask for it, the installation id and
    // the session time-out.
    void Init();

    const std::string& PushToken() const { return _pushToken; }
    const std::optional<std::string>& InstanceID() const { return _instanceId; }

    void Technical(std::string_view stepName, bool firstStart);
    void TechnicalData(int ram, std::string_view gpuName, std::string_view cpuName, int cpuCores, int cpuFreq,
                       std::string_view resolution, std::string_view density);
    void LevelStart(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount);
    void LevelFinish(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount,
                     std::string_view result, int time, int accuracy, int hintEpic, std::string_view itemsIDs,
                     std::string_view colorsIDs);
    void FillPart(int fillNumber, int levelNumber, std::string_view levelName, std::string_view levelType,
                  int pictureCount, int parts, int time, std::string_view partID, int filledPartsCount,
                  std::string_view color, std::string_view trueColor);
    void HintUse(int levelNumber, std::string_view levelName, std::string_view levelType, int pictureCount, int time,
                 int accuracy, std::string_view hintName);
    void ResultWindow(int levelNumber, std::string_view levelName, std::string_view levelType, std::string_view action,
                      int time);
    void OpenWindow(std::string_view windowID);
    void Setttings(std::string_view action);
    void PopUp(std::string_view popUpId, std::string_view showReason, std::string_view result);
    void RateUs(std::string_view showReason, int rateResult);
    void Tutorial(std::string_view stepName);
    void VideoAdsAvailable(std::string_view adType, std::string_view placement, std::string_view result,
                           bool connection);
    void VideoAdsStarted(std::string_view adType, std::string_view placement, std::string_view result, bool connection);
    void VideoAdsWatch(std::string_view adType, std::string_view placement, std::string_view result, bool connection);
    void Purchase(const AdInfo& adInfo);
    void AdImpression(const AdInfo& adInfo);

    static constexpr int kTimeoutDurationInSeconds = 300;

private:
    void Send(std::string_view event, platform::EventParams params);
    void OnPushTokenReceived(std::string token);
    platform::EventParams AdRevenueParameters(const AdInfo& adInfo);

    std::string _pushToken;
    std::optional<std::string> _instanceId;
};

// Starts the attribution service once the user has consented and hands it every paid ad impression. Main thread only.
class AttributionHandler {
public:
    explicit AttributionHandler(engine::LifeToken host) : _host(host) {}

    void Initialize();
    void SendAdRevenue(const AdInfo& adInfo);
    void SendEvent(std::string_view eventName, const std::map<std::string, std::string>& parameters);

    // The developer key and app id are settings of the build: "attribution.dev_key" and "attribution.app_id".
    static std::string DevKey();
    static std::string AppID();
    // What the attribution service calls the ad-mediation service in use.
    static constexpr std::string_view kMediationNetwork = "ad_mediation";

private:
    engine::LifeToken _host;
};

}  // namespace kivra
