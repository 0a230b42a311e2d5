#pragma once

#include <functional>
#include <string>

namespace tincture {

// The game's way to the ad front end's interstitial. Until an ad front end is set there is no ad object:
// nothing is available, and a show runs its completion at once.
class InterstitialAds {
public:
    struct FrontEnd {
        std::function<bool()> isAvailable;
        std::function<void(std::function<void()> completion, const std::string& placement)> show;
    };
    static inline FrontEnd Current;

    static bool IsAvailable() { return Current.isAvailable && Current.isAvailable(); }
    // The completion runs once, when the ad closed or when none was shown.
    static void Show(std::function<void()> completion, const std::string& placement);
};

}  // namespace tincture
