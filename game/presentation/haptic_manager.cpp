/*
 * Forwards preset vibrations and stop requests to the device callbacks; where no callback is set,
 * the request does nothing.
 */
#include "game/presentation/haptic_manager.h"

#include "game/data/player_data.h"

namespace tincture {

void HapticManager::Haptic(HapticPreset type, bool skipAndroid) {
    if (skipAndroid || PlayerData::Instance().Model.VibrationDisabled) return;
    if (PlayPreset) PlayPreset(type);
}

void HapticManager::Stop() {
    if (StopAll) StopAll();
}

}  // namespace tincture
