/*
 * Watches the frame rate and gives up picture quality in steps while it stays low. Awake caps the
 * render resolution; after that Update feeds Step, which smooths the frame time and counts slow
 * frames until RaiseMode stores the next mode in the player record. Mode 1 takes effect inside
 * RaiseMode, mode 2 in the next Step, which also ends the watching by destroying the object.
 */
#include "game/presentation/performance_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/light.h"
#include "engine/physics/soft_body_solver.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"

namespace tincture {
namespace {

constexpr int kDeviceWidth = 1080;

}  // namespace

glm::ivec2 PerformanceManager::DeviceScreen(glm::ivec2 window) {
    if (window.x <= 0 || window.y <= 0) return {kDeviceWidth, kDeviceWidth * 16 / 9};
    return {kDeviceWidth, static_cast<int>(std::lround(double(kDeviceWidth) * window.y / window.x))};
}

void PerformanceManager::Awake() {
    if (ResolutionLowered) return;
    ResolutionLowered = true;
    const glm::ivec2 device = DeviceScreen(WindowSize ? WindowSize() : glm::ivec2(0));
    // The division comes first and drops the remainder: 1080x1920 gives 360x640, then 720x1280.
    const glm::ivec2 lowered = kResolutionNumerator * (device / kResolutionDenominator);
    engine::LogInfo("PerformanceManager: resolution {}x{}", lowered.x, lowered.y);
    if (SetRenderResolution) SetRenderResolution(lowered);
}

void PerformanceManager::Update() {
    Step(engine::Time::UnscaledDelta());
}

// The average is of unscaled time, so that a paused game (time scale 0) is not counted as slow or fast.
void PerformanceManager::Step(float unscaledDelta) {
    avg += (unscaledDelta - avg) * kSmoothing;
    auto& player = PlayerData::Instance().Model;
    if (player.PerformanceMode == 2) {
        if (auto* sun = engine::FindObjectOfType<engine::Light>()) sun->settings.shadows = false;
        engine::Object::Destroy(GetObject());
    }
    // Slow means a smoothed frame time above 0.05 s. A faster frame takes one count back, so 30
    // slow frames followed by 10 faster ones leave 20.
    if (avg > 0 && 1 / avg < kSlowRate)
        ++_badFramesCounter;
    else if (_badFramesCounter > 0)
        --_badFramesCounter;
    if (_badFramesCounter > GameConfig::Instance().Model.PerformanceBadFrameCount) RaiseMode();
}

void PerformanceManager::RaiseMode() {
    auto& player = PlayerData::Instance().Model;
    ++player.PerformanceMode;
    PlayerData::SaveData();
    engine::LogInfo("PerformanceManager: performance mode {}", player.PerformanceMode);
    // Both start afresh, so frames measured before the change do not count towards the next raise.
    avg = 0;
    _badFramesCounter = 0;
    if (player.PerformanceMode != 1) return;
    for (auto* solver : engine::FindObjectsOfType<engine::SoftBodySolver>()) solver->SetEnabled(false);
    if (LowerFluidSettings) LowerFluidSettings();
}

}  // namespace tincture
