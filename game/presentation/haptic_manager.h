#pragma once

#include <functional>

#include "game/framework/scene_singleton.h"

namespace tincture {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

// Plays a preset impact unless the player switched vibration off.
class HapticManager : public SceneSingleton<HapticManager> {
public:
    // How a preset reaches the device, and how a running vibration is stopped; the app sets them. Empty
    // means no device.
    static inline std::function<void(HapticPreset)> PlayPreset;
    static inline std::function<void()> StopAll;

    void Haptic(HapticPreset type, bool skipAndroid);
    void ContinuousHaptic(float intensityMax, float sharpnessMax, int time) {
        (void)intensityMax, (void)sharpnessMax, (void)time;
    }
    void UpdateContinuousHaptic(float intensity, float sharpness) { (void)intensity, (void)sharpness; }
    void StopContinuousHaptic() {}

    // Stops any running vibration (before an interstitial).
    static void Stop();
};

}  // namespace tincture
