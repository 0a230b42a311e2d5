#pragma once

#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "game/data/interstitial_notify_settings.h"
#include "game/framework/scene_singleton.h"

namespace engine::ui {
class Image;
}

namespace tincture {

struct NotifierParametres {
    bool windowShow = false;
    float windowShowTime = 0;
};

// The pre-ad notice's indicator: it pops in, then fills from empty to full in the show time (times the view's
// multiplier) while the notice is up.
class InterstitialNotifyIndicator : public engine::Component {
public:
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::Image> icon;
    // What pops in; the indicator's own object when none is set.
    engine::Ref<engine::Object> card;

    void Init(float fillTime, const NotyfierViewParametres& viewParametres);
    void Activate();
    void Deactivate();
    void LateUpdate() override;

    float FillLerp() const { return _fillLerp; }
    bool Ready() const { return _ready; }
    bool IsShowing() const { return GetObject().ActiveSelf(); }

private:
    NotyfierViewParametres _parametres;
    float _fillSpeed = 0;
    float _fillLerp = 0;
    bool _ready = false;
    engine::Tween _pop;
};

// Shows a short notice with a filling indicator before an interstitial when the configuration switches it on, then
// runs the step that starts the ad. With the notice off, a show time of 0 or no indicator, that step runs at once.
class InterstitialNotifier : public SceneSingleton<InterstitialNotifier> {
public:
    engine::Ref<InterstitialNotifyIndicator> indicator;
    InterstitialNotifySettings settings;

    void Awake() override;
    void Start() override;

    void TryActivateThenInvoke(std::function<void()> callback);
    const NotifierParametres& Parameters() const { return _parameters; }
    bool IsNoticeRunning() const { return !_callbacks.empty(); }

private:
    void FetchParameters();
    engine::Routine Notice();

    NotifierParametres _parameters;
    // What runs after the notice; a second request during one notice runs with the first.
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace tincture
