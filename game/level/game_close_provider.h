#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tincture {

// A level left by closing the app, reported at the next start.
struct LevelClosedData {
    int levelNumber = 0;
    int levelID = 0;
    std::string levelType;
    int tries = 0;
    float time = 0;
    int hintUses = 0;
    std::string items;
    std::string colors;

    std::string ToJson() const;
    // nullopt when the text is not such a record.
    static std::optional<LevelClosedData> FromJson(std::string_view text);
};

// Stores, deletes and sends the level-closed record under "level_closed".
class GameCloseProvider {
public:
    static constexpr std::string_view _levelClosedDataKey = "level_closed";

    static void SaveLevelClosedData(int levelID, const std::string& levelType, int tries, float time, int hintUses,
                                    const std::string& items, const std::string& colors);
    static void DeleteLevelClosedData();
    static void TrySendLevelClosedData();
};

}  // namespace tincture
