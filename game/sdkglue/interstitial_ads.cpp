/*
 * Forwards a show request to the front end that is set, or, when that has no show function, logs
 * the placement and runs the completion if there is one.
 */
#include "game/sdkglue/interstitial_ads.h"

#include "engine/core/log.h"

namespace tincture {

void InterstitialAds::Show(std::function<void()> completion, const std::string& placement) {
    if (!Current.show) {
        engine::LogInfo("ShowInterstitial: No registered Insterstitial Unit! ({})", placement);
        if (completion) completion();
        return;
    }
    Current.show(std::move(completion), placement);
}

}  // namespace tincture
