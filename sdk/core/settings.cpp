/*
 * Builds the SDK settings from JSON and keeps one shared copy. A lookup goes from Instance to
 * NullableInstance, which registers the loader once and asks the engine's resources for the asset;
 * the loader takes the handed-over object, or else the build's file, and parses it through two
 * field tables. Handing over settings drops the cached copy, so the next lookup loads anew. All of
 * this shares one state without a lock.
 */
#include "sdk/core/settings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "platform/settings/settings.h"

namespace kivra {
namespace {

using nlohmann::json;

constexpr std::string_view kBuildSettingsFile = "settings.json";
constexpr std::string_view kSdkMember = "sdk";

struct TextField {
    std::string_view name;
    std::string Settings::*member;
};

// Ties a JSON member to the text field it fills, so that one loop reads them all. A text field
// without a row here keeps its default whatever the JSON holds, and names must match exactly, case
// included.
constexpr TextField kTextFields[] = {
    {"AttributionAndroidAppToken", &Settings::AttributionAndroidAppToken},
    {"AttributioniOSAppToken", &Settings::AttributioniOSAppToken},
    {"LumoGameId", &Settings::LumoGameId},
    {"GameName", &Settings::GameName},
    {"OptinTestIdentifier", &Settings::OptinTestIdentifier},
    {"OptinPrivacyPolicyUrl", &Settings::OptinPrivacyPolicyUrl},
    {"AndroidBannerAdUnitId", &Settings::AndroidBannerAdUnitId},
    {"AndroidInterstitialAdUnitId", &Settings::AndroidInterstitialAdUnitId},
    {"AndroidRewardedVideoAdUnitId", &Settings::AndroidRewardedVideoAdUnitId},
    {"AndroidAOAdUnitId", &Settings::AndroidAOAdUnitId},
    {"iOSBannerAdUnitId", &Settings::iOSBannerAdUnitId},
    {"iOSInterstitialAdUnitId", &Settings::iOSInterstitialAdUnitId},
    {"iOSRewardedVideoAdUnitId", &Settings::iOSRewardedVideoAdUnitId},
    {"iOSAOAdUnitId", &Settings::iOSAOAdUnitId},
    {"PrebidiOSBannerSlotId", &Settings::PrebidiOSBannerSlotId},
    {"PrebidiOSInterstitialSlotId", &Settings::PrebidiOSInterstitialSlotId},
    {"PrebidiOSRewardedSlotId", &Settings::PrebidiOSRewardedSlotId},
    {"PrebidAndroidBannerSlotId", &Settings::PrebidAndroidBannerSlotId},
    {"PrebidAndroidInterstitialSlotId", &Settings::PrebidAndroidInterstitialSlotId},
    {"PrebidAndroidRewardedSlotId", &Settings::PrebidAndroidRewardedSlotId},
    {"PrebidAndroidAppId", &Settings::PrebidAndroidAppId},
    {"PrebidiOSAppId", &Settings::PrebidiOSAppId},
    {"TessikGameID", &Settings::TessikGameID},
    {"KeystoreName", &Settings::KeystoreName},
    {"KeystorePass", &Settings::KeystorePass},
    {"KeyaliasName", &Settings::KeyaliasName},
    {"KeyaliasPass", &Settings::KeyaliasPass},
};

struct SwitchField {
    std::string_view name;
    bool Settings::*member;
};

constexpr SwitchField kSwitchFields[] = {
    {"UsePushNotifications", &Settings::UsePushNotifications},
    {"UseCrossPromotion", &Settings::UseCrossPromotion},
};

struct Source {
    // Three cases: nullopt means nothing was handed over, so the file is read; a JSON null means
    // settings came without an "sdk" member, which counts as absent and still keeps the file from
    // being read; anything else is the member itself.
    std::optional<json> handedOver;
    // Shared, so a caller holding the pointer from NullableInstance keeps its object when the
    // cache is dropped. A reference from Instance gives no such hold and must not be kept across
    // UseBuildSettings or Forget.
    std::shared_ptr<Settings> cached;
    bool loaderRegistered = false;
};

Source& State() {
    static Source source;
    return source;
}

// The result points into the object and lasts only as long as it does. On a JSON value that is not
// an object, find gives end(), so the member counts as absent.
const json* Member(const json& object, std::string_view name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// The "sdk" object of the handed-over settings, else of the build's file; nullopt when there is none.
std::optional<json> SdkObject() {
    auto& state = State();
    if (state.handedOver) return state.handedOver;
    try {
        auto root = platform::ReadJsonObject(engine::Resources::File(kBuildSettingsFile));
        if (const json* sdk = Member(root, kSdkMember)) return *sdk;
    } catch (const platform::SettingsError& e) {
        // An unreadable file is logged and then treated like one without the member.
        engine::LogError("{}", e.what());
    }
    return std::nullopt;
}

std::shared_ptr<Settings> LoadAsset(std::string_view /*path*/) {
    auto sdk = SdkObject();
    // Anything but an object is a resource of another kind, which counts as absent.
    if (!sdk || !sdk->is_object()) return nullptr;
    try {
        return std::make_shared<Settings>(Settings::FromJson(*sdk));
    } catch (const json::exception& e) {
        // One member of the wrong kind rejects the whole asset: with {"GameName": 5} the text read
        // throws, and no half-filled settings get out.
        engine::LogError("The SDK settings cannot be read: {}", e.what());
        return nullptr;
    }
}

}  // namespace

Settings Settings::FromJson(const json& object) {
    Settings settings;
    for (auto& field : kTextFields)
        if (const json* value = Member(object, field.name)) settings.*field.member = value->get<std::string>();
    for (auto& field : kSwitchFields)
        if (const json* value = Member(object, field.name)) settings.*field.member = value->get<bool>();
    if (const json* value = Member(object, "LogLevel"))
        settings.LogLevel = static_cast<kivra::LogLevel>(value->get<int>());
    // Enums are stored as their numbers: 1 gives Production.
    if (const json* value = Member(object, "AttributionEnvironment"))
        settings.AttributionEnvironment = static_cast<kivra::AttributionEnvironment>(value->get<int>());
    return settings;
}

std::shared_ptr<Settings> Settings::NullableInstance() {
    auto& state = State();
    if (state.cached) return state.cached;
    if (!state.loaderRegistered) {
        engine::Resources::RegisterLoader<Settings>(LoadAsset);
        state.loaderRegistered = true;
    }
    // A failed load leaves the cache null, so the next call asks the resources again.
    state.cached = engine::Resources::Load<Settings>(kResourceName);
    return state.cached;
}

Settings& Settings::Instance() {
    if (auto asset = NullableInstance()) return *asset;
    // Made once and kept, so that a second call neither looks again nor yields another object.
    State().cached = std::make_shared<Settings>();
    // From here on NullableInstance returns this empty object too, until UseBuildSettings or
    // Forget drops it.
    return *State().cached;
}

void Settings::UseBuildSettings(const platform::Settings& settings) {
    auto& state = State();
    state.handedOver = settings.Has(kSdkMember) ? settings.At(kSdkMember) : json(nullptr);
    state.cached = nullptr;
    // The engine is told as well, since a copy it still held could otherwise come back from the
    // next load.
    engine::Resources::Unload<Settings>(kResourceName);
}

void Settings::Forget() {
    auto& state = State();
    state.handedOver.reset();
    state.cached = nullptr;
    engine::Resources::Unload<Settings>(kResourceName);
}

}  // namespace kivra
