/*
 * Stateless rules for picking a level, ordering syringes and estimating dye; unusable level input
 * is logged and replaced instead of failing.
 */
#include "game/level/level_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/log.h"

namespace tincture {

int LevelIdFor(const std::vector<int>& order, int levelNumber) {
    if (order.empty()) {
        engine::LogError("LevelManager: the level order is empty; playing level {}", kFallbackLevelId);
        return kFallbackLevelId;
    }
    if (levelNumber < 1) {
        engine::LogError("LevelManager: level number {} is below 1; playing the first", levelNumber);
        levelNumber = 1;
    }
    // With three entries, level 5 gives index 4 % 3 = 1, the second entry.
    return order[static_cast<std::size_t>(levelNumber - 1) % order.size()];
}

float EpicFanKey(glm::vec3 position) {
    constexpr float kFullTurn = 360;
    glm::vec2 direction(position.x, position.z);
    if (glm::length(direction) < 1e-6f) return kFullTurn;
    direction = glm::normalize(direction);
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(glm::vec2(0, -1), direction), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    // (1, 0, 0) gives 450 and (-1, 0, 0) gives 270; directly behind counts as right, 540.
    return kFullTurn + (position.x >= 0 ? degrees : -degrees);
}

float SyringesToCover(float squareShare, int parts) {
    // Measured on the six finished levels, holding each injection at the piece's barest spot.
    constexpr float kSquareSharePerSyringe = 0.09f;
    // A share of 0.45 in two parts gives about 5; 0.09 in three parts gives 3.
    return std::max({1.0f, static_cast<float>(parts), std::max(squareShare, 0.0f) / kSquareSharePerSyringe});
}

}  // namespace tincture
