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
    // Lays the colours out along x at these places, in order.
    void Arrange(const std::vector<float>& places);
};

// The 3D palette of the level's colours; entry n - 1 of palettes is the variant for n colours.
class ColorPalette : public engine::Component {
public:
    static constexpr int kMaxColors = 7;
    std::vector<engine::Ref<engine::Object>> palettes;
    // The row's layout, in table units: the distance between colours, the gap left in the middle for the stick
    // button when it stands in the row, and the most the row may span.
    float Spacing = 0.17f;
    float ButtonGap = 0.24f;
    float RowWidth = 1.16f;

    void SetData(const std::vector<std::shared_ptr<engine::Material>>& materials);

    // The x of each of n colours, centred on the middle. With a gap the row parts there: the first n / 2 stand left
    // of it and the rest right. The spacing narrows so that no colour's centre lies beyond rowWidth / 2.
    static std::vector<float> RowPlaces(int n, float spacing, float gap, float rowWidth);
};

}  // namespace tincture
