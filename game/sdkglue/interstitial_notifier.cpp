/*
 * A request either runs its callback at once or joins a queue that a routine empties after showing
 * the indicator for a while. The queue doubles as the running flag: while it holds an entry, a
 * notice is up and no second routine starts. The indicator animates itself frame by frame, and the
 * routine only waits for as long as the pop and the show time take together.
 */
#include "game/sdkglue/interstitial_notifier.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/data/game_config.h"
#include "game/sdkglue/interstitial_notice_prefab.h"

namespace tincture {
namespace {

// A fill speed for a notice of no time: full at once.
constexpr float kInstantFill = 1e6f;

}  // namespace

void InterstitialNotifyIndicator::Init(float fillTime, const NotyfierViewParametres& viewParametres) {
    _parametres = viewParametres;
    const float time = fillTime * _parametres.fillTimeMultiplier;
    // A fill time of 3 with a multiplier of 0.5 gives 1.5 seconds and a speed of about 0.67 a
    // second, so the ring is full halfway through the show time. Zero or negative times would
    // break the division and take the instant speed.
    _fillSpeed = time > 0 ? 1 / time : kInstantFill;
    Deactivate();
}

void InterstitialNotifyIndicator::Activate() {
    _fillLerp = 0;
    if (auto* fill = fillImage.TryGet()) fill->SetFillAmount(0);
    _ready = false;
    GetObject().SetActive(true);
    engine::Object& popping = card ? *card : GetObject();
    popping.GetTransform().SetLocalScale(glm::vec3(0));
    // An earlier pop must stop first, or two tweens would scale the same object. The fill waits
    // for _ready, which is set when the new pop ends.
    _pop.Kill();
    _pop = engine::Scale(popping, 1.0f, _parametres.scalingAnimationTime).Then([this] { _ready = true; });
}

void InterstitialNotifyIndicator::LateUpdate() {
    if (!_ready || _fillLerp >= 1) return;
    _fillLerp = std::min(_fillLerp + _fillSpeed * engine::Time::Delta(), 1.0f);
    if (auto* fill = fillImage.TryGet()) fill->SetFillAmount(_fillLerp);
}

void InterstitialNotifyIndicator::Deactivate() {
    _pop.Kill();
    GetObject().SetActive(false);
}

void InterstitialNotifier::Awake() {
    if (!indicator) indicator = BuildInterstitialNotice(GetObject());
}

void InterstitialNotifier::Start() {
    FetchParameters();
    if (auto* shown = indicator.TryGet()) shown->Init(_parameters.windowShowTime, settings.viewParametres);
}

void InterstitialNotifier::FetchParameters() {
    const auto& config = GameConfig::Instance().Model;
    _parameters = {config.AndroidInterstitialNotifyShow, config.InterstitialNotifyShowTime};
}

void InterstitialNotifier::TryActivateThenInvoke(std::function<void()> callback) {
    FetchParameters();
    // The configuration was read again just above, so a change since Start counts for this
    // request.
    if (!_parameters.windowShow || _parameters.windowShowTime <= 0 || !indicator) {
        if (callback) callback();
        return;
    }
    // Read before the push: afterwards the queue is never empty, and no notice would start.
    const bool running = IsNoticeRunning();
    _callbacks.push_back(std::move(callback));
    if (running) return;
    indicator->Init(_parameters.windowShowTime, settings.viewParametres);
    engine::StartRoutine(*this, Notice());
}

engine::Routine InterstitialNotifier::Notice() {
    if (auto* shown = indicator.TryGet()) shown->Activate();
    // With a show time of 2 and a pop of 0.3 the wait is 2.3 seconds, so the fill, which starts
    // after the pop, still gets its full 2. The indicator is looked up again afterwards, and the
    // callbacks run even if it has gone.
    co_await engine::Seconds(_parameters.windowShowTime + settings.viewParametres.scalingAnimationTime);
    if (auto* shown = indicator.TryGet()) shown->Deactivate();
    // The queue is emptied before the first callback runs. A callback that requests another notice
    // therefore starts a new one, and does not change the list under this loop.
    for (auto& callback : std::exchange(_callbacks, {}))
        if (callback) callback();
}

}  // namespace tincture
