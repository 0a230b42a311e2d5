#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/curve.h"
#include "game/data/game_config_model.h"

namespace tincture {

// The configuration asset: the tunables in force, read by every part of the game at the moment of use
// (GameConfig::Instance().Model), and the values a designer sets in the asset.
class GameConfig {
public:
    GameConfigModel Model;
    // Eases each piece's drop.
    engine::Curve GravityCurve;
    // The level that the development command LOADLEVEL loads.
    int LEVELID = 0;

    static constexpr std::string_view DIRECTORY = "Data/GameConfig";
    static constexpr std::string_view kPreferenceKey = "GameConfig";

    static GameConfig& Instance();
    // Model becomes the stored record, or the built-in defaults when none is stored (or it does not
    // parse, which is logged). Writes nothing.
    static void LoadData();
    static void SaveData();
    // Built-in defaults, stored.
    void Reset();

    // Development command: writes the screen to "{game seconds}.png" in the data folder.
    void TakeScreenshot() const;

    // Development command: loads LEVELID through the level flow's hook.
    static void LOADLEVEL();
    // Set by the level flow; empty while there is none.
    static inline std::function<void(int levelId)> LevelLoader;

    static GameConfig FromAsset(const nlohmann::json& asset);
};

}  // namespace tincture
