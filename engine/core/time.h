#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Where real time comes from. The engine reads it once a frame; tests and the test driver replace it.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Seconds since some fixed moment; never goes back.
    virtual double Seconds() = 0;
    virtual std::chrono::system_clock::time_point Calendar() = 0;
};

class SteadyClock final : public ClockSource {
public:
    double Seconds() override;
    std::chrono::system_clock::time_point Calendar() override { return std::chrono::system_clock::now(); }
};

// A clock that moves only when told to.
class ManualClock final : public ClockSource {
public:
    double Seconds() override { return _seconds; }
    std::chrono::system_clock::time_point Calendar() override;
    void Advance(double seconds) { _seconds += seconds; }

private:
    double _seconds = 0;
};

// The one clock of the game: game time (scaled), unscaled time, real time (runs on while paused) and
// the calendar. Values change only at the start of a frame.
class Time {
public:
    static float Delta() { return _delta; }
    static float UnscaledDelta() { return _unscaledDelta; }
    static double Now() { return _now; }
    static double UnscaledNow() { return _unscaledNow; }
    // Seconds since the engine started, read from the clock source at the moment of the call.
    static double Realtime();
    static std::chrono::system_clock::time_point Calendar();
    // Unix time in milliseconds.
    static std::int64_t UnixMilliseconds();
    static float Scale() { return _scale; }
    static void SetScale(float scale) { _scale = scale < 0 ? 0 : scale; }
    static std::int64_t FrameCount() { return _frameCount; }
    static float FixedDelta() { return kFixedDelta; }

    // Replaces the clock source; the current one goes with it.
    static void SetSource(std::unique_ptr<ClockSource> source);
    static ClockSource& Source();

    // Called by the frame loop at the start of each frame. A long stall counts as at most kMaxDelta, so
    // that one hitch cannot throw pieces through the table.
    static void BeginFrame();
    // Forgets the time since the last frame, for a return from the background.
    static void SkipElapsed();
    // Back to time zero, for tests.
    static void Reset();

    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr float kFixedDelta = 1.0f / 60.0f;

private:
    static inline float _delta = 0, _unscaledDelta = 0, _scale = 1;
    static inline double _now = 0, _unscaledNow = 0, _lastReal = 0, _startReal = 0;
    static inline std::int64_t _frameCount = 0;
};

}  // namespace engine
