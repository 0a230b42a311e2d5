#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/routine.h"
#include "platform/retry/circuit_breaker.h"

namespace platform {

// One try: starts the work and, once it has ended, calls done on the main thread, with nothing on success or with
// the failure. done may also be called before the try returns.
using Try = std::function<void(std::function<void(std::optional<Failure>)> done)>;

struct RetryOptions {
    double waitSeconds = 3;
    // Runs before each wait, with the failure and the number of the retry to come (1 before the first retry).
    std::function<void(const Failure&, int retry)> onRetry;
};

// Tries until one try succeeds, each through the breaker, with a constant wait between tries on the engine's
// real-time clock. Run it with engine::StartRoutine; it ends at the first success or when stopped, and stopping it
// leaves a try under way to its owner.
engine::Routine RetryForever(Try attempt, std::shared_ptr<CircuitBreaker> breaker, RetryOptions options);

}  // namespace platform
