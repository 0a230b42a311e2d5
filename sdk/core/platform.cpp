/*
 * Keeps one process-wide context that the app fills through Use and the SDK reads through the
 * static accessors. Services the app left empty are built on first request and stay in the
 * context, so later calls return the same object. The default analytics, attribution, social,
 * review and game services share one AnalyticsLog, which is created on the way when the first of
 * them needs it.
 */
#include "sdk/core/platform.h"

#include "engine/core/application.h"
#include "platform/analytics/analytics_log.h"
#include "platform/analytics/analytics_service.h"
#include "platform/attribution/attribution.h"
#include "platform/device/device.h"
#include "platform/game_services/game_services.h"
#include "platform/settings/settings.h"
#include "platform/social/social_sdk.h"
#include "platform/store_review/store_review.h"
#include "sdk/core/settings.h"

namespace kivra {
namespace {

Platform& State() {
    static Platform platform;
    return platform;
}

template <class T>
T& MadeOnce(std::shared_ptr<T>& slot, auto make) {
    // An object supplied through Use fills the slot already, so make is not called for it.
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

void Platform::Use(Platform platform) {
    // The whole context is replaced, including services made earlier, so references taken from the
    // accessors before this call may dangle.
    State() = std::move(platform);
    if (State().settings) Settings::UseBuildSettings(*State().settings);
}

void Platform::Forget() {
    State() = Platform{};
}

Platform& Platform::Current() {
    return State();
}

std::string Platform::Endpoint(std::string_view name) {
    const auto* settings = State().settings;
    const std::string path = "endpoints." + std::string(name);
    // A name such as "config" is looked up as "endpoints.config"; without settings or that entry
    // the result is empty.
    return settings && settings->Has(path) ? settings->String(path) : std::string();
}

platform::RemoteConfig* Platform::RemoteConfig() {
    return State().remoteConfig;
}

platform::Device& Platform::Device() {
    return MadeOnce(State().device, [] {
        // Settings are read only when the device is made, so Use has to come before the first
        // call, or the device keeps default options.
        const auto* settings = State().settings;
        return std::make_shared<platform::Device>(settings ? platform::Device::OptionsFrom(*settings)
                                                           : platform::Device::Options{});
    });
}

platform::AnalyticsLog& Platform::AnalyticsLog() {
    return MadeOnce(State().analyticsLog, [] {
        const auto& folder = engine::Application::DataPath();
        return std::make_shared<platform::AnalyticsLog>(folder.empty() ? std::filesystem::current_path() : folder);
    });
}

platform::AnalyticsService& Platform::Analytics() {
    return MadeOnce(State().analytics, [] { return std::make_shared<platform::AnalyticsService>(AnalyticsLog()); });
}

platform::Attribution& Platform::Attribution() {
    return MadeOnce(State().attribution, [] { return std::make_shared<platform::Attribution>(AnalyticsLog()); });
}

platform::SocialSdk& Platform::Social() {
    return MadeOnce(State().social, [] { return std::make_shared<platform::SocialSdk>(AnalyticsLog()); });
}

platform::StoreReview& Platform::StoreReview() {
    return MadeOnce(State().storeReview, [] { return std::make_shared<platform::StoreReview>(AnalyticsLog()); });
}

platform::GameServices& Platform::GameServices() {
    return MadeOnce(State().gameServices, [] { return std::make_shared<platform::GameServices>(AnalyticsLog()); });
}

}  // namespace kivra
