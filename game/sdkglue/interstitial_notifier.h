#pragma once

#include <functional>

#include "game/framework/scene_singleton.h"

namespace tincture {

struct NotifierParametres {
    bool windowShow = false;
    float windowShowTime = 0;
};

// Shows a short notice before an interstitial when the configuration switches it on, then runs the step
// that starts the ad.
class InterstitialNotifier : public SceneSingleton<InterstitialNotifier> {
public:
    void Start() override;

    void TryActivateThenInvoke(std::function<void()> callback);

private:
    void FetchParameters();

    NotifierParametres _parameters;
    std::function<void()> _callback;
};

}  // namespace tincture
