#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/record_json.h"

namespace tincture {

// The player's progress and settings, stored as one JSON object under "PlayerData".
struct PlayerDataModel {
    int CurrentLevel = 1;  // 1-based level number in play
    int ModelIndex = -1;   // tool model in use; -1 is the default one
    int ModelRejectionCount = 0;
    int PerformanceMode = 0;
    std::vector<int> CompletedGalleryLevels;
    std::vector<int> CompletedSkins;  // holds -1 once loaded
    std::map<int, int> LevelsTries;   // level id to tries
    bool VibrationDisabled = false;
    bool AudioDisabled = false;
    std::string CurrentVersion = "1";  // app version of the last start
    float AccuracyProgress = 0;

    using Field = RecordField<PlayerDataModel, int, float, bool, std::string, std::vector<int>, std::map<int, int>>;
    // In declaration order.
    static std::span<const Field> Fields();

    // Starts from the defaults and overwrites the members the text holds; RecordError when it does not parse.
    static PlayerDataModel FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace tincture
