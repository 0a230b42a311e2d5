#pragma once

namespace tincture {

// How the pre-ad notice's indicator moves.
struct NotyfierViewParametres {
    float fillTimeMultiplier = 1;
    float scalingAnimationTime = 0.25f;
};

// The pre-ad notice's settings asset. Its three values are the defaults registered for the notice's
// remote keys.
struct InterstitialNotifySettings {
    bool AndroidInterstitialNotifyShow = false;
    bool IOSInterstitialNotifyShow = false;
    float InterstitialNotifyShowTime = 0;  // seconds
    NotyfierViewParametres viewParametres;
};

}  // namespace tincture
