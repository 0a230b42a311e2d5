#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/game_config_model.h"
#include "game/data/interstitial_notify_settings.h"
#include "platform/remote_config/remote_config.h"

namespace tincture {

// A remote value that does not parse as its field's type.
class RemoteValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bridge between the game's remote configuration and GameConfigModel, driven by the model's field list.
class RemoteConfigBinding {
public:
    static constexpr std::string_view kLevelPacksKey = "LevelPacks";

    // The remote defaults: every bound field under its key, the gallery collections under "LevelPacks",
    // and the pre-ad notice's three keys with the values of its settings.
    static std::map<std::string, platform::RemoteConfig::Value> DefaultValues(
        const InterstitialNotifySettings& notifySettings);

    // Registers the defaults with the service; callback runs on the main thread once that has ended, in
    // whatever way.
    static void SetDefaultValuesAsync(platform::RemoteConfig& service, const InterstitialNotifySettings& notifySettings,
                                      std::function<void()> callback = {});

    // Sets every bound field from the service's value (the activated remote one, else the default). The
    // first value that does not parse throws RemoteValueError; the fields before it stay set. Fields that
    // are not bound keep what the model held.
    static void SetDataToConfigModel(const platform::RemoteConfig& service, GameConfigModel& model);
};

}  // namespace tincture
