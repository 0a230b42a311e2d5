/*
 * Prepares a palette row for each possible number of colours, from 1 to the palette's maximum, so
 * that a level's row needs no building later. Each row is an inactive child of the palette with as
 * many drops as its number, and is appended to the palette's list in ascending order.
 */
#include "game/startup/palette_prefab.h"

#include <string>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/physics/collider.h"
#include "game/accuracy/layers.h"
#include "game/level/color_palette.h"
#include "game/startup/world_meshes.h"

namespace tincture {
namespace {

constexpr float kPaletteZ = -1.0f;
constexpr float kPaletteSpacing = 0.17f;
constexpr float kDropRadius = 0.065f;
constexpr float kDropHeight = 0.7f;

}  // namespace

ColorPalette& MakeColorPalette() {
    engine::Object& root = engine::Object::Create("ColorPalette");
    auto& palette = root.AddComponent<ColorPalette>();
    // One mesh serves all the drops, while the material is requested for each drop separately, in
    // plain white.
    auto mesh = DropMesh(kDropRadius, kDropHeight);
    for (int n = 1; n <= ColorPalette::kMaxColors; ++n) {
        engine::Object& variant = engine::Object::Create(std::to_string(n), &root);
        auto& row = variant.AddComponent<PaletteObject>();
        for (int i = 0; i < n; ++i) {
            engine::Object& color = engine::Object::Create(std::to_string(i + 1), &variant);
            color.SetLayer(Layers::Color);
            // Centres the row on x = 0: three drops stand at -0.17, 0 and 0.17, four at -0.255,
            // -0.085, 0.085 and 0.255. Dividing by 2.0f matters, since an integer division would
            // shift the even rows by half a step.
            color.GetTransform().SetLocalPosition({(i - (n - 1) / 2.0f) * kPaletteSpacing, 0, kPaletteZ});
            color.AddComponent<engine::MeshRenderer>(mesh, engine::CandyMaterial(glm::vec4(1)));
            // The sphere's centre is raised by 0.065 * 0.7 = 0.0455, the radius scaled by the same
            // height factor that the mesh gets.
            color.AddComponent<engine::SphereCollider>(kDropRadius, glm::vec3(0, kDropRadius * kDropHeight, 0));
            color.AddComponent<ColorActor>();
            row.colors.emplace_back(color);
        }
        variant.SetActive(false);
        palette.palettes.emplace_back(variant);
    }
    return palette;
}

}  // namespace tincture
