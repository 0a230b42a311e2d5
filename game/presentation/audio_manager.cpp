/*
 * Plays the level's sounds on request: each handler checks the player's audio switch, two of them
 * the minimal-audio mode as well, then hands its source to one shared restart routine. Start
 * prepares the fill source as a loop, so it has to run before the first fill.
 */
#include "game/presentation/audio_manager.h"

#include "engine/audio/audio.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/random.h"

namespace tincture {

void AudioManager::Start() {
    // Any nonzero mode leaves the fill source with the clip and loop setting it already had.
    if (GameConfig::Instance().Model.MinimalAudioMode != 0 || !Fill || !LongFillClip) return;
    // The long fill flows for as long as the injection lasts.
    Fill->SetClip(LongFillClip);
    Fill->SetLoop(true);
}

bool AudioManager::IsMinorSilenced() const {
    return GameConfig::Instance().Model.MinimalAudioMode == 1;
}

void AudioManager::PlayOnce(engine::AudioSource* source) {
    if (!source) return;
    source->SetPitch(Random::Range(kPitchMin, kPitchMax));
    source->Stop();
    source->Play();
}

void AudioManager::OnFill() {
    if (PlayerData::Instance().Model.AudioDisabled) return;
    PlayOnce(Fill.get());
}

void AudioManager::OnReFill() {
    if (PlayerData::Instance().Model.AudioDisabled) return;
    PlayOnce(Refill.get());
}

void AudioManager::OnSlimeDrop() {
    if (PlayerData::Instance().Model.AudioDisabled) return;
    PlayOnce(SlimeDrop.get());
}

void AudioManager::OnClick() {
    if (IsMinorSilenced() || PlayerData::Instance().Model.AudioDisabled) return;
    PlayOnce(Click.get());
}

void AudioManager::OnStickOut() {
    if (IsMinorSilenced() || PlayerData::Instance().Model.AudioDisabled) return;
    // A looping fill does not end by itself and would run on under the stick-out sound.
    StopFill();
    PlayOnce(StickOut.get());
}

void AudioManager::StopFill() {
    if (Fill) Fill->Stop();
}

}  // namespace tincture
