/*
 * Draws uniform eight-digit numbers from a generator that a thread seeds once, on its first call,
 * so threads share no state.
 */
#include "sdk/core/random_utils.h"

#include <random>

namespace kivra {
namespace {

constexpr int kSmallest = 10000000;
constexpr int kLargest = 99999999;

}  // namespace

int RandomUtils::GetRandomNumber() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(kSmallest, kLargest)(generator);
}

}  // namespace kivra
