#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/log.h"

namespace platform {
class Settings;
}

namespace kivra {

enum class AttributionEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

// The SDK settings asset: ids, keys and switches of the build, from the "sdk" object of the build's
// settings. Code never changes it; a missing asset reads as empty texts, switches off and the Error level.
class Settings {
public:
    std::string AttributionAndroidAppToken;
    std::string AttributioniOSAppToken;
    std::string LumoGameId;
    std::string GameName;
    // The tracking opt-in test that this build runs (empty: none), and the privacy page its popups link to.
    std::string OptinTestIdentifier;
    std::string OptinPrivacyPolicyUrl;
    bool UsePushNotifications = false;
    bool UseCrossPromotion = false;
    kivra::LogLevel LogLevel = kivra::LogLevel::Error;
    std::string AndroidBannerAdUnitId;
    std::string AndroidInterstitialAdUnitId;
    std::string AndroidRewardedVideoAdUnitId;
    std::string AndroidAOAdUnitId;
    std::string iOSBannerAdUnitId;
    std::string iOSInterstitialAdUnitId;
    std::string iOSRewardedVideoAdUnitId;
    std::string iOSAOAdUnitId;
    std::string PrebidiOSBannerSlotId;
    std::string PrebidiOSInterstitialSlotId;
    std::string PrebidiOSRewardedSlotId;
    std::string PrebidAndroidBannerSlotId;
    std::string PrebidAndroidInterstitialSlotId;
    std::string PrebidAndroidRewardedSlotId;
    std::string PrebidAndroidAppId;
    std::string PrebidiOSAppId;
    std::string TessikGameID;
    // Signing settings of the build pipeline; they ship empty and nothing reads them at run time.
    std::string KeystoreName;
    std::string KeystorePass;
    std::string KeyaliasName;
    std::string KeyaliasPass;
    kivra::AttributionEnvironment AttributionEnvironment = kivra::AttributionEnvironment::Sandbox;

    static constexpr std::string_view kResourceName = "KivraSettings";

    // The cached asset; an empty one, kept for the run, when the resource is absent. Main thread only.
    static Settings& Instance();
    // The cached asset, or nullptr while the resource is absent.
    static std::shared_ptr<Settings> NullableInstance();

    // Hands over the build's settings (the overlay merged); without them the build's own file is read.
    static void UseBuildSettings(const platform::Settings& settings);
    // Forgets the cached asset and the handed-over settings, for tests.
    static void Forget();

    // Members absent from the object keep their defaults; a member of another kind throws.
    static Settings FromJson(const nlohmann::json& object);
};

}  // namespace kivra
