#pragma once

#include <functional>
#include <string>

namespace tincture {

// The game's way to the ad front end's interstitials (its rewarded videos: game/ui/rewarded_ads.h). Until a
// front end is set there is no ad object: no interstitial is available, and a show runs its completion at once.
class AdFrontEnd {
public:
    struct Hooks {
        std::function<bool()> isInterstitialAvailable;
        std::function<void(std::function<void()> completion, const std::string& placement)> showInterstitial;
    };
    static inline Hooks Current;

    static bool IsInterstitialAvailable() {
        return Current.isInterstitialAvailable && Current.isInterstitialAvailable();
    }
    // The completion runs once, when the ad closed or when none was shown.
    static void ShowInterstitial(std::function<void()> completion, const std::string& placement);
};

}  // namespace tincture
