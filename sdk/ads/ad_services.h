#pragma once

#include <memory>

#include "sdk/ads/ad_info.h"

namespace platform {
class AdMediation;
class AdPrebid;
struct AdInfo;
}  // namespace platform

namespace kivra {

// The mediation service's record in the SDK's terms.
AdInfo FromMediation(const platform::AdInfo& info);

// The ad-mediation and pre-bid services that the ads talk to. Made on first use from the "ads" member of the build's
// settings (Platform::Current), unless handed over before. Main thread only.
struct AdServices {
    static platform::AdMediation& Mediation();
    static platform::AdPrebid& Prebid();
    static void Use(std::shared_ptr<platform::AdMediation> mediation, std::shared_ptr<platform::AdPrebid> prebid);
    // Drops both, for tests; the next use makes new ones.
    static void Forget();
};

}  // namespace kivra
