#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "game/data/color_data.h"

namespace tincture::testing {

// A palette choice of those colours, in order, as a tool takes it.
inline LevelColor Choice(const std::vector<glm::vec4>& colors) {
    LevelColor choice;
    for (auto c : colors) {
        auto data = std::make_shared<ColorData>();
        data->Main = c;
        choice.Colors.push_back(data);
    }
    return choice;
}

}  // namespace tincture::testing
