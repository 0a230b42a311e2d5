#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// 16-bit PCM samples, interleaved when there are two channels.
struct Samples {
    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> data;

    int Frames() const { return channels > 0 ? int(data.size()) / channels : 0; }
    double Seconds() const { return rate > 0 ? double(Frames()) / rate : 0; }
};

}  // namespace engine
