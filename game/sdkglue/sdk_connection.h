#pragma once

namespace tincture {

// Connects the game and the SDK, once, before the first scene (the app has handed the SDK its platform and made its
// prepared objects): the SDK's start from the loader scene (the facade's start and the wait for consent), the banner
// at every start of the ads, the ad front end behind the game's interstitial and rewarded hooks, and the pre-ad
// notice and selected level that the SDK reads of the game.
void ConnectSdk();

// The part of it that puts the ad front end behind the game's hooks and the scene's notice before its ads.
void ConnectAdHooks();

}  // namespace tincture
