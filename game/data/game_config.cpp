/*
 * Loads, stores and resets the tunables, and reads the asset that holds the drop curve and
 * LEVELID. Both sources meet in the one object that Instance() gives: the asset fills the curve
 * and LEVELID, while Model comes from a JSON text in the preferences. Until LoadData has run,
 * Model holds the built-in defaults, not the stored values.
 */
#include "game/data/game_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/prefs/prefs.h"
#include "game/data/data_asset.h"

namespace tincture {
namespace {

// A field that a key lacks becomes 0, so {"time":1} reads as a key at time 1 with value and
// tangents 0.
engine::Curve CurveFromJson(const nlohmann::json& keys) {
    std::vector<engine::Curve::Key> read;
    for (const auto& key : keys)
        read.push_back({key.value("time", 0.0f), key.value("value", 0.0f), key.value("inTangent", 0.0f),
                        key.value("outTangent", 0.0f)});
    return engine::Curve(std::move(read));
}

}  // namespace

GameConfig& GameConfig::Instance() {
    return LoadDataAsset<GameConfig>(DIRECTORY);
}

// Values the asset lacks keep their defaults. One of the wrong type throws, and LoadDataAsset
// catches that and falls back to a default GameConfig.
GameConfig GameConfig::FromAsset(const nlohmann::json& asset) {
    GameConfig config;
    if (auto curve = asset.find("GravityCurve"); curve != asset.end()) config.GravityCurve = CurveFromJson(*curve);
    config.LEVELID = asset.value("LEVELID", 0);
    return config;
}

void GameConfig::LoadData() {
    auto& config = Instance();
    auto& prefs = engine::Preferences();
    auto text = prefs.GetString(kPreferenceKey);
    // An empty text under an existing key is taken as a value of another type and logged; an
    // absent key is silent.
    if (text.empty()) {
        if (prefs.HasKey(kPreferenceKey))
            engine::LogError("The stored game configuration is not a text, the defaults are used");
        config.Model = GameConfigModel();
        return;
    }
    try {
        config.Model = GameConfigModel::FromJson(text);
    } catch (const RecordError& e) {
        engine::LogError("The stored game configuration cannot be read, the defaults are used: {}", e.what());
        config.Model = GameConfigModel();
    }
}

void GameConfig::SaveData() {
    engine::Preferences().SetString(kPreferenceKey, Instance().Model.ToJson());
}

// To be called on the shared instance, because SaveData stores Instance().Model.
void GameConfig::Reset() {
    Model = GameConfigModel();
    SaveData();
}

void GameConfig::TakeScreenshot() const {
    // The game time in seconds as a float: "12.516666.png".
    auto file = engine::Application::DataPath() / fmt::format("{}.png", static_cast<float>(engine::Time::Now()));
    try {
        engine::SavePng(engine::ReadImage(nullptr), file);
        engine::LogInfo("Screenshot written to {}", file.string());
    } catch (const engine::ImageError& e) {
        engine::LogError("{}", e.what());
    }
}

void GameConfig::LOADLEVEL() {
    if (LevelLoader) LevelLoader(Instance().LEVELID);
}

}  // namespace tincture
