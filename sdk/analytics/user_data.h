#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kivra {

// Where the user is; nothing in the system fills it.
struct GeoLocation {
    std::optional<std::string> Continent;
    std::optional<std::string> Country;
    std::optional<std::string> Region;
    std::optional<std::string> City;
};

// The per-install user record, stored as one JSON object under "Kivra.AnalyticsUserData". Unset texts are written as
// null; members the record does not know are ignored when it is read.
struct UserData {
    std::optional<std::string> UserId;
    std::int64_t FirstTouchTimestamp = 0;
    int AmountSession = 0;
    int PlayCount = 0;
    int Progress = 0;
    int SuccessfulLevels = 0;
    std::optional<std::string> AdvertisingIdentifier;
    int AmountInterstitialImpressions = 0;
    int AmountRewardedImpressions = 0;
    int AmountBannerImpressions = 0;
    std::optional<GeoLocation> Location;
    int LevelCount = 0;
    int LevelCompleteCount = 0;
    // Seconds of game time, counted in memory and stored with the next save.
    int PlayTime = 0;

    // A record for a new install: a fresh user id, the first touch now, the first session.
    static UserData New();

    std::string ToJson() const;
    // Throws nlohmann::json's errors for a text that is not such a record.
    static UserData FromJson(std::string_view text);
};

}  // namespace kivra
