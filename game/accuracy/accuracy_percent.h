#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tincture {

// Where the compare pass puts a pixel. Its red channel carries the verdict scaled to 0-255: at or above
// kCompletedRed the dye matches the target there, at or below kNotCompletedRed it does not, and what lies
// between (pixels outside the piece's mask) counts nowhere.
enum class PixelVerdict { Completed = 0, NotCompleted = 1, Ignored = 2 };

inline constexpr int kCompletedRed = 129;
inline constexpr int kNotCompletedRed = 20;
// The value the compare pass writes where a pixel must count nowhere (outside the mask).
inline constexpr float kIgnoredRed = 0.30f;

PixelVerdict VerdictOfRed(std::uint8_t red);

// Counts read-back pixels of four bytes each, A, R, G, B, by the red byte (byte 1): one counter per verdict,
// in the order of PixelVerdict.
using PixelCounts = std::array<int, 3>;
PixelCounts CountComparedPixels(std::span<const std::uint8_t> argb);

// The score of a level from its pixel counts: the completed share plus five points, at most 100, rounded
// half to even. With nothing counted at all the share is 0, so the score is 5.
float AccuracyPercent(int completed, int notCompleted);

}  // namespace tincture
