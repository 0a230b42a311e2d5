#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "game/startup/game_scene.h"
#include "tests/engine/core/frames.h"

namespace tincture {
namespace {

using namespace std::chrono_literals;

class GameAudioTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        // The mixer's null output plays in real time without a sound card.
        setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0);
        // Only the game scene's builder touches the output, so nothing after it can make the pauser anew.
        engine::SceneManager::Register(kGameIndex, std::string(kGame), [this] { _audio = &GameAudio(); });
        engine::SceneManager::Register(kOtherIndex, std::string(kOther), [] {});
    }
    void TearDown() override {
        engine::SceneManager::Unregister(kGame);
        engine::SceneManager::Unregister(kOther);
        Frames::TearDown();
    }

    void Load(std::string_view name) {
        engine::SceneManager::LoadScene(name);
        Run();
        ASSERT_EQ(engine::SceneManager::Active().Name(), name);
    }

    // With a device, a tick played while paused must stand still, and end once resumed.
    void ExpectAPauseAndAResume() {
        engine::AudioSource tick(*_audio);
        tick.SetClip(_audio->MakeClip(engine::synth::Tick()));
        const auto tickLength = std::chrono::duration<double>(tick.Clip()->Seconds());

        engine::Engine::SetPaused(true);
        EXPECT_TRUE(_audio->Paused());
        tick.Play();
        if (!_audio->Silent()) {
            std::this_thread::sleep_for(tickLength + 200ms);
            EXPECT_TRUE(tick.IsPlaying()) << "the device mixed while the app was paused";
        }

        engine::Engine::SetPaused(false);
        EXPECT_FALSE(_audio->Paused());
        const auto end = std::chrono::steady_clock::now() + tickLength + 2s;
        while (tick.IsPlaying() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
        EXPECT_FALSE(tick.IsPlaying()) << "the device stayed paused after the app resumed";
    }

    static constexpr int kGameIndex = 901, kOtherIndex = 902;
    static constexpr std::string_view kGame = "game under test", kOther = "another scene";
    engine::Audio* _audio = nullptr;
};

TEST_F(GameAudioTest, TheOutputPausesWithTheAppInAnySceneAndAfterTheEngineRestarts) {
    for (const char* run : {"first run", "after a restart"}) {
        SCOPED_TRACE(run);
        Load(kGame);
        ASSERT_TRUE(_audio);
        // A shutdown paused the output of the run before; the fresh world plays.
        EXPECT_FALSE(_audio->Paused());
        Load(kOther);
        ExpectAPauseAndAResume();

        engine::Engine::Shutdown();
        EXPECT_TRUE(_audio->Paused());
        engine::Engine::Restart();
        _audio = nullptr;
    }
}

}  // namespace
}  // namespace tincture
