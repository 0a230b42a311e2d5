#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/data/player_data_model.h"

namespace tincture {

// The player record's asset: the record in force (PlayerData::Instance().Model), changed in place and
// followed by SaveData after each change that must survive.
class PlayerData {
public:
    PlayerDataModel Model;

    static constexpr std::string_view DIRECTORY = "Data/PlayerData";
    static constexpr std::string_view kPreferenceKey = "PlayerData";
    // Where a stored record that does not parse is kept, so that nothing of it is lost.
    static constexpr std::string_view kUnreadableKey = "PlayerData.unreadable";

    static PlayerData& Instance();
    // Model becomes the stored record, brought up to the running app's version; a first start (or a
    // record that does not parse) makes a new one. The configuration must be loaded first: it seeds the
    // audio switch. Stores the result.
    static void LoadData();
    // Stores Model. A record that did not parse is copied under kUnreadableKey first and is not replaced
    // while that copy fails.
    static void SaveData();
    // Deletes the stored record and stores a new default one.
    void Reset();

    static PlayerData FromAsset(const nlohmann::json& asset);
};

}  // namespace tincture
