#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/core/lifetime.h"
#include "platform/analytics/analytics_log.h"

namespace platform {

// The engine's game-services core: an asynchronous start in a named environment, written to the analytics log as
// "game_services.initialize". The completion comes at a coming frame, while its owner lives, with nothing on success.
class GameServices {
public:
    explicit GameServices(AnalyticsLog& log) : _log(log) {}

    void Initialize(std::string environment, engine::LifeToken owner, std::function<void(std::exception_ptr)> done);
    bool Initialized() const { return _initialized; }

private:
    AnalyticsLog& _log;
    bool _initialized = false;
};

}  // namespace platform
