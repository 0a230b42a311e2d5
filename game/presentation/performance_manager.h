#pragma once

#include <functional>

#include <glm/vec2.hpp>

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
    // The device's screen as the game counts it: 1080 wide, as tall as the window's aspect makes it.
    static glm::ivec2 DeviceScreen(glm::ivec2 window);
    // Caps the 3D picture at that many pixels; the app sets it. Empty: the picture is not capped.
    static inline std::function<void(glm::ivec2 resolution)> SetRenderResolution;
    // Puts every dye solver of the scene on its low settings.
    static inline std::function<void()> LowerFluidSettings;
    // The window's picture in pixels; the app sets it.
    static inline std::function<glm::ivec2()> WindowSize;

private:
    void RaiseMode();

    int _badFramesCounter = 0;
};

}  // namespace tincture
