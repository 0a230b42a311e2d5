#include "game/presentation/audio_manager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "tests/engine/core/frames.h"

namespace tincture {
namespace {

using namespace std::chrono_literals;

class AudioManagerTest : public engine::testing::Frames {};

// A sound stands still while the app is away, and ends once it is back.
TEST_F(AudioManagerTest, PauseHoldsTheSoundsUntilResume) {
    // The mixer's null output plays in real time without a sound card.
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
    engine::Audio audio;
    if (audio.Silent()) GTEST_SKIP() << "the sound library was opened before, without its null output";
    auto& sounds = engine::Object::Create("AudioManager").AddComponent<AudioManager>();
    sounds.Output = &audio;
    sounds.Click = std::make_shared<engine::AudioSource>(audio);
    sounds.Click->SetClip(audio.MakeClip(engine::synth::Tick()));
    const auto tickLength = std::chrono::duration<double>(sounds.Click->Clip()->Seconds());

    engine::Engine::SetPaused(true);
    sounds.Click->Play();
    std::this_thread::sleep_for(tickLength + 200ms);
    EXPECT_TRUE(sounds.Click->IsPlaying());

    engine::Engine::SetPaused(false);
    const auto end = std::chrono::steady_clock::now() + tickLength + 2s;
    while (sounds.Click->IsPlaying() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(sounds.Click->IsPlaying());
}

}  // namespace
}  // namespace tincture
