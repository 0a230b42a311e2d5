#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

// A sound that cannot be read; its message names the file and what is wrong with it.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 16-bit PCM samples, interleaved when there are two channels.
struct Samples {
    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> data;

    int Frames() const { return channels > 0 ? int(data.size()) / channels : 0; }
    double Seconds() const { return rate > 0 ? double(Frames()) / rate : 0; }
};

// The samples of a 16-bit PCM WAV file of one or two channels. Throws AudioError for anything else.
Samples ParseWav(std::span<const std::uint8_t> bytes);
Samples LoadWav(const std::filesystem::path& file);
std::vector<std::uint8_t> EncodeWav(const Samples& samples);

}  // namespace engine
