/*
 * Reads and writes 16-bit PCM WAV data in memory, byte by byte in little-endian order, so the
 * host's own byte order does not matter. ParseWav() walks the chunks and skips those it does not
 * know, LoadWav() adds the file's name to its errors, and EncodeWav() writes the plain layout that
 * ParseWav() reads.
 */
#include "engine/audio/samples.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kBits = 16;
constexpr size_t kRiffHeader = 12, kChunkHeader = 8, kFormatBytes = 16, kSubFormatOffset = 24;

std::uint32_t Read32(const std::uint8_t* p) {
    // Bytes 44 AC 00 00 give 0xAC44, or 44100. The top byte is made unsigned first, since shifting
    // it as an int could reach the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Compares exactly four bytes, so the caller has to know that four can be read.
bool Tag(const std::uint8_t* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), 4) == 0;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

Samples ParseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kRiffHeader || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        throw AudioError("not a WAV file");
    Samples samples;
    bool haveFormat = false, haveData = false;
    for (size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        size_t size = Read32(chunk + 4);
        // A chunk that claims more than the file holds is cut to what is there, so a truncated
        // recording still loads its remaining samples.
        size_t available = std::min(size, bytes.size() - at - kChunkHeader);
        const std::uint8_t* body = chunk + kChunkHeader;
        if (Tag(chunk, "fmt ")) {
            if (available < kFormatBytes) throw AudioError("its format chunk is cut short");
            std::uint16_t format = Read16(body);
            // The extensible format keeps its real format code in the first two bytes of the
            // sub-format field.
            if (format == kFormatExtensible && available >= kSubFormatOffset + 2)
                format = Read16(body + kSubFormatOffset);
            samples.channels = Read16(body + 2);
            samples.rate = int(Read32(body + 4));
            int bits = Read16(body + 14);
            if (format != kFormatPcm || bits != kBits)
                throw AudioError(fmt::format("it is not 16-bit PCM (format {}, {} bits)", format, bits));
            if (samples.channels < 1 || samples.channels > 2)
                throw AudioError(fmt::format("it has {} channels; one or two are supported", samples.channels));
            if (samples.rate <= 0) throw AudioError("its sample rate is 0");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // The channel count is needed below to cut the data to whole frames.
            if (!haveFormat) throw AudioError("its samples come before their format");
            samples.data.resize(available / 2);
            for (size_t i = 0; i < samples.data.size(); ++i) samples.data[i] = std::int16_t(Read16(body + 2 * i));
            // Drops a last incomplete frame: 7 values in stereo become 6.
            samples.data.resize(samples.data.size() / samples.channels * samples.channels);
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes. The
        // claimed size is used here, so a truncated chunk ends the loop.
        at += kChunkHeader + size + (size & 1);
    }
    if (!haveFormat || !haveData) throw AudioError("it has no samples");
    return samples;
}

Samples LoadWav(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw AudioError(fmt::format("The sound {} cannot be read", file.string()));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    try {
        return ParseWav(bytes);
    } catch (const AudioError& e) {
        throw AudioError(fmt::format("The sound {} cannot be played: {}", file.string(), e.what()));
    }
}

std::vector<std::uint8_t> EncodeWav(const Samples& samples) {
    std::uint32_t dataBytes = std::uint32_t(samples.data.size() * 2);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Counts everything after this field: 100 mono samples are 200 data bytes, so 236 is written
    // and the whole file is 244 bytes long.
    Put32(out, 4 + kChunkHeader + kFormatBytes + kChunkHeader + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFormatBytes);
    Put16(out, kFormatPcm);
    Put16(out, std::uint16_t(samples.channels));
    Put32(out, std::uint32_t(samples.rate));
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    Put32(out, std::uint32_t(samples.rate * samples.channels * 2));
    Put16(out, std::uint16_t(samples.channels * 2));
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (auto sample : samples.data) Put16(out, std::uint16_t(sample));
    return out;
}

}  // namespace engine
