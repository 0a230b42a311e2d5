/*
 * Keeps the figures of a closed level in the preferences so that they can be reported to analytics
 * later. SaveLevelClosedData writes them as one JSON record under a single key, so a newer save
 * replaces one not yet sent. TrySendLevelClosedData parses that record, reports it and removes it;
 * DeleteLevelClosedData removes it without a report.
 */
#include "game/level/game_close_provider.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/data/player_data.h"
#include "game/framework/extensions.h"
#include "game/sdkglue/analytics_manager.h"
#include "sdk/core/prefs_storage.h"

namespace tincture {

std::string LevelClosedData::ToJson() const {
    // The member names must match those FromJson looks up: a name changed on one side alone is not
    // an error there, the field just silently keeps its default.
    nlohmann::ordered_json json;
    json["levelNumber"] = levelNumber;
    json["levelID"] = levelID;
    json["levelType"] = levelType;
    json["tries"] = tries;
    json["time"] = time;
    json["hintUses"] = hintUses;
    json["items"] = items;
    json["colors"] = colors;
    return json.dump();
}

std::optional<LevelClosedData> LevelClosedData::FromJson(std::string_view text) {
    // With exceptions off, broken text yields a discarded value, which is not an object; the check
    // below thus turns away both broken text and valid JSON of another kind, such as an array.
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    LevelClosedData data;
    try {
        // Members that are missing keep their defaults; a member of the wrong type makes the record unreadable.
        auto read = [&json](const char* name, auto& field) {
            // get_to converts to the field's own type and throws on a mismatch, null included,
            // which the catch below turns into an empty result.
            if (auto it = json.find(name); it != json.end()) it->get_to(field);
        };
        read("levelNumber", data.levelNumber);
        read("levelID", data.levelID);
        read("levelType", data.levelType);
        read("tries", data.tries);
        read("time", data.time);
        read("hintUses", data.hintUses);
        read("items", data.items);
        read("colors", data.colors);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return data;
}

void GameCloseProvider::SaveLevelClosedData(int levelID, const std::string& levelType, int tries, float time,
                                            int hintUses, const std::string& items, const std::string& colors) {
    // Filled by position, so the order must follow the members' declaration; swapping two integers
    // such as levelID and tries would still compile. The level number is taken now, so the later
    // report names the level that was closed even if the player has moved on.
    LevelClosedData data{
        PlayerData::Instance().Model.CurrentLevel, levelID, levelType, tries, time, hintUses, items, colors};
    const std::string json = data.ToJson();
    engine::LogInfo("GameCloseProvider.SaveLevelClosedData: [{}]", json);
    kivra::PrefsStorage::Instance().SetString(_levelClosedDataKey, json);
}

void GameCloseProvider::DeleteLevelClosedData() {
    auto& prefs = kivra::PrefsStorage::Instance();
    const bool exists = prefs.HasKey(_levelClosedDataKey);
    engine::LogInfo("GameCloseProvider.DeleteLevelClosedData: [{}]", exists ? "True" : "False");
    if (exists) prefs.Delete(_levelClosedDataKey);
}

void GameCloseProvider::TrySendLevelClosedData() {
    auto& prefs = kivra::PrefsStorage::Instance();
    const bool exists = prefs.HasKey(_levelClosedDataKey);
    engine::LogInfo("GameCloseProvider.TrySendLevelClosedData: [{}]", exists ? "True" : "False");
    if (!exists) return;
    // An unreadable record is dropped: it cannot be reported, and it must not be tried again at every start.
    if (auto data = LevelClosedData::FromJson(prefs.GetString(_levelClosedDataKey))) {
        if (auto* analytics = AnalyticsManager::Instance())
            analytics->OnLevelClosed(data->levelNumber, data->levelID, data->levelType, data->tries, data->time, 0,
                                     data->hintUses, data->items, data->colors);
    } else {
        engine::LogError("GameCloseProvider.TrySendLevelClosedData: the stored record is unreadable and was dropped");
    }
    // Reached for readable and unreadable records alike, so a second call finds no key and does
    // not report the same level twice.
    prefs.Delete(_levelClosedDataKey);
}

}  // namespace tincture
