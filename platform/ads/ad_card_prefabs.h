#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_cards.h"

namespace platform {

// Canvases of the ad cards, over every screen of the game.
inline constexpr int kBannerCanvasOrder = 900;
inline constexpr int kFullScreenCanvasOrder = 1000;

// Each builds a card on a canvas of its own that survives changes of scene.
FullScreenAdCard& BuildInterstitialCard(const HouseAd& ad, double closeAfter);
FullScreenAdCard& BuildRewardedCard(const HouseAd& ad, double countdown);
// One line a unit, then the service's switches.
FullScreenAdCard& BuildDebuggerCard(const std::vector<std::string>& lines);
BannerAdCard& BuildBannerCard(const HouseAd& ad);

}  // namespace platform
