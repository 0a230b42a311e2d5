#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace tincture {

// The game's way to the ad front end's rewarded videos. Until a front end is set there is no ad object:
// nothing is loaded, and a show reports "no reward" at once.
class RewardedAds {
public:
    struct FrontEnd {
        std::function<bool()> isLoaded;
        // The completion runs once, on the main thread, with whether the reward was earned.
        std::function<void(std::function<void(bool)> completion, const std::string& placement)> show;
    };
    static inline FrontEnd Current;
    // Raised by the front end whenever a rewarded ad has loaded.
    static inline engine::Event<> Loaded;

    static bool IsRewardedLoaded() { return Current.isLoaded && Current.isLoaded(); }
    static void ShowRewardedVideo(std::function<void(bool)> completion, const std::string& placement) {
        if (Current.show)
            Current.show(std::move(completion), placement);
        else if (completion)
            completion(false);
    }
};

}  // namespace tincture
