/*
 * Plays haptic patterns when a stored switch allows it, and tracks running patterns in one static
 * map keyed by the caller's id. UnrollVibrate leads to Vibrate, which ends the id's former
 * routine, starts VibrationImpl and keeps its handle; the routine takes its own entry out when it
 * finishes. Android devices get an opening and a closing impact, while other platforms also get
 * constant haptics.
 */
#include "tools/template/vibration_controller.h"

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "tools/routines/routine_host.h"
#include "tools/stage/haptics.h"
#include "tools/template/android_version_helper.h"
#include "tools/template/game_settings.h"

namespace tincture::Wobbix3D {
namespace {

using Preset = DevHaptics::Preset;

// The pattern's steps, as shares of a quarter of its length.
constexpr float kSteps = 4;
// The waits fill the whole length: 0.5 + 1.25 + 1.25 + 1 = 4 steps. A duration of 2 s gives steps
// of 0.5 s and waits of 0.25, 0.625, 0.625 and 0.5 s.
constexpr float kOpeningWait = 0.5f;
constexpr float kSwellWait = 1.25f;
// An intensity of 0.9 runs through 0.3, 0.9, 0.45 and 0.225.
constexpr float kOpeningShare = 1.0f / 3, kHalf = 0.5f, kQuarter = 0.25f;

}  // namespace

std::map<int, engine::RoutineHandle>& VibrationController::ActiveVibrations() {
    static std::map<int, engine::RoutineHandle> vibrations;
    return vibrations;
}

bool VibrationController::Enabled() {
    auto& prefs = engine::Preferences();
    // Once the key exists, whether from here or from SetEnabled, the device level is no longer
    // consulted.
    if (!prefs.HasKey(EnabledKey)) {
        // A level of -1 stands for no Android level to judge by, and it leaves vibration on.
        const int level = AndroidVersionHelper::IsAndroidDevice() ? AndroidVersionHelper::ApiLevel() : -1;
        if (level != -1 && level < Data::GameSettings::MinAndroidSdkForVibration) {
            engine::LogInfo("Android Api Level: {}", level);
            prefs.SetInt(EnabledKey, 0);
        } else {
            prefs.SetInt(EnabledKey, 1);
        }
    }
    return prefs.GetInt(EnabledKey) == 1;
}

void VibrationController::SetEnabled(bool enabled) {
    engine::Preferences().SetInt(EnabledKey, enabled ? 1 : 0);
    if (enabled) DevHaptics::Play(Preset::MediumImpact);
}

void VibrationController::RollVibrate(int id, float intensity, float sharpness, float duration) {
    if (!Enabled()) return;
    // Ends a routine that Vibrate keeps under this id; a roll adds no entry of its own.
    StopVibration(id);
    DevHaptics::Play(Preset::LightImpact);
    if (!AndroidVersionHelper::IsAndroidDevice()) {
        DevHaptics::Constant(intensity, sharpness, duration);
        return;
    }
    RoutineHost::DoAfterGivenUnscaledTime(duration, [] { DevHaptics::Play(Preset::MediumImpact); });
}

void VibrationController::UnrollVibrate(int id, float intensity, float sharpness, float duration) {
    if (!Enabled()) return;
    Vibrate(id, intensity, sharpness, duration);
}

void VibrationController::Vibrate(int id, float intensity, float sharpness, float duration) {
    StopVibration(id);
    auto handle = RoutineHost::StartChildRoutine(VibrationImpl(id, intensity, sharpness, duration));
    // A handle that tests false is not stored, so the map has no entry for a routine that failed
    // to start.
    if (handle) ActiveVibrations()[id] = handle;
}

void VibrationController::StopVibration(int id) {
    auto& active = ActiveVibrations();
    auto found = active.find(id);
    // An id with no running pattern is ignored, so callers may stop one without checking first.
    if (found == active.end()) return;
    RoutineHost::StopChildRoutine(found->second);
    active.erase(found);
}

void VibrationController::BulbVibrate() {
    if (Enabled()) DevHaptics::Play(Preset::MediumImpact);
}

engine::Routine VibrationController::VibrationImpl(int id, float intensity, float sharpness, float duration) {
    const float step = duration / kSteps;
    DevHaptics::Play(Preset::LightImpact);
    if (AndroidVersionHelper::IsAndroidDevice()) {
        // Waits as long as the four waits of the other branch together, so the closing impact
        // falls at the same moment.
        co_await engine::RealtimeSeconds(duration);
    } else {
        DevHaptics::Constant(intensity * kOpeningShare, sharpness, step);
        co_await engine::RealtimeSeconds(kOpeningWait * step);
        DevHaptics::Constant(intensity, sharpness, step);
        co_await engine::RealtimeSeconds(kSwellWait * step);
        DevHaptics::Constant(intensity * kHalf, sharpness, step);
        co_await engine::RealtimeSeconds(kSwellWait * step);
        DevHaptics::Constant(intensity * kQuarter, sharpness, step);
        co_await engine::RealtimeSeconds(step);
    }
    DevHaptics::Play(Preset::MediumImpact);
    // Keep this last: it asks the host to stop the very routine that is running. It also erases
    // the id's entry, so that finished patterns do not stay in the map.
    StopVibration(id);
}

}  // namespace tincture::Wobbix3D
