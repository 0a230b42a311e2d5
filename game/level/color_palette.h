#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace engine {
class Material;
}

namespace tincture {

// One colour object of the 3D palette: its renderer shows Material.
class ColorActor : public engine::Component {
public:
    glm::vec4 Color{1};
    std::shared_ptr<engine::Material> Material;

    void SetData(std::shared_ptr<engine::Material> material);
};

// One palette variant: a row of colour objects.
class PaletteObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> colors;

    void SetData(const std::vector<std::shared_ptr<engine::Material>>& materials);
};

// The 3D palette of the level's colours; entry n - 1 of palettes is the variant for n colours.
class ColorPalette : public engine::Component {
public:
    static constexpr int kMaxColors = 7;
    std::vector<engine::Ref<engine::Object>> palettes;

    void SetData(const std::vector<std::shared_ptr<engine::Material>>& materials);
};

}  // namespace tincture
