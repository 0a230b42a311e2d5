#pragma once

#include <cstdint>
#include <random>

namespace tincture {

// The game's shared random numbers, on the main thread. One seed repeats a whole run.
class Random {
public:
    static void Seed(std::uint32_t seed) { Generator().seed(seed); }
    // Between min and max, both included.
    static float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(Generator());
    }
    // From min up to max, max excluded; min when the range is empty.
    static int Range(int min, int max) {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(Generator());
    }
    // Between 0 and 1, both included.
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Generator() {
        static std::mt19937 generator{std::random_device{}()};
        return generator;
    }
};

}  // namespace tincture
