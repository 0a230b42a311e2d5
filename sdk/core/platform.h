#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AnalyticsLog;
class AnalyticsService;
class Attribution;
class Device;
class GameServices;
class RemoteConfig;
class Settings;
class SocialSdk;
class StoreReview;
}  // namespace platform

namespace kivra {

// What the app hands the SDK before the SDK starts: the build's settings, the game's remote configuration, the
// stand-ins of the phone's services and the app's hooks. Members left empty are made on first use: the device from
// the settings' "device" member, the services over analytics.jsonl in the data folder. Main thread only.
struct Platform {
    const platform::Settings* settings = nullptr;
    // The game's remote configuration, which can override some game-config values; none means no overrides.
    platform::RemoteConfig* remoteConfig = nullptr;
    std::shared_ptr<platform::Device> device;
    std::shared_ptr<platform::AnalyticsLog> analyticsLog;
    std::shared_ptr<platform::AnalyticsService> analytics;
    std::shared_ptr<platform::Attribution> attribution;
    std::shared_ptr<platform::SocialSdk> social;
    std::shared_ptr<platform::StoreReview> storeReview;
    std::shared_ptr<platform::GameServices> gameServices;
    // Starts the in-game debug console with its on-screen trigger; empty when the build has none.
    std::function<void()> startDebugConsole;

    // Hands the context over (the settings also to the SDK settings asset). The objects must outlive the SDK's use.
    static void Use(Platform platform);
    // Forgets the context and what was made from it, for tests.
    static void Forget();
    static Platform& Current();

    // The endpoint "host[:port]" of the settings' "endpoints" member; empty when not set.
    static std::string Endpoint(std::string_view name);
    static platform::RemoteConfig* RemoteConfig();
    static platform::Device& Device();
    static platform::AnalyticsLog& AnalyticsLog();
    static platform::AnalyticsService& Analytics();
    static platform::Attribution& Attribution();
    static platform::SocialSdk& Social();
    static platform::StoreReview& StoreReview();
    static platform::GameServices& GameServices();
};

}  // namespace kivra
