/*
 * Checks the generated sounds by measuring their samples, with no audio device involved. The
 * one-shot sounds are held to a length, a peak range, silent ends and a limit on steps between
 * samples. The loop is held to a smooth join between its end and its start, and to a steady level
 * throughout.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

float At(const Samples& s, size_t i) {
    // Maps 16-bit values to -1 up to just under 1: -32768 gives exactly -1.
    return s.data[i] / 32768.f;
}

// The largest step between neighbouring samples: a click is a step far above the sound's own.
float LargestStep(const Samples& s) {
    // Starts from the second sample, so a sound of one sample or none gives 0.
    float step = 0;
    for (size_t i = 1; i < s.data.size(); ++i) step = std::max(step, std::abs(At(s, i) - At(s, i - 1)));
    return step;
}

TEST(Synth, SoundsAreShortSoftAndStartAndEndInSilence) {
    struct Case {
        const char* name;
        Samples (*make)();
        double seconds;
    };
    const Case cases[] = {{"pluck", synth::SoftPluck, 0.35},
                          {"plop", synth::Plop, 0.3},
                          {"bubble", synth::BubblePop, 0.16},
                          {"tick", synth::Tick, 0.09}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Samples s = c.make();
        EXPECT_EQ(s.rate, synth::kRate);
        EXPECT_EQ(s.channels, 1);
        EXPECT_NEAR(s.Seconds(), c.seconds, 0.001);
        float peak = 0;
        for (size_t i = 0; i < s.data.size(); ++i) peak = std::max(peak, std::abs(At(s, i)));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.6f);
        // A thousandth of full scale is about 32 steps of a 16-bit sample, so a sound need not
        // start at exactly zero.
        EXPECT_LT(std::abs(At(s, 0)), 0.001f);
        EXPECT_LT(std::abs(At(s, s.data.size() - 1)), 0.001f);
        EXPECT_LT(LargestStep(s), 0.3f);
    }
}

TEST(Synth, FillLoopHasNoSeam) {
    Samples s = synth::BubblingLoop();
    EXPECT_NEAR(s.Seconds(), 2, 0.001);
    // When the loop repeats, the last sample is followed by the first, so this is the step heard
    // at the join.
    float seam = std::abs(At(s, 0) - At(s, s.data.size() - 1));
    EXPECT_LE(seam, LargestStep(s));
    EXPECT_LT(seam, 0.05f);
    // The bed never drops out: every tenth of a second has some sound.
    size_t window = synth::kRate / 10;
    // Only whole windows are measured; a two-second loop gives about 20.
    for (size_t start = 0; start + window <= s.data.size(); start += window) {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i) energy += At(s, i) * At(s, i);
        // The root mean square of the window; 0.005 is about 164 in 16-bit units.
        EXPECT_GT(std::sqrt(energy / window), 0.005) << "at " << double(start) / synth::kRate << " s";
    }
}

}  // namespace
}  // namespace engine
