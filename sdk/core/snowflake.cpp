#include "sdk/core/snowflake.h"

#include <algorithm>
#include <chrono>

namespace kivra {
namespace {

constexpr std::int64_t kSequenceMask = (std::int64_t{1} << SnowflakeGenerator::kSequenceBits) - 1;
constexpr std::int64_t kGeneratorMask = (std::int64_t{1} << SnowflakeGenerator::kGeneratorBits) - 1;

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() -
           SnowflakeGenerator::kEpochMilliseconds;
}

}  // namespace

SnowflakeGenerator::SnowflakeGenerator(int generatorId) : _generatorId(generatorId & kGeneratorMask) {}

std::int64_t SnowflakeGenerator::Next() {
    std::lock_guard lock(_mutex);
    // A clock that steps back is held at the last millisecond used, so ids keep growing.
    auto now = std::max(NowMilliseconds(), _lastMilliseconds);
    if (now == _lastMilliseconds) {
        _sequence = (_sequence + 1) & kSequenceMask;
        // The millisecond is used up: borrow the next one rather than wait for the clock.
        if (_sequence == 0) ++now;
    } else {
        _sequence = 0;
    }
    _lastMilliseconds = now;
    return (now << (kGeneratorBits + kSequenceBits)) | (_generatorId << kSequenceBits) | _sequence;
}

}  // namespace kivra
