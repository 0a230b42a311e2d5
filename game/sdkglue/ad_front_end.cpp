/*
 * Passes an interstitial request to the registered hook or, without one, logs the placement and
 * runs the completion at once, so the caller's flow goes on.
 */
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

}  // namespace tincture
