/*
 * Checks the WAV reader against files made by the writer. A valid file is encoded in memory, then
 * altered at fixed byte offsets, and ParseWav must either return the same samples or throw an
 * AudioError whose message names the problem.
 */
#include "engine/audio/samples.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(const Samples& samples) {
    return EncodeWav(samples);
}

// Changes the little-endian field at offset.
void Poke16(std::vector<std::uint8_t>& bytes, size_t offset, std::uint16_t value) {
    // Low byte first: the value 3 is stored as 3, 0. Both bytes must already exist in the file.
    bytes[offset] = std::uint8_t(value);
    bytes[offset + 1] = std::uint8_t(value >> 8);
}

TEST(Wav, ReadsWhatItWritesAndSkipsOtherChunks) {
    Samples stereo{.rate = 22050, .channels = 2, .data = {0, -1, 32767, -32768, 1000, -1000}};
    auto bytes = Bytes(stereo);
    // A chunk of odd length between the format and the samples, padded as the format wants.
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is 12 bytes of RIFF header, 8 of chunk header and 16 of format. The chunk states
    // length 3 but takes 4 bytes, so a reader that forgets the padding looks for the next chunk
    // one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    auto read = ParseWav(bytes);
    EXPECT_EQ(read.rate, 22050);
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.data, stereo.data);
    // Six values in two channels make three frames.
    EXPECT_EQ(read.Frames(), 3);
    EXPECT_DOUBLE_EQ(read.Seconds(), 3.0 / 22050);
}

TEST(Wav, RefusesWhatItCannotPlay) {
    Samples mono{.rate = 44100, .channels = 1, .data = {1, 2, 3, 4}};
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* says;
    };
    // Offsets 20, 22 and 34 hold the format code, channel count and bits per sample. Cutting at 36
    // drops the data chunk, and writing "data" at 12 renames the format chunk.
    const Case cases[] = {
        {"text",
         [](auto& b) {
             b.assign({'h', 'e', 'l', 'l', 'o'});
         },
         "not a WAV file"},
        {"8-bit", [](auto& b) { Poke16(b, 34, 8); }, "not 16-bit PCM"},
        {"float", [](auto& b) { Poke16(b, 20, 3); }, "not 16-bit PCM"},
        {"three channels", [](auto& b) { Poke16(b, 22, 3); }, "3 channels"},
        {"no samples", [](auto& b) { b.resize(36); }, "no samples"},
        {"samples first", [](auto& b) { std::memcpy(b.data() + 12, "data", 4); }, "before their format"},
    };
    for (auto& c : cases) {
        // A fresh file for each case, so damage does not add up.
        auto bytes = Bytes(mono);
        c.spoil(bytes);
        try {
            ParseWav(bytes);
            ADD_FAILURE() << c.name << " was read";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
    EXPECT_THROW(LoadWav("/no/such/sound.wav"), AudioError);
}

}  // namespace
}  // namespace engine
