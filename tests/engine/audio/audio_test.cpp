/*
 * Checks clips and sources against a mixer that needs no sound card. The tests make an Audio, turn
 * samples into clips, hand a clip to a source and then poll IsPlaying, because mixing runs in real
 * time beside the test. They cover looping and stopping, objects released after their Audio,
 * pausing, and the silent mode taken when the named device does not exist.
 */
#include "engine/audio/audio.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The mixer's null output plays in real time without a sound card. The library reads this once, at its
// first use in the process.
const bool kNullOutput = [] { return setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/0) == 0; }();

// Cuts the frame count to a whole number, so the 1e-9 checks on Seconds() hold only for lengths
// that are whole numbers of frames at the default rate.
Samples Tone(double seconds) {
    Samples s;
    for (int i = 0; i < int(seconds * s.rate); ++i) s.data.push_back(std::int16_t(8000 * std::sin(i * 0.05)));
    return s;
}

// Polls every 5 ms and returns as soon as the condition holds; false means the limit passed first.
// The steady clock keeps the limit right if the system time changes.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 2s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
        if (std::chrono::steady_clock::now() > end)
            return false;
        else
            std::this_thread::sleep_for(5ms);
    return true;
}

TEST(Audio, SourcesPlayStopAndLoop) {
    ASSERT_TRUE(kNullOutput);
    Audio audio;
    ASSERT_FALSE(audio.Silent());
    auto blip = audio.MakeClip(Tone(0.05));
    EXPECT_NEAR(blip->Seconds(), 0.05, 1e-9);
    auto longer = audio.MakeClip(Tone(1));

    AudioSource fill(audio);
    fill.SetClip(blip);
    fill.SetLoop(true);
    fill.SetPitch(0.8f);
    fill.SetVolume(0.3f);
    fill.Play();
    // At pitch 0.8 the 50 ms clip lasts 62.5 ms, so after 150 ms only a looping source is still
    // playing.
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(fill.IsPlaying());
    fill.Stop();
    EXPECT_FALSE(fill.IsPlaying());

    fill.SetLoop(false);
    fill.Play();
    EXPECT_TRUE(fill.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !fill.IsPlaying(); }));
    fill.Play();
    // Changing the clip stops a playing source: the check follows at once, well before blip could
    // have ended by itself.
    fill.SetClip(longer);
    EXPECT_FALSE(fill.IsPlaying());
}

// Clip and source are declared outside the block, so the Audio is destroyed first, with the source
// still playing.
TEST(Audio, ClipsAndSourcesMayOutliveTheAudio) {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<AudioSource> source;
    {
        Audio audio;
        clip = audio.MakeClip(synth::Tick());
        source = std::make_unique<AudioSource>(audio);
        source->SetClip(clip);
        source->Play();
    }
    EXPECT_TRUE(WaitFor([&] { return !source->IsPlaying(); }));
    source.reset();
    clip.reset();
}

// The app's pause may be heard twice (a card over a minimised app) and its resume without a pause before.
TEST(Audio, OneResumeUndoesAnyNumberOfPauses) {
    ASSERT_TRUE(kNullOutput);
    Audio audio;
    ASSERT_FALSE(audio.Silent());
    AudioSource tick(audio);
    tick.SetClip(audio.MakeClip(synth::Tick()));
    const auto tickLength = std::chrono::duration<double>(tick.Clip()->Seconds());

    audio.Resume();
    EXPECT_FALSE(audio.Paused());
    audio.Pause();
    audio.Pause();
    EXPECT_TRUE(audio.Paused());
    tick.Play();
    // Longer than the whole tick, so a device that went on mixing would have finished it.
    std::this_thread::sleep_for(tickLength + 200ms);
    EXPECT_TRUE(tick.IsPlaying()) << "a paused device mixed";

    audio.Resume();
    EXPECT_FALSE(audio.Paused());
    EXPECT_TRUE(WaitFor([&] { return !tick.IsPlaying(); })) << "one resume left the device paused";
}

TEST(Audio, WithoutADeviceEverythingPlaysSilently) {
    std::vector<std::pair<LogType, std::string>> lines;
    int listener = AddLogListener([&](LogType type, std::string_view text) { lines.emplace_back(type, text); });
    {
        Audio audio("No Such Device");
        EXPECT_TRUE(audio.Silent());
        auto clip = audio.MakeClip(Tone(0.25));
        EXPECT_NEAR(clip->Seconds(), 0.25, 1e-9);
        AudioSource source(audio);
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetPitch(100);
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(source.Loop());
        EXPECT_GT(source.Pitch(), 1);
        audio.Pause();
        EXPECT_TRUE(audio.Paused());
        audio.Resume();
        EXPECT_FALSE(audio.Paused());
    }
    RemoveLogListener(listener);
    // Asserted rather than expected, since the lines below index the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogType::Info);
    EXPECT_EQ(lines[0].second, "No sound device named No Such Device: playing silently");
}

}  // namespace
}  // namespace engine
