#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kivra {

// Facts about the app and the device, asked for again at each call. Main thread only.
struct DeviceDataUtil {
    static std::string AppVersion();
    static std::string BundleId();
    // The package's version code as decimal text.
    static std::string BuildNumber();
    static std::string Platform() { return "android"; }
    // "Android " and the last word of the system's description.
    static std::string OsVersion();
    static std::string OperatingSystem();
    static std::string DeviceId();
    static std::string GameId();
    static std::string SDKVersion();
    static std::string EngineVersion();
    // The engine's device model text and the system language's English name.
    static std::string DeviceModel();
    static std::string SystemLanguage();

    // "Android " and the description's last blank-separated word (the whole description when it has no word).
    static std::string OsVersionOf(std::string_view description);
};

// Device queries and the platform operations that have fixed answers or no effect on this platform.
struct DeviceUtils {
    static bool IsTablet();
    // The screen is a tablet's when its longer side has at least 800 pixels, the app runs on a phone's system and its
    // diagonal is at least 6.5 inches.
    static bool IsTabletScreen(int width, int height, float dpi, bool mobile);
    // The locale as the system writes it ("en_US"); "unknown" when the system cannot tell.
    static std::string GetLocale();
    // The SIM operator's name, empty without one; "unknown" when the system cannot tell.
    static std::string GetCarrier();
    static double GetFreeDiskspace() { return -1; }
    static double GetTotalDiskspace() { return -1; }
    static bool HasUserAllowedPushNotifications() { return false; }
    // 0: not determined.
    static int GetAuthorizationTrackingStatus() { return 0; }
    static void RequestAuthorizationTracking(const std::function<void(int)>& callback);
    static bool IsIos14() { return false; }
    static bool IsIos145() { return false; }
    static std::string GetIDFA() { return {}; }
    static bool IsiOSDarkMode() { return true; }
    static void GoToTrackingSettings() {}
    static void LaunchFakeTrackingNativePopup(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void LaunchFakeTrackingNativePopupV2(int, std::string_view, std::string_view, std::string_view,
                                                std::string_view) {}
    static void LaunchInAppBrowser(std::string_view) {}
    static void LaunchAppStore(std::string_view) {}
    static void SocialSdkSetAdvertiserTrackingEnabled(bool) {}
    static void UpdateConversionValue(int) {}
    // The SDK's platform-side service class is not part of this system, so these find nothing to call.
    static void StartKivraService(std::string_view url, std::string_view data);
    static bool IsLumoAppInstalled(std::string_view appId);
};

// Connectivity as the system believes it; nothing here probes a server.
struct InternetConnectionUtils {
    static bool IsConnected();
};

struct NetworkUtils {
    static bool IsConnectedViaWifi();
    static bool IsConnectedViaCarrier();
};

// Asks the platform for the advertising id. The answer comes once, on a thread of the platform's choosing, unchanged
// (empty when the device has none).
struct AdvertisingIdFetcher {
    static void RequestAdvertisingId(std::function<void(std::string)> callback);
};

}  // namespace kivra
