#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/analytics/analytics_types.h"

namespace kivra {

// The SDK's own interstitial pacing: whether an interstitial may be shown now, and the state that needs. A grace
// time after an earned rewarded ad, a minimum interval between interstitials (which can follow the player's days,
// sessions or interstitials seen), a show-and-skip pattern after lost levels and a pattern by which a rewarded ad
// takes an interstitial's place. Every setting is read at the moment of use. Nothing is kept between runs.
class AdConditions {
public:
    enum class AdIntervalConfig : std::int32_t {
        Default = 0,
        TimeBased = 1,
        SessionBased = 2,
        AdsBased = 3,
        SessionAdBased = 4
    };

    bool AreConditionsMet();
    int GetCurrentAdInterval();

    void InterstitialDisplayed();
    void RewardedVideoDisplayed(bool completed);
    void OnLevelSuccess();
    void OnLevelFailed();

    LevelStatus LastLevelStatus() const { return _lastLevelStatus; }
    int LastLoseLevelIndex() const { return _lastLoseLevelIndex; }
    int CurrentInterRewardedIndex() const { return _currentInterRewardedIndex; }
    int InterImpressionsInRewardedInterval() const { return _interImpressionsInRewardedInterval; }
    float LastInterstitialShownTime() const { return _lastInterstitialShownTime; }
    float LastRewardedShownTime() const { return _lastRewardedShownTime; }

    // The entry of a list of count entries that a count of n selects: the last one from count on.
    static int IndexFor(int n, int count);

private:
    float _lastInterstitialShownTime = 0;
    float _lastRewardedShownTime = 0;
    int _currentInterRewardedIndex = 0;
    int _interImpressionsInRewardedInterval = 0;
    LevelStatus _lastLevelStatus = LevelStatus::Start;
    int _lastLoseLevelIndex = 0;
};

// The text as a JSON list of integers; anything else, or an empty text, gives none.
std::vector<int> ParseIntList(const std::string& text);

}  // namespace kivra
