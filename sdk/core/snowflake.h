#pragma once

#include <cstdint>
#include <mutex>

#include "sdk/core/auto_singleton.h"

namespace kivra {

// Time-ordered 64-bit ids: 41 bits of milliseconds since 2020-01-01 UTC, 10 bits of generator id and
// 12 bits of sequence within the millisecond. Ids grow with time and never repeat within the process,
// even when the system clock steps back. Safe from any thread.
class SnowflakeGenerator {
public:
    explicit SnowflakeGenerator(int generatorId);
    std::int64_t Next();

    static constexpr int kGeneratorBits = 10;
    static constexpr int kSequenceBits = 12;
    static constexpr std::int64_t kEpochMilliseconds = 1577836800000;  // 2020-01-01T00:00:00Z

private:
    std::mutex _mutex;
    std::int64_t _generatorId;
    std::int64_t _lastMilliseconds = -1;
    std::int64_t _sequence = 0;
};

// The SDK's id source (session ids).
class Snowflake final : public AutoSingleton<Snowflake> {
public:
    std::int64_t Generate() { return _generator.Next(); }

private:
    friend class AutoSingleton<Snowflake>;
    Snowflake() : _generator(0) {}
    SnowflakeGenerator _generator;
};

}  // namespace kivra
