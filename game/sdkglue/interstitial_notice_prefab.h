#pragma once

#include "engine/core/object.h"

namespace tincture {

class InterstitialNotifyIndicator;

// The pre-ad notice under the parent: a card over a dimmer with a ring that fills while the notice is up. It starts
// hidden.
engine::Ref<InterstitialNotifyIndicator> BuildInterstitialNotice(engine::Object& parent);

// Its canvas: over the game's screens, under the ad cards.
inline constexpr int kInterstitialNoticeOrder = 800;

}  // namespace tincture
