/*
 * Plain settings data for price floors: network lists and CPM thresholds kept apart by ad format,
 * with defaults that hold until something sets them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kivra {

struct StepbackConfigThreshold {
    double Cpm = 0;
    std::int64_t Stepback = 0;
};

// The price-floor settings built from the config reply.
struct StepbackConfig {
    std::vector<std::string> BannerLatRestrictedNetworks;
    std::vector<std::string> InterstitialLatRestrictedNetworks;
    std::vector<std::string> RewardedLatRestrictedNetworks;
    std::vector<std::string> ExcludeNetworks;
    std::int32_t AdTimeout = 30;
    // The optional keeps three cases apart: no list given, a list that is empty and one with
    // entries.
    std::optional<std::vector<StepbackConfigThreshold>> BannerCPMThresholds;
    std::optional<std::vector<StepbackConfigThreshold>> InterstitialCPMThresholds;
    std::optional<std::vector<StepbackConfigThreshold>> RewardedCPMThresholds;
    bool EnableLogging = false;
    bool IsUserLat = false;
};

}  // namespace kivra
