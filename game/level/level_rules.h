#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace tincture {

// The level id of a 1-based level number: the configured order, repeated. An empty order plays the fallback
// level and a number below 1 the first, each with an error line.
int LevelIdFor(const std::vector<int>& order, int levelNumber);

// The fan order of the epic-fill syringes: 360 plus the signed angle, seen from above, from straight toward
// the player (0, -1) to the syringe's place; positive to the right. The origin counts as straight ahead.
float EpicFanKey(glm::vec3 position);

// How many full syringes of dye cover a piece: one injection spreads over about a tenth of the piece's texture
// square, and each separate part of the piece takes an injection of its own. At least one.
float SyringesToCover(float squareShare, int parts);

inline constexpr int kFallbackLevelId = 22;

}  // namespace tincture
