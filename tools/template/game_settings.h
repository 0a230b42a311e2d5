#pragma once

#include <vector>

namespace tincture::Data {

// Level-order and pacing values that came with the game template. The game keeps its own; only
// MinAndroidSdkForVibration is read, by the template's vibration switch.
struct GameSettings {
    static inline bool ShouldPlayLevelsInOrder = false;
    static inline int InterstitialAdShowInterval = 15;
    static const std::vector<int> LevelOrder;
    static const std::vector<int> LevelOrder_Level9_Above20;
    static const std::vector<int> LevelOrder_Level17_Above30;
    static const std::vector<int> LevelOrder_Level27_Above21;
    static inline int RateUsAppearLevel = 4;
    static inline int SpecialLevelAppearInterval = 10;
    static const std::vector<int> SpecialLevels;
    static inline int MinAndroidSdkForVibration = 27;
    static inline bool ShouldShowCustomRateUsOnIos = true;

    // The template's level order: 103 levels from 0 to 100.
    static std::vector<int> TemplateLevelOrder();
};

}  // namespace tincture::Data
