#include "tools/template/game_settings.h"

#include <algorithm>

namespace tincture::Data {
namespace {

constexpr int kFirstLevel = 0, kLastLevel = 100;
// The order opens with a hand-picked run and closes with the last levels in order.
constexpr int kOpening[] = {0, 10, 1, 2, 22, 53, 4, 65, 16, 5, 24, 56, 70, 32, 15};
constexpr int kClosingFrom = 70;
// Where the middle's one repeat goes: the last level before the closing run is met a second time.
constexpr int kRepeatedLevel = 69;
constexpr int kSpecialLevelBase = 1000, kSpecialLevelCount = 10;

}  // namespace

std::vector<int> GameSettings::TemplateLevelOrder() {
    std::vector<int> order(std::begin(kOpening), std::end(kOpening));
    // The middle: every level below the closing run that the opening has not had, in order.
    for (int level = kFirstLevel; level < kClosingFrom; ++level)
        if (std::find(std::begin(kOpening), std::end(kOpening), level) == std::end(kOpening)) order.push_back(level);
    order.push_back(kRepeatedLevel);
    for (int level = kClosingFrom; level <= kLastLevel; ++level) order.push_back(level);
    return order;
}

const std::vector<int> GameSettings::LevelOrder = TemplateLevelOrder();
const std::vector<int> GameSettings::LevelOrder_Level9_Above20 = TemplateLevelOrder();
const std::vector<int> GameSettings::LevelOrder_Level17_Above30 = TemplateLevelOrder();
const std::vector<int> GameSettings::LevelOrder_Level27_Above21 = TemplateLevelOrder();
const std::vector<int> GameSettings::SpecialLevels = [] {
    std::vector<int> levels;
    for (int i = 1; i <= kSpecialLevelCount; ++i) levels.push_back(kSpecialLevelBase + i);
    return levels;
}();

}  // namespace tincture::Data
