#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/analytics_log.h"

namespace platform {

// The attribution service: started once with the build's developer key and app id, it learns of every paid ad
// impression through its ad-revenue module. What it is told goes to the analytics log as "attribution.start",
// "attribution.ad_revenue" and "attribution." with an event's name, parameters in the order given. Ad revenue reported
// before the start is kept by the service and not written. Main thread only.
class Attribution {
public:
    // Texts in the order given.
    using TextParams = std::vector<std::pair<std::string, std::string>>;

    explicit Attribution(AnalyticsLog& log) : _log(log) {}

    void Init(std::string devKey, std::string appId);
    void SetIsDebug(bool debug) { _debug = debug; }
    void Start();
    bool Started() const { return _started; }

    void StartAdRevenue() { _adRevenueStarted = true; }
    void SetAdRevenueDebug(bool debug) { _adRevenueDebug = debug; }
    void LogAdRevenue(std::string_view network, std::string_view mediationNetwork, double revenue,
                      std::string_view currency, const TextParams& extra);
    // A named event of the app's own, written as "attribution." and its name.
    void SendEvent(std::string_view name, const TextParams& params);

private:
    AnalyticsLog& _log;
    std::string _devKey;
    std::string _appId;
    bool _debug = false;
    bool _started = false;
    bool _adRevenueStarted = false;
    bool _adRevenueDebug = false;
};

}  // namespace platform
