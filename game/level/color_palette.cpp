#include "game/level/color_palette.h"

#include <algorithm>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "game/data/color_data.h"
#include "game/data/game_config.h"

namespace tincture {

void ColorActor::SetData(std::shared_ptr<engine::Material> material) {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
    Color = material ? material->GetVector(ColorData::kMainColor) : glm::vec4(1);
    Material = std::move(material);
}

void PaletteObject::SetData(const std::vector<std::shared_ptr<engine::Material>>& materials) {
    const auto count = std::min(materials.size(), colors.size());
    for (std::size_t i = 0; i < count; ++i)
        if (auto* object = colors[i].TryGet())
            if (auto* actor = object->GetComponent<ColorActor>()) actor->SetData(materials[i]);
}

void ColorPalette::SetData(const std::vector<std::shared_ptr<engine::Material>>& materials) {
    for (auto& palette : palettes)
        if (auto* object = palette.TryGet()) object->SetActive(false);
    if (GameConfig::Instance().Model.ColorPickMode == 1) return;
    const int n = std::min(static_cast<int>(materials.size()), kMaxColors);
    // A level without colours shows no palette.
    if (n == 0 || n > static_cast<int>(palettes.size())) return;
    auto* variant = palettes[n - 1].TryGet();
    if (!variant) return;
    if (auto* palette = variant->GetComponent<PaletteObject>())
        palette->SetData({materials.begin(), materials.begin() + n});
    variant->SetActive(true);
}

}  // namespace tincture
