#pragma once

#include <functional>

namespace tincture {

// The haptics library as the development scenes reach it, apart from the game's own haptics: three preset
// impacts and a constant vibration. The app or a test sets the hooks; empty means no device.
struct DevHaptics {
    enum class Preset { LightImpact, MediumImpact, HeavyImpact };

    static inline std::function<void(Preset)> OnPreset;
    // Amplitude and frequency 0 to 1, duration in seconds.
    static inline std::function<void(float amplitude, float frequency, float duration)> OnConstant;

    static void Play(Preset preset) {
        if (OnPreset) OnPreset(preset);
    }
    static void Constant(float amplitude, float frequency, float duration) {
        if (OnConstant) OnConstant(amplitude, frequency, duration);
    }
};

}  // namespace tincture
