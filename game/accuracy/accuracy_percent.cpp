/*
 * Turns read-back pixels into a score: the red byte of a pixel picks one of three verdicts, the
 * verdicts are tallied, and two of the tallies become a rounded percentage.
 */
#include "game/accuracy/accuracy_percent.h"

#include <algorithm>
#include <cmath>

namespace tincture {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kRedByte = 1;  // of A, R, G, B
constexpr float kLift = 0.05f;

}  // namespace

PixelVerdict VerdictOfRed(std::uint8_t red) {
    if (red >= kCompletedRed) return PixelVerdict::Completed;
    if (red <= kNotCompletedRed) return PixelVerdict::NotCompleted;
    return PixelVerdict::Ignored;
}

PixelCounts CountComparedPixels(std::span<const std::uint8_t> argb) {
    PixelCounts counts{};
    for (std::size_t i = kRedByte; i < argb.size(); i += kBytesPerPixel)
        ++counts[static_cast<int>(VerdictOfRed(argb[i]))];
    return counts;
}

float AccuracyPercent(int completed, int notCompleted) {
    const int counted = completed + notCompleted;
    float share = counted > 0 ? static_cast<float>(completed) / static_cast<float>(counted) : 0.0f;
    // With 90 pixels completed and 10 not, 0.90 becomes 0.95 and the score 95; with 98 and 2 the
    // sum passes 1, so the cap gives 100.
    share = std::min(share + kLift, 1.0f);
    // The rounding mode in force is to nearest, halves to even.
    return std::nearbyint(share * 100.0f);
}

}  // namespace tincture
