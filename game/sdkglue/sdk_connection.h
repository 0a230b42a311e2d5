#pragma once

namespace platform {
class RemoteConfig;
class Settings;
}  // namespace platform

namespace tincture {

// Connects the game and the SDK, once, before the first scene: the SDK's start from the loader scene (its prepared
// objects, the facade's start and the wait for consent), the banner at every start of the ads, the ad front end behind
// the game's interstitial and rewarded hooks, and the pre-ad notice and selected level that the SDK reads of the
// game. Both objects must outlive the run.
void ConnectSdk(const platform::Settings& settings, platform::RemoteConfig* remoteConfig);

// The part of it that puts the ad front end behind the game's hooks and the scene's notice before its ads.
void ConnectAdHooks();

}  // namespace tincture
