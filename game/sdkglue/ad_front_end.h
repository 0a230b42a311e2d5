#pragma once

#include <functional>
#include <string>

namespace tincture {

// The game's way to the ad front end. Until a front end is set there is no ad object: no interstitial is
// available, no rewarded video is loaded, and a show runs its completion at once (a rewarded one with
// "not rewarded").
class AdFrontEnd {
public:
    struct Hooks {
        std::function<bool()> isInterstitialAvailable;
        std::function<void(std::function<void()> completion, const std::string& placement)> showInterstitial;
        std::function<bool()> isRewardedLoaded;
        std::function<void(std::function<void(bool rewarded)> completion, const std::string& placement)> showRewarded;
    };
    static inline Hooks Current;

    static bool IsInterstitialAvailable() {
        return Current.isInterstitialAvailable && Current.isInterstitialAvailable();
    }
    // The completion runs once, when the ad closed or when none was shown.
    static void ShowInterstitial(std::function<void()> completion, const std::string& placement);
    static bool IsRewardedLoaded();
    static void ShowRewardedVideo(std::function<void(bool rewarded)> completion, const std::string& placement);
};

}  // namespace tincture
