#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "game/data/color_data.h"

namespace engine {
class Material;
}

namespace tincture {

struct PaletteColor;

// A dye's material: a glossy candy of the palette colour, named after it, with its shadow tint. The target
// materials of a level, the 3D palette and the swatch's choices are all made this way.
std::shared_ptr<engine::Material> MakeColorMaterial(const PaletteColor& color);
// The palette name a material was made with ("Cherry"); empty for any other material.
std::string MaterialColorName(const engine::Material* material);
// The colour the material shows.
glm::vec4 MaterialColor(const engine::Material* material);
// A swatch choice of those colours, one dye each.
LevelColor MakeLevelColor(const std::vector<PaletteColor>& colors);

// The shade of a dye's shadow side.
inline constexpr glm::vec4 kShadowTint{0.737f, 0.737f, 0.737f, 1};

}  // namespace tincture
