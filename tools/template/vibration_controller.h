#pragma once

#include <map>
#include <string_view>

#include "engine/core/routine.h"

namespace tincture::Wobbix3D {

// The game template's vibration: its own on/off switch in the preference store and a few timed patterns on
// the haptics library, each kept under a caller's id so that a new one under the same id ends the old.
class VibrationController {
public:
    static constexpr std::string_view EnabledKey = "Wobbix-VibrationEnabledKey";

    // Decided once per install: off on an Android older than GameSettings::MinAndroidSdkForVibration.
    static bool Enabled();
    // Switching on plays a medium impact.
    static void SetEnabled(bool enabled);

    static void RollVibrate(int id, float intensity, float sharpness, float duration);
    static void UnrollVibrate(int id, float intensity, float sharpness, float duration);
    // As UnrollVibrate, even while switched off.
    static void Vibrate(int id, float intensity, float sharpness, float duration);
    static void StopVibration(int id);
    static void BulbVibrate();
    // A swell and fade over duration seconds of real time, ending in a medium impact.
    static engine::Routine VibrationImpl(int id, float intensity, float sharpness, float duration);

    static std::map<int, engine::RoutineHandle>& ActiveVibrations();
};

}  // namespace tincture::Wobbix3D
