#pragma once

namespace tincture {

// Connects the game to the SDK that the app has made, once, before the first scene: the SDK's start from the loader
// scene (the facade's start and the wait for consent), the banner at every start of the ads, the ad front end behind
// the game's interstitial and rewarded hooks, and the pre-ad notice and selected level that the SDK reads of the game.
void ConnectSdk();

// The part of it that puts the ad front end behind the game's hooks and the scene's notice before its ads.
void ConnectAdHooks();

}  // namespace tincture
