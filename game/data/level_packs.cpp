/*
 * Converts the gallery collections between JSON and records, and keeps the list in force in the
 * preferences. Two field tables describe a pack and its cells, and the asset file, the stored text
 * and the remote default are all read through them. The shared list starts as the asset's own;
 * LoadData replaces it with the stored one, even when that is empty.
 */
#include "game/data/level_packs.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "game/data/data_asset.h"

namespace tincture {
namespace {

constexpr RecordField<CollectionLevel, int, bool> kLevelFields[] = {
    {"LevelId", &CollectionLevel::LevelId},
    {"IsRewarded", &CollectionLevel::IsRewarded},
};

constexpr RecordField<LevelPack, int, std::vector<CollectionLevel>> kPackFields[] = {
    {"Id", &LevelPack::Id},
    {"ProgressNeeded", &LevelPack::ProgressNeeded},
    {"Levels", &LevelPack::Levels},
};

// The common path for an asset and for a stored text; it builds a new list, so a failure leaves
// existing packs untouched.
std::vector<LevelPack> PacksFromJson(const nlohmann::json& value) {
    std::vector<LevelPack> packs;
    FromJson(value, packs);
    return packs;
}

}  // namespace

std::span<const RecordField<CollectionLevel, int, bool>> CollectionLevel::Fields() {
    return kLevelFields;
}

std::span<const RecordField<LevelPack, int, std::vector<CollectionLevel>>> LevelPack::Fields() {
    return kPackFields;
}

RecordJson ToJson(const CollectionLevel& level) {
    return WriteRecord(level, CollectionLevel::Fields());
}

void FromJson(const nlohmann::json& value, CollectionLevel& level) {
    ReadRecord(value, level, CollectionLevel::Fields());
}

RecordJson ToJson(const LevelPack& pack) {
    return WriteRecord(pack, LevelPack::Fields());
}

void FromJson(const nlohmann::json& value, LevelPack& pack) {
    ReadRecord(value, pack, LevelPack::Fields());
}

LevelPacks& LevelPacks::Instance() {
    return LoadDataAsset<LevelPacks>(DIRECTORY);
}

LevelPacks LevelPacks::FromAsset(const nlohmann::json& asset) {
    LevelPacks packs;
    packs.Packs = PacksFromJson(asset);
    return packs;
}

// The qualified call is needed: inside the class, the plain name finds this static member and not
// the namespace's overloads.
std::string LevelPacks::ToJson(const std::vector<LevelPack>& packs) {
    return tincture::ToJson(packs).dump();
}

std::vector<LevelPack> LevelPacks::Parse(std::string_view text) {
    return PacksFromJson(ParseRecordText(text));
}

// Reads the file again instead of using Instance().Packs, which LoadData may have replaced by
// then. A missing or unreadable file gives "[]", which still parses as a list.
std::string LevelPacks::DefaultJson() {
    auto asset = ReadDataAsset(DIRECTORY);
    if (!asset) {
        engine::LogError("The data asset {} is missing; the gallery has no collections", DIRECTORY);
        return "[]";
    }
    try {
        return ToJson(PacksFromJson(*asset));
    } catch (const RecordError& e) {
        engine::LogError("The data asset {} cannot be read: {}", DIRECTORY, e.what());
        return "[]";
    }
}

void LevelPacks::SaveData() {
    engine::Preferences().SetString(kPreferenceKey, ToJson(Instance().Packs));
}

void LevelPacks::LoadData() {
    auto& packs = Instance().Packs;
    auto text = engine::Preferences().GetString(kPreferenceKey);
    // Cleared before parsing, so that an absent or unreadable text leaves no asset packs behind.
    packs.clear();
    if (text.empty()) return;
    try {
        packs = Parse(text);
    } catch (const RecordError& e) {
        engine::LogError("The stored gallery collections cannot be read: {}", e.what());
    }
}

void LevelPacks::ALO() const {
    engine::LogInfo("{}", ToJson(Packs));
}

}  // namespace tincture
