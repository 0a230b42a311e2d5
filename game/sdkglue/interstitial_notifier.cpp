#include "game/sdkglue/interstitial_notifier.h"

#include "game/data/game_config.h"

namespace tincture {

void InterstitialNotifier::Start() {
    FetchParameters();
}

void InterstitialNotifier::FetchParameters() {
    const auto& config = GameConfig::Instance().Model;
    _parameters = {config.AndroidInterstitialNotifyShow, config.InterstitialNotifyShowTime};
}

// The notice itself comes with the ad front end; until then the ad starts at once.
void InterstitialNotifier::TryActivateThenInvoke(std::function<void()> callback) {
    FetchParameters();
    _callback = std::move(callback);
    if (auto run = std::move(_callback)) run();
}

}  // namespace tincture
