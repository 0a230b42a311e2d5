/*
 * Keeps one mediation service and one pre-bid service for the whole process and copies the
 * mediation's ad record into the SDK's own type. Both accessors share State(): each fills its slot
 * when it is empty and returns a plain reference into it. Use must therefore run before an ad
 * takes such a reference, because Use and Forget drop the slot's ownership and do not update
 * references already handed out.
 */
#include "sdk/ads/ad_services.h"

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_prebid.h"
#include "platform/settings/settings.h"
#include "sdk/core/platform.h"

namespace kivra {
namespace {

struct Services {
    std::shared_ptr<platform::AdMediation> mediation;
    std::shared_ptr<platform::AdPrebid> prebid;
};

// Never released: the services outlive every ad object, which may still unsubscribe at the end of the process.
Services& State() {
    static auto* services = new Services;
    return *services;
}

// Without settings both services still get built, from default options.
platform::AdMediation::Options BuildOptions() {
    const auto* settings = Platform::Current().settings;
    return settings ? platform::AdMediation::Options::From(*settings) : platform::AdMediation::Options{};
}

}  // namespace

AdInfo FromMediation(const platform::AdInfo& info) {
    return {.AdUnitIdentifier = info.AdUnitIdentifier,
            .AdFormat = info.AdFormat,
            .NetworkName = info.NetworkName,
            .NetworkPlacement = info.NetworkPlacement,
            .Placement = info.Placement,
            .CreativeIdentifier = info.CreativeIdentifier,
            .Revenue = info.Revenue};
}

platform::AdMediation& AdServices::Mediation() {
    auto& slot = State().mediation;
    if (!slot) slot = std::make_shared<platform::AdMediation>(BuildOptions());
    return *slot;
}

platform::AdPrebid& AdServices::Prebid() {
    auto& slot = State().prebid;
    if (!slot) slot = std::make_shared<platform::AdPrebid>(BuildOptions().fill);
    return *slot;
}

// A null argument leaves that slot empty, so the next access builds the usual service there.
void AdServices::Use(std::shared_ptr<platform::AdMediation> mediation, std::shared_ptr<platform::AdPrebid> prebid) {
    State().mediation = std::move(mediation);
    State().prebid = std::move(prebid);
}

void AdServices::Forget() {
    State() = Services{};
}

}  // namespace kivra
