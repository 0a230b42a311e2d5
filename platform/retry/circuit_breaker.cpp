/*
 * Gates tries of a failing service by a state, a count of failures in a row and a reopening time,
 * all under one mutex. A caller asks Enter first and, if let through, reports Succeeded or Failed;
 * an unreported trial would keep a half-open breaker refusing.
 */
#include "platform/retry/circuit_breaker.h"

#include <utility>

#include "engine/core/time.h"

namespace platform {

CircuitBreaker::CircuitBreaker(int failuresToOpen, double breakSeconds, Hooks hooks, std::function<double()> now)
    : _failuresToOpen(failuresToOpen), _breakSeconds(breakSeconds), _hooks(std::move(hooks)), _now(std::move(now)) {}

double CircuitBreaker::Now() const {
    return _now ? _now() : engine::Time::Realtime();
}

std::optional<Failure> CircuitBreaker::Enter() {
    bool halfOpened = false;
    {
        std::lock_guard lock(_mutex);
        // The break ends only when a try arrives; until then Current still says Open. A break of
        // 10 seconds begun at 100 refuses at 109 and admits a trial at 110.
        if (_state == State::Open && Now() >= _openUntil) {
            _state = State::HalfOpen;
            _trialRunning = false;
            halfOpened = true;
        }
        if (_state == State::Open || (_state == State::HalfOpen && _trialRunning))
            return Failure{.message = std::string(kRefusal)};
        if (_state == State::HalfOpen) _trialRunning = true;
    }
    if (halfOpened && _hooks.onHalfOpen) _hooks.onHalfOpen();
    return std::nullopt;
}

void CircuitBreaker::Succeeded() {
    bool reset = false;
    {
        std::lock_guard lock(_mutex);
        // Remembered so that onReset runs only on a real change, not after every success.
        reset = _state != State::Closed;
        _state = State::Closed;
        _failuresInARow = 0;
        _trialRunning = false;
    }
    if (reset && _hooks.onReset) _hooks.onReset();
}

void CircuitBreaker::Failed() {
    bool opened = false;
    {
        std::lock_guard lock(_mutex);
        ++_failuresInARow;
        // A try that began before the breaker opened does not lengthen the break.
        if (_state == State::Open) return;
        // A failed trial reopens at once, whatever the count.
        if (_state == State::HalfOpen || _failuresInARow >= _failuresToOpen) {
            opened = _state != State::Open;
            _state = State::Open;
            _openUntil = Now() + _breakSeconds;
            _trialRunning = false;
        }
    }
    if (opened && _hooks.onBreak) _hooks.onBreak();
}

CircuitBreaker::State CircuitBreaker::Current() const {
    std::lock_guard lock(_mutex);
    return _state;
}

}  // namespace platform
