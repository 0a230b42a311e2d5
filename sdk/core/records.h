#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kivra {

// Records of an earlier HTTP form of the game-config exchange. Nothing sends or reads them any more.
struct ConfigRequest {
    std::string AdvertisingId, BundleId, Os, BuildNumber, BundleVersion, SdkVersion, DeviceId, GameId, UserId;
};

struct ConfigResponse {
    std::map<std::string, std::string> Data;
};

struct GAResponse {
    std::string Timestamp;
};

struct HttpError {
    int StatusCode = 0;
    std::string Message;
};

struct HttpPaths {
    // The HTTP service is gone: every path is empty.
    static std::string GetURL(int type, bool debugMode, bool developmentMode);
};

// What share of an ad's revenue reaches the publisher in a country, by upper-cased country code.
struct CountryNetRevenueInfo {
    static constexpr float kUnlisted = 0.7f;
    static float GetMultiplier(std::string_view country);
};

}  // namespace kivra
