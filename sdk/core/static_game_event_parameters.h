#pragma once

#include <atomic>

namespace kivra {

// The frame rate that the SDK facade samples every 8 s of real time; 0 until the first sample.
struct StaticGameEventParameters {
    static inline std::atomic<float> AvgFps = 0;
};

}  // namespace kivra
