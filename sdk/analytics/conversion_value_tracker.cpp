/*
 * Loads the install-long sums from the preference store, counts levels into them and asks the game
 * config for a conversion value after a level or session change. Init must run before OnLevel,
 * which writes the counts in memory over the stored ones: with 41 levels stored and no Init, the
 * next level would store 1.
 */
#include "sdk/analytics/conversion_value_tracker.h"

#include "sdk/config/kivra_game_config.h"
#include "sdk/core/prefs_storage.h"

namespace kivra {

void ConversionValueTracker::Init() {
    auto& store = PrefsStorage::Instance();
    _sumRevenue = store.GetFloat(kSumRevenueKey);
    _sumBannerRevenue = store.GetFloat(kSumBannerRevenueKey);
    _sumInterstitialRevenue = store.GetFloat(kSumInterstitialRevenueKey);
    _sumRewardedRevenue = store.GetFloat(kSumRewardedRevenueKey);
    _sumBannerImpressions = store.GetInt(kBannerImpressionsKey);
    _sumInterstitialImpressions = store.GetInt(kInterstitialImpressionsKey);
    _sumRewardedImpressions = store.GetInt(kRewardedImpressionsKey);
    _sumLevelEvents = store.GetInt(kLevelEventsKey);
    _sumSuccessfulLevelEvents = store.GetInt(kSuccessfulLevelEventsKey);
}

void ConversionValueTracker::OnLevel(LevelStatus status) {
    auto& store = PrefsStorage::Instance();
    ++_sumLevelEvents;
    if (status == LevelStatus::Success) store.SetInt(kSuccessfulLevelEventsKey, ++_sumSuccessfulLevelEvents);
    // Each write is on disk when it returns, which is the flush.
    store.SetInt(kLevelEventsKey, _sumLevelEvents);
    // Comes last, once both counts are updated and stored.
    KivraGameConfig::Instance().GetAndSetConversionValue();
}

void ConversionValueTracker::OnSessionChange() {
    KivraGameConfig::Instance().GetAndSetConversionValue();
}

}  // namespace kivra
