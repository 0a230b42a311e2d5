#include "game/data/player_data.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "game/data/data_asset.h"
#include "game/data/game_config.h"

namespace tincture {
namespace {

// The player's audio switch starts from the configuration on a first start and after every app update.
void SeedForVersion(PlayerDataModel& model, const std::string& version) {
    model.CurrentVersion = version;
    model.AudioDisabled = GameConfig::Instance().Model.AudioEnabled == 0;
}

// A stored record that did not parse, until its copy under kUnreadableKey is on disk.
std::optional<std::string>& UnreadableText() {
    static std::optional<std::string> text;
    return text;
}

}  // namespace

PlayerData& PlayerData::Instance() {
    return LoadDataAsset<PlayerData>(DIRECTORY);
}

PlayerData PlayerData::FromAsset(const nlohmann::json& asset) {
    PlayerData data;
    if (auto model = asset.find("Model"); model != asset.end())
        ReadRecord(*model, data.Model, PlayerDataModel::Fields());
    return data;
}

void PlayerData::LoadData() {
    auto& prefs = engine::Preferences();
    auto& model = Instance().Model;
    auto text = prefs.GetString(kPreferenceKey);
    auto version = engine::Application::Version();
    // A number in the record's place holds no progress to keep.
    if (text.empty() && prefs.HasKey(kPreferenceKey))
        engine::LogError("The stored player record is not a text; a new one begins");
    if (!text.empty()) {
        try {
            model = PlayerDataModel::FromJson(text);
            if (model.CurrentVersion != version) SeedForVersion(model, version);
        } catch (const RecordError& e) {
            UnreadableText() = text;
            engine::LogError("The stored player record cannot be read; it is kept under {} and a new one begins: {}",
                             kUnreadableKey, e.what());
            text.clear();
        }
    }
    if (text.empty()) {
        model = PlayerDataModel();
        SeedForVersion(model, version);
    }
    // The default tool model is always owned.
    if (model.CompletedSkins.empty()) model.CompletedSkins.push_back(-1);
    SaveData();
}

void PlayerData::SaveData() {
    auto& prefs = engine::Preferences();
    // The unreadable record is replaced only once its copy is stored (a full disk may refuse the copy).
    if (auto& unreadable = UnreadableText()) {
        if (!prefs.SetString(kUnreadableKey, *unreadable)) return;
        unreadable.reset();
    }
    prefs.SetString(kPreferenceKey, Instance().Model.ToJson());
}

void PlayerData::Reset() {
    engine::Preferences().Delete(kPreferenceKey);
    Model = PlayerDataModel();
    SaveData();
}

}  // namespace tincture
