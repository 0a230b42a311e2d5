#pragma once

#include "game/framework/scene_singleton.h"

namespace tincture {

// Lowers the render resolution once a run, keeps a smoothed unscaled frame time and, after a run of slow
// frames, raises the player's persisted performance mode: 1 turns off the soft bodies and the fluid's high
// settings, 2 the shadows.
class PerformanceManager : public SceneSingleton<PerformanceManager> {
public:
    float avg = 0;

    void Awake() override;
    void Update() override;

    // One frame's step with its unscaled frame time; Update passes the clock's.
    void Step(float unscaledDelta);
    int BadFrames() const { return _badFramesCounter; }

    static constexpr float kSmoothing = 0.03f;
    static constexpr float kSlowRate = 20;
    // The share of the device's screen the 3D picture is capped at.
    static constexpr int kResolutionNumerator = 2;
    static constexpr int kResolutionDenominator = 3;

    // Whether the resolution was already lowered in this run; tests reset it.
    static inline bool ResolutionLowered = false;

private:
    void RaiseMode();

    int _badFramesCounter = 0;
};

}  // namespace tincture
