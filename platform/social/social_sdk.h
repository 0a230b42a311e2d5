#pragma once

#include <functional>

#include "engine/core/lifetime.h"
#include "platform/analytics/analytics_log.h"

namespace platform {

// The social service: a start with a completion, a query whether it started, and app activations, which go to the
// analytics log as "social.activate_app". Main thread only; the completion comes at a coming frame, while its owner
// lives.
class SocialSdk {
public:
    explicit SocialSdk(AnalyticsLog& log) : _log(log) {}

    void SetAutoLogAppEventsEnabled(bool enabled) { _autoLogAppEvents = enabled; }
    void SetLimitEventUsage(bool limited) { _limitEventUsage = limited; }
    void Init(engine::LifeToken owner, std::function<void()> done);
    bool IsInitialized() const { return _initialized; }
    void ActivateApp();

private:
    AnalyticsLog& _log;
    bool _autoLogAppEvents = true;
    bool _limitEventUsage = false;
    bool _initialized = false;
};

}  // namespace platform
