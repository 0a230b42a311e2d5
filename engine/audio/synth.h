#pragma once

#include "engine/audio/samples.h"

namespace engine::synth {

// Our own small sounds, rendered at start instead of shipped as files: soft, short, and faded in and out
// so that none of them clicks. Mono, 44.1 kHz.
constexpr int kRate = 44100;

// A round FM pluck that settles into a pure tone (0.35 s): a choice made.
Samples SoftPluck();
// A soft, low plop with a falling pitch (0.3 s): something coming to rest.
Samples Plop();
// One bubble rising and a smaller one after it (0.16 s): liquid starting to flow.
Samples BubblePop();
// A short wooden tick (0.09 s): a button.
Samples Tick();
// Filtered water noise with bubbles, 2 s that loop without a seam: liquid flowing.
Samples BubblingLoop();

}  // namespace engine::synth
