/*
 * Answers questions about the app and the device by passing them to the platform's device object,
 * the engine or the SDK settings. Nothing is cached, so an answer can change between two calls.
 * The functions with logic of their own are the version text, the tablet test and the fallbacks
 * for locale and carrier.
 */
#include "sdk/core/device_data_util.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "platform/device/device.h"
#include "sdk/core/platform.h"
#include "sdk/core/settings.h"
#include "sdk/core/version.h"

namespace kivra {
namespace {

constexpr int kTabletMinLongSide = 800;
constexpr double kTabletMinDiagonalInches = 6.5;

}  // namespace

std::string DeviceDataUtil::AppVersion() {
    return engine::Application::Version();
}

std::string DeviceDataUtil::BundleId() {
    return engine::Application::Identifier();
}

std::string DeviceDataUtil::BuildNumber() {
    return std::to_string(kivra::Platform::Device().PackageVersionCode());
}

std::string DeviceDataUtil::OsVersion() {
    return OsVersionOf(OperatingSystem());
}

// Trailing blanks are cut first, so that the last word is not empty: "Android OS 13 " becomes
// "Android OS 13", whose last blank is at 10, and the result is "Android 13".
std::string DeviceDataUtil::OsVersionOf(std::string_view description) {
    auto end = description.find_last_not_of(' ');
    // No character other than a blank was found, so the description is empty or all blanks and is
    // appended as it stands.
    if (end == std::string_view::npos) return "Android " + std::string(description);
    auto trimmed = description.substr(0, end + 1);
    auto start = trimmed.find_last_of(' ');
    return "Android " + std::string(start == std::string_view::npos ? trimmed : trimmed.substr(start + 1));
}

std::string DeviceDataUtil::OperatingSystem() {
    return kivra::Platform::Device().OperatingSystem();
}

std::string DeviceDataUtil::DeviceId() {
    return kivra::Platform::Device().UniqueIdentifier();
}

std::string DeviceDataUtil::GameId() {
    return Settings::Instance().LumoGameId;
}

std::string DeviceDataUtil::SDKVersion() {
    return std::string(Version::Number);
}

std::string DeviceDataUtil::EngineVersion() {
    return engine::Application::Version();
}

std::string DeviceDataUtil::DeviceModel() {
    return kivra::Platform::Device().Model();
}

std::string DeviceDataUtil::SystemLanguage() {
    return kivra::Platform::Device().SystemLanguage();
}

bool DeviceUtils::IsTablet() {
    const auto& device = kivra::Platform::Device();
    const auto screen = device.Screen();
    return IsTabletScreen(screen.width, screen.height, screen.dpi, device.IsMobilePlatform());
}

// The pixel test comes first, then the diagonal in inches. 1200 x 1920 at 240 dpi is 5 x 8 inches,
// about 9.4 across, so a tablet; 1080 x 2340 at 450 dpi is 2.4 x 5.2 inches, about 5.7 across, so
// not one.
bool DeviceUtils::IsTabletScreen(int width, int height, float dpi, bool mobile) {
    if (std::max(width, height) < kTabletMinLongSide || !mobile) return false;
    // A density of 0 makes the diagonal infinite, which counts as a tablet.
    const double w = width / static_cast<double>(dpi);
    const double h = height / static_cast<double>(dpi);
    return std::sqrt(w * w + h * h) >= kTabletMinDiagonalInches;
}

std::string DeviceUtils::GetLocale() {
    // A platform failure becomes a plain text here, so callers need no handler of their own.
    try {
        return kivra::Platform::Device().Locale();
    } catch (...) {
        return "unknown";
    }
}

std::string DeviceUtils::GetCarrier() {
    try {
        return kivra::Platform::Device().CarrierName();
    } catch (...) {
        return "unknown";
    }
}

// There is nothing to ask the user, so the callback runs before this returns, with the fixed
// status.
void DeviceUtils::RequestAuthorizationTracking(const std::function<void(int)>& callback) {
    if (callback) callback(GetAuthorizationTrackingStatus());
}

void DeviceUtils::StartKivraService(std::string_view /*url*/, std::string_view /*data*/) {}

bool DeviceUtils::IsLumoAppInstalled(std::string_view /*appId*/) {
    return false;
}

bool InternetConnectionUtils::IsConnected() {
    return kivra::Platform::Device().InternetReachability() != platform::Reachability::NotReachable;
}

bool NetworkUtils::IsConnectedViaWifi() {
    return kivra::Platform::Device().InternetReachability() == platform::Reachability::ViaLocalAreaNetwork;
}

bool NetworkUtils::IsConnectedViaCarrier() {
    return kivra::Platform::Device().InternetReachability() == platform::Reachability::ViaCarrierDataNetwork;
}

void AdvertisingIdFetcher::RequestAdvertisingId(std::function<void(std::string)> callback) {
    // The callback is moved into the closure because the answer may come after this function has
    // returned. It runs on the platform's thread; Kivra::RequestAdvertisingIdentifier does the hop
    // to the main thread.
    kivra::Platform::Device().RequestAdvertisingId([callback = std::move(callback)](std::string id) {
        if (callback) callback(std::move(id));
    });
}

}  // namespace kivra
