#include "game/level/color_palette.h"

#include <algorithm>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "game/data/color_data.h"
#include "game/data/game_config.h"
#include "game/presentation/camera_manager.h"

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

void PaletteObject::Arrange(const std::vector<float>& places) {
    for (std::size_t i = 0; i < std::min(places.size(), colors.size()); ++i)
        if (auto* object = colors[i].TryGet()) {
            glm::vec3 at = object->GetTransform().LocalPosition();
            object->GetTransform().SetLocalPosition({places[i], at.y, at.z});
        }
}

std::vector<float> ColorPalette::RowPlaces(int n, float spacing, float gap, float rowWidth) {
    std::vector<float> places;
    if (n <= 0) return places;
    const float half = rowWidth / 2;
    if (gap <= 0) {
        if (n > 1) spacing = std::min(spacing, rowWidth / (n - 1));
        for (int i = 0; i < n; ++i) places.push_back((i - (n - 1) / 2.0f) * spacing);
        return places;
    }
    // Parted, the row stays centred on the gap (where the button is), the larger half on the right.
    const int left = n / 2, right = n - left;
    spacing = std::min(spacing, std::max((half - gap / 2) / (right - 0.5f), 0.0f));
    const float inner = (gap + spacing) / 2;
    for (int k = left - 1; k >= 0; --k) places.push_back(-inner - k * spacing);
    for (int k = 0; k < right; ++k) places.push_back(inner + k * spacing);
    return places;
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
    const auto& config = GameConfig::Instance().Model;
    // The row keeps its place on the screen however the camera stands for the accuracy mode, clear of the ad
    // banner below it. The no-fill syringe's stick button stands low, in the row itself: the row parts for it.
    float shift = 0;
    if (auto* camera = CameraManager::Instance()) shift = camera->AccuracyShiftZ();
    glm::vec3 at = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({at.x, at.y, shift});
    const bool buttonInRow = config.AccuracyMode == 1 && config.PlayMode == 0 && config.StickWithButton == 1;
    if (auto* palette = variant->GetComponent<PaletteObject>()) {
        palette->SetData({materials.begin(), materials.begin() + n});
        palette->Arrange(RowPlaces(n, Spacing, buttonInRow ? ButtonGap : 0, RowWidth));
    }
    variant->SetActive(true);
}

}  // namespace tincture
