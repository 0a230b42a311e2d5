#pragma once

#include <memory>

#include "game/framework/scene_singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace tincture {

// The five one-shot sounds of the level, each with a small random change of pitch.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    std::shared_ptr<engine::AudioSource> Fill;
    std::shared_ptr<engine::AudioSource> Refill;
    std::shared_ptr<engine::AudioSource> SlimeDrop;
    std::shared_ptr<engine::AudioSource> Click;
    std::shared_ptr<engine::AudioSource> StickOut;
    std::shared_ptr<engine::AudioClip> LongFillClip;

    void Start() override;

    void OnFill();
    void OnReFill();
    void OnSlimeDrop();
    void OnClick();
    void OnStickOut();
    // Ends the fill sound, which loops while a tool injects, without the stick-out sound.
    void StopFill();

    static constexpr float kPitchMin = 0.95f;
    static constexpr float kPitchMax = 1.05f;

private:
    // Silenced by the minimal-audio mode too.
    bool IsMinorSilenced() const;
    void PlayOnce(engine::AudioSource* source);
};

}  // namespace tincture
