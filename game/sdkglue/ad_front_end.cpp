#include "game/sdkglue/ad_front_end.h"

#include "engine/core/log.h"

namespace tincture {

void AdFrontEnd::ShowInterstitial(std::function<void()> completion, const std::string& placement) {
    if (!Current.showInterstitial) {
        engine::LogInfo("ShowInterstitial: No registered Insterstitial Unit! ({})", placement);
        if (completion) completion();
        return;
    }
    Current.showInterstitial(std::move(completion), placement);
}

bool AdFrontEnd::IsRewardedLoaded() {
    if (Current.isRewardedLoaded && Current.isRewardedLoaded()) return true;
    engine::LogInfo("IsRewardedLoaded: Rewarded Video is not loaded yet!");
    return false;
}

void AdFrontEnd::ShowRewardedVideo(std::function<void(bool rewarded)> completion, const std::string& placement) {
    if (!Current.showRewarded) {
        engine::LogWarning("ShowRewardedVideo: No rewarded video ad registered! ({})", placement);
        if (completion) completion(false);
        return;
    }
    Current.showRewarded(std::move(completion), placement);
}

}  // namespace tincture
