#pragma once

#include <string_view>

#include "game/framework/scene_singleton.h"

namespace tincture {

// Decides when the game offers an interstitial: a grace time at the start of the scene and a minimum time
// since the last one per trigger.
class AdManager : public SceneSingleton<AdManager> {
public:
    // Time since the last interstitial flow ended; screens set it to 0 after a rewarded ad paid out.
    float _timer = 0;
    float _noInterTimer = 0;
    bool IsQueued = false;
    bool IsFirstLevel = false;
    bool IsActive = false;

    void Update() override;

    void OnLevelStart();
    void OnStopDye();
    void OnPickColor();
    void OnNextPiece();
    void OnLevelEnd();

private:
    void Offer(float threshold, std::string_view placement);
    void OnInterstitialDone();

    float SessionNoInterTimer = 0;
    float StopDyeTimer = 0;
    float PickColorTimer = 0;
    float NextButtonTimer = 0;
    float LevelEndTimer = 0;
};

}  // namespace tincture
