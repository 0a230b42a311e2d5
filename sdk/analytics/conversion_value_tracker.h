#pragma once

#include "sdk/analytics/analytics_types.h"
#include "sdk/core/auto_singleton.h"

namespace kivra {

// Running sums over the life of an install, from which the game-config service computes a conversion value: ad
// revenue and impressions by format, finished and won levels. They live in the preference store under "Kivra.CVT.".
// Main thread only.
class ConversionValueTracker final : public AutoSingleton<ConversionValueTracker> {
public:
    // Loads every sum; a missing key gives 0.
    void Init();
    // Counts one finished level (a won one also as successful), stores the counts and asks for a conversion value.
    void OnLevel(LevelStatus status);
    void OnSessionChange();

    float GetSumRevenue() const { return _sumRevenue; }
    float GetSumBannerRevenue() const { return _sumBannerRevenue; }
    float GetSumInterstitialRevenue() const { return _sumInterstitialRevenue; }
    float GetSumRewardedRevenue() const { return _sumRewardedRevenue; }
    int GetBannerImpressions() const { return _sumBannerImpressions; }
    int GetInterstitialImpressions() const { return _sumInterstitialImpressions; }
    int GetRewardedImpressions() const { return _sumRewardedImpressions; }
    int GetSumLevelEvents() const { return _sumLevelEvents; }
    int GetSumSuccessfulLevelEvents() const { return _sumSuccessfulLevelEvents; }

    static constexpr std::string_view kSumRevenueKey = "Kivra.CVT.T";
    static constexpr std::string_view kSumBannerRevenueKey = "Kivra.CVT.B";
    static constexpr std::string_view kSumInterstitialRevenueKey = "Kivra.CVT.I";
    static constexpr std::string_view kSumRewardedRevenueKey = "Kivra.CVT.R";
    static constexpr std::string_view kBannerImpressionsKey = "Kivra.CVT.I.B";
    static constexpr std::string_view kInterstitialImpressionsKey = "Kivra.CVT.I.I";
    static constexpr std::string_view kRewardedImpressionsKey = "Kivra.CVT.I.R";
    static constexpr std::string_view kLevelEventsKey = "Kivra.CVT.Lvl";
    static constexpr std::string_view kSuccessfulLevelEventsKey = "Kivra.CVT.SLvl";

private:
    friend class AutoSingleton<ConversionValueTracker>;
    ConversionValueTracker() = default;

    float _sumRevenue = 0;
    float _sumBannerRevenue = 0;
    float _sumInterstitialRevenue = 0;
    float _sumRewardedRevenue = 0;
    int _sumBannerImpressions = 0;
    int _sumInterstitialImpressions = 0;
    int _sumRewardedImpressions = 0;
    int _sumLevelEvents = 0;
    int _sumSuccessfulLevelEvents = 0;
};

}  // namespace kivra
