/*
 * Turns attribution calls into analytics log events. Init comes before Start, which writes the
 * keys as they stand then, and ad revenue is written once both Start and StartAdRevenue have been
 * called.
 */
#include "platform/attribution/attribution.h"

#include <utility>

namespace platform {

void Attribution::Init(std::string devKey, std::string appId) {
    _devKey = std::move(devKey);
    _appId = std::move(appId);
}

void Attribution::Start() {
    // A second call writes nothing, so the log has one start line per object.
    if (_started) return;
    _started = true;
    // EventValue has no boolean, so the flags are written as 0 or 1.
    _log.Write("attribution.start", {{"dev_key", _devKey},
                                     {"app_id", _appId},
                                     {"debug", std::int64_t{_debug}},
                                     {"ad_revenue", std::int64_t{_adRevenueStarted}}});
}

void Attribution::LogAdRevenue(std::string_view network, std::string_view mediationNetwork, double revenue,
                               std::string_view currency, const TextParams& extra) {
    if (!_started || !_adRevenueStarted) return;
    EventParams params{{"network", std::string(network)},
                       {"mediation_network", std::string(mediationNetwork)},
                       {"revenue", revenue},
                       {"currency", std::string(currency)}};
    for (auto& [key, value] : extra) params.emplace_back(key, value);
    _log.Write("attribution.ad_revenue", params);
}

// Doesn't look at _started: events are written before Start too.
void Attribution::SendEvent(std::string_view name, const TextParams& params) {
    EventParams texts;
    for (auto& [key, value] : params) texts.emplace_back(key, value);
    _log.Write("attribution." + std::string(name), texts);
}

}  // namespace platform
