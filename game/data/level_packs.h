#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/record_json.h"

namespace tincture {

// One gallery cell.
struct CollectionLevel {
    int LevelId = 0;  // loads "Levels/Level{0}"
    bool IsRewarded = false;

    static std::span<const RecordField<CollectionLevel, int, bool>> Fields();
};

// One gallery collection, its cells in display order.
struct LevelPack {
    int Id = 0;
    int ProgressNeeded = 0;
    std::vector<CollectionLevel> Levels;

    static std::span<const RecordField<LevelPack, int, std::vector<CollectionLevel>>> Fields();
};

RecordJson ToJson(const CollectionLevel& level);
void FromJson(const nlohmann::json& value, CollectionLevel& level);
RecordJson ToJson(const LevelPack& pack);
void FromJson(const nlohmann::json& value, LevelPack& pack);

// The gallery collections. The asset's own list (the file Data/LevelPacks.json) is in force until the
// loader's merge replaces it with the remote one; the same file is the remote default, so the gallery of
// a first start and of a start without the remote values is the same.
class LevelPacks {
public:
    std::vector<LevelPack> Packs;

    static constexpr std::string_view DIRECTORY = "Data/LevelPacks";
    static constexpr std::string_view kPreferenceKey = "LevelPacks";

    static LevelPacks& Instance();
    // Stores Packs under "LevelPacks".
    static void SaveData();
    // Packs becomes the stored list, or an empty one when none is stored (or it does not parse).
    static void LoadData();
    // Development command: writes the collections to the log.
    void ALO() const;

    // Compact JSON: [{"Id":0,"ProgressNeeded":0,"Levels":[{"LevelId":22,"IsRewarded":false}]}].
    static std::string ToJson(const std::vector<LevelPack>& packs);
    // RecordError when the text is not such a list.
    static std::vector<LevelPack> Parse(std::string_view text);
    // The asset file's collections as compact JSON: the remote default of "LevelPacks".
    static std::string DefaultJson();

    static LevelPacks FromAsset(const nlohmann::json& asset);
};

}  // namespace tincture
