/*
 * Turns readings of a replaceable clock source into the frame's deltas and running totals.
 * BeginFrame measures from _lastReal, while Realtime measures from _startReal and so is neither
 * clamped nor scaled.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<ClockSource>& SourceSlot() {
    static std::unique_ptr<ClockSource> source = std::make_unique<SteadyClock>();
    return source;
}

}  // namespace

double SteadyClock::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point ManualClock::Calendar() {
    // A fixed, recognisable day, so that runs on the test clock repeat.
    using namespace std::chrono;
    return system_clock::time_point(seconds(1798761600)) +
           duration_cast<system_clock::duration>(duration<double>(_seconds));
}

void Time::SetSource(std::unique_ptr<ClockSource> source) {
    SourceSlot() = std::move(source);
    // Both marks are read again from the new clock, since a difference between two clocks means
    // nothing. The source must not be null.
    _startReal = _lastReal = SourceSlot()->Seconds();
}

ClockSource& Time::Source() {
    return *SourceSlot();
}

double Time::Realtime() {
    return Source().Seconds() - _startReal;
}

std::chrono::system_clock::time_point Time::Calendar() {
    return Source().Calendar();
}

std::int64_t Time::UnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(Calendar().time_since_epoch()).count();
}

void Time::BeginFrame() {
    const double real = Source().Seconds();
    const float elapsed = static_cast<float>(real - _lastReal);
    _lastReal = real;
    // A stall of 0.5 s counts as 1/3 s, and at scale 0.5 as 1/6 s of game time. The rest is
    // dropped, because _lastReal has already moved on.
    _unscaledDelta = std::clamp(elapsed, 0.0f, kMaxDelta);
    _delta = _unscaledDelta * _scale;
    _unscaledNow += _unscaledDelta;
    _now += _delta;
    ++_frameCount;
}

void Time::SkipElapsed() {
    _lastReal = Source().Seconds();
}

void Time::Reset() {
    _delta = _unscaledDelta = 0;
    _scale = 1;
    _now = _unscaledNow = 0;
    _frameCount = 0;
    _startReal = _lastReal = Source().Seconds();
}

}  // namespace engine
