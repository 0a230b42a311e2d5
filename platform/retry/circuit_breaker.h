#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// How one try of a retried call failed.
struct Failure {
    // True for an error of the call itself, which carries a status; false for anything else, such as the refusal
    // of an open breaker.
    bool fromCall = false;
    std::string statusName;
    std::string detail;
    std::string message;
};

// Stops trying a service that keeps failing. After failuresToOpen failed tries in a row it opens and refuses every
// try for breakSeconds of real time; the first try after that is a trial (half-open): its success closes the
// breaker, its failure opens it again. Refusals do not count as failures. Safe from any thread; the hooks run
// outside the breaker's lock.
class CircuitBreaker {
public:
    enum class State { Closed, Open, HalfOpen };

    struct Hooks {
        std::function<void()> onBreak;
        std::function<void()> onReset;
        std::function<void()> onHalfOpen;
    };

    // Times are read from now, which is the engine's real-time clock unless given.
    CircuitBreaker(int failuresToOpen, double breakSeconds, Hooks hooks = {}, std::function<double()> now = {});

    // Nothing when a try may run now, else the refusal. While half-open only the trial try runs.
    std::optional<Failure> Enter();
    void Succeeded();
    void Failed();
    State Current() const;

    static constexpr std::string_view kRefusal = "The circuit is open, so the call was not tried";

private:
    double Now() const;

    const int _failuresToOpen;
    const double _breakSeconds;
    const Hooks _hooks;
    const std::function<double()> _now;

    mutable std::mutex _mutex;
    State _state = State::Closed;
    int _failuresInARow = 0;
    double _openUntil = 0;
    bool _trialRunning = false;
};

}  // namespace platform
