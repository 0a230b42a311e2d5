#include "game/level/level_colors.h"

#include <map>

#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"
#include "game/level/level_palette.h"

namespace tincture {
namespace {

struct Named {
    std::weak_ptr<engine::Material> material;
    std::string name;
};

// Materials by address; an entry whose material is gone no longer names anything (its address may be reused).
std::map<const engine::Material*, Named>& Names() {
    static std::map<const engine::Material*, Named> names;
    return names;
}

void ForgetDead() {
    std::erase_if(Names(), [](const auto& entry) { return entry.second.material.expired(); });
}

}  // namespace

std::shared_ptr<engine::Material> MakeColorMaterial(const PaletteColor& color) {
    const glm::vec4 rgba(color.rgb, 1);
    auto material = engine::CandyMaterial(rgba);
    material->SetColor(ColorData::kShadowColor, rgba * kShadowTint);
    ForgetDead();
    Names()[material.get()] = {material, color.name};
    return material;
}

std::string MaterialColorName(const engine::Material* material) {
    auto it = Names().find(material);
    if (it == Names().end() || it->second.material.expired()) return {};
    return it->second.name;
}

glm::vec4 MaterialColor(const engine::Material* material) {
    return material ? material->GetVector(ColorData::kMainColor) : glm::vec4(1);
}

LevelColor MakeLevelColor(const std::vector<PaletteColor>& colors) {
    LevelColor choice;
    for (const auto& color : colors) {
        auto data = std::make_shared<ColorData>();
        data->MaterialToCopyFrom = MakeColorMaterial(color);
        data->CopyFromMaterial();
        choice.Colors.push_back(std::move(data));
    }
    return choice;
}

}  // namespace tincture
