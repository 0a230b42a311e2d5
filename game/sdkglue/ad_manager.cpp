/*
 * Offers interstitials at four moments of play, each with its own minimum wait. OnLevelStart loads
 * the waits for the player's progress, Update runs the clocks and ends the grace time, and the
 * trigger methods all go through Offer. An accepted offer holds IsQueued until OnInterstitialDone
 * restarts the wait.
 */
#include "game/sdkglue/ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/input_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_front_end.h"

namespace tincture {

void AdManager::OnLevelStart() {
    const auto& config = GameConfig::Instance().Model;
    const int level = PlayerData::Instance().Model.CurrentLevel;
    IsFirstLevel = level == 1;
    if (level < config.OnboardedInterProgress) {
        SessionNoInterTimer = config.SessionNoInterTimer;
        StopDyeTimer = config.InterStopDyeTimer;
        PickColorTimer = config.InterPickColorTimer;
        NextButtonTimer = config.InterNextButtonTimer;
        LevelEndTimer = config.InterLevelEndTimer;
    } else {
        SessionNoInterTimer = config.OnboardedSessionNoInterTimer;
        StopDyeTimer = config.OnboardedInterStopDyeTimer;
        PickColorTimer = config.OnboardedInterPickColorTimer;
        NextButtonTimer = config.OnboardedInterNextButtonTimer;
        LevelEndTimer = config.OnboardedInterLevelEndTimer;
    }
}

void AdManager::Update() {
    const float dt = engine::Time::Delta();
    // The first level has a grace time of its own. Both branches share one clock that is not reset
    // here, and once IsActive is set nothing in this class clears it.
    if (IsFirstLevel) {
        _noInterTimer += dt;
        if (_noInterTimer > GameConfig::Instance().Model.FirstLevelNoInterTimer) {
            IsFirstLevel = false;
            IsActive = true;
        }
    } else if (!IsActive) {
        _noInterTimer += dt;
        if (_noInterTimer > SessionNoInterTimer) IsActive = true;
    }
    _timer += dt;
}

void AdManager::OnStopDye() {
    Offer(StopDyeTimer, "stop_dye");
}

void AdManager::OnPickColor() {
    Offer(PickColorTimer, "color_pick");
}

void AdManager::OnNextPiece() {
    Offer(NextButtonTimer, "next_piece");
}

void AdManager::OnLevelEnd() {
    Offer(LevelEndTimer, "level_end");
}

void AdManager::Offer(float threshold, std::string_view placement) {
    if (IsQueued || _timer < threshold) return;
    if (!IsActive || !AdFrontEnd::IsInterstitialAvailable()) return;
    // Set before the show, because the completion may run inside that call; set afterwards, the
    // flag would stay true and block every later offer.
    IsQueued = true;
    HapticManager::Stop();
    // The scene may be gone when the ad closes; the reference then yields null and the completion
    // does nothing.
    engine::Ref<AdManager> self(this);
    AdFrontEnd::ShowInterstitial(
        [self] {
            if (auto* manager = self.TryGet()) manager->OnInterstitialDone();
        },
        std::string(placement));
}

void AdManager::OnInterstitialDone() {
    // A tool held down when the ad came stops as if the finger had been lifted.
    if (auto* input = InputManager::Instance()) input->OnInputUp({0, 0});
    // Cleared after the input call, so an offer raised from it is still refused, and the time the
    // ad took does not count towards the next wait.
    _timer = 0;
    IsQueued = false;
}

}  // namespace tincture
