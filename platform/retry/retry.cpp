/*
 * Each turn first asks the breaker for entry; a refusal gives a failure and skips the attempt.
 * Otherwise the attempt runs and the breaker learns its result. Both kinds of failure lead to the
 * same callback and wait.
 */
#include "platform/retry/retry.h"

#include <utility>

namespace platform {
namespace {

struct Outcome {
    bool ended = false;
    std::optional<Failure> failure;
};

}  // namespace

engine::Routine RetryForever(Try attempt, std::shared_ptr<CircuitBreaker> breaker, RetryOptions options) {
    for (int retry = 1;; ++retry) {
        std::optional<Failure> failure = breaker->Enter();
        if (!failure) {
            // Shared with the done callback, so a call that comes after the routine was stopped
            // still writes to live memory.
            auto outcome = std::make_shared<Outcome>();
            attempt([outcome](std::optional<Failure> result) {
                outcome->failure = std::move(result);
                outcome->ended = true;
            });
            if (!outcome->ended) {
                // Named, because this compiler destroys the temporaries of a co_await expression twice.
                auto ended = [outcome] { return outcome->ended; };
                co_await engine::WaitUntil(ended);
            }
            failure = std::move(outcome->failure);
            if (!failure) {
                breaker->Succeeded();
                co_return;
            }
            breaker->Failed();
        }
        if (options.onRetry) options.onRetry(*failure, retry);
        co_await engine::RealtimeSeconds(options.waitSeconds);
    }
}

}  // namespace platform
