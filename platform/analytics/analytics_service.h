#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/lifetime.h"
#include "platform/analytics/analytics_log.h"

namespace platform {

// The analytics service with its installation ids and push messaging. Events go to the analytics log; the
// installation id and the push token are made once per install and kept in the preference store. Main thread only;
// answers come back on the main thread, and only while their owner lives.
class AnalyticsService {
public:
    explicit AnalyticsService(AnalyticsLog& log) : _log(log) {}

    void LogEvent(std::string_view name, const EventParams& params) { _log.Write(name, params); }
    void SetSessionTimeoutDuration(int seconds) { _sessionTimeoutSeconds = seconds; }
    int SessionTimeoutDuration() const { return _sessionTimeoutSeconds; }

    // Answers at a coming frame with the installation id.
    void GetAppInstanceId(engine::LifeToken owner, std::function<void(std::optional<std::string>)> answer);
    // The push-messaging token reaches the handler at a coming frame, as after a registration. Messages never come.
    void SubscribeTokenReceived(engine::LifeToken owner, std::function<void(std::string)> handler);
    void SubscribeMessageReceived(engine::LifeToken owner, std::function<void()> handler);

    static constexpr int kDefaultSessionTimeoutSeconds = 1800;

private:
    AnalyticsLog& _log;
    int _sessionTimeoutSeconds = kDefaultSessionTimeoutSeconds;
};

}  // namespace platform
