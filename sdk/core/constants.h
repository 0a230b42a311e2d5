/*
 * Holds the names under which the SDK keeps values in the device's preferences, gathered in one
 * place so that they stay distinct. The texts are stored data: changing one makes an updated app
 * lose sight of what it saved under the old text.
 */
#pragma once

#include <string_view>

namespace kivra {

// The SDK's preference keys. Every SDK key begins with "Kivra.".
struct Constants {
    static constexpr std::string_view GDPRPrefKey = "Kivra.GDPR";
    static constexpr std::string_view AnalyticsData = "Kivra.AnalyticsUserData";
    static constexpr std::string_view EventData = "Kivra.EventData";
    static constexpr std::string_view EventDatagRPC = "Kivra.EventData.gRPC";
    // When present, Kivra::Awake takes this stored number as the log level in place of the one in
    // the settings.
    static constexpr std::string_view ConfigLogLevel = "Kivra.Config.LogLevel";
    static constexpr std::string_view CrossPromotionData = "Kivra.CrossPromo";
    static constexpr std::string_view CrossPromotionCacheTime = "Kivra.CrossPromoCacheTime";
    static constexpr std::string_view AppVersion = "Kivra.AppVersion";
    static constexpr std::string_view RateUs = "Kivra.RateUsShown";
    static constexpr std::string_view ConversionValueData = "Kivra.ConversionValueData";
    static constexpr std::string_view WasStepbackSamplingUser = "Kivra.StepbackSamplingUser";
    static constexpr std::string_view FCMToken = "Kivra.FCMToken";
    static constexpr std::string_view ConfigDebugConsole = "Kivra.Config.DebugConsole";
    static constexpr std::string_view DebugConsoleState = "Kivra.DebugConsoleState";
};

}  // namespace kivra
