/*
 * Builds copies of the level's pieces in their target colours and photographs them. OnLevelStart
 * makes the copies and asks for a picture of them alone; OnLevelEnd asks for another that includes
 * the floor. Both go through RenderSoon, which keeps at most one delayed shot pending and relies
 * on the renderer and target made in Awake.
 */
#include "game/accuracy/ref_cam_manager.h"

#include <fmt/format.h>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "game/accuracy/camera_shot.h"
#include "game/accuracy/layers.h"
#include "game/data/color_data.h"
#include "game/data/game_config.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"

namespace tincture {

// Defined here because the unique_ptr needs the complete Renderer type to delete it, and the
// header only declares that class.
RefCamManager::~RefCamManager() = default;

void RefCamManager::Awake() {
    _renderer = std::make_unique<engine::Renderer>();
    RefTexture = MakePictureTarget(kPictureSize);
    if (auto* cam = Cam.TryGet()) cam->target = RefTexture;
    if (!RefMaterial) RefMaterial = engine::CandyMaterial(glm::vec4(1));
}

void RefCamManager::OnDestroy() {
    // The delayed call captures this, so it must not fire once the manager is gone.
    _render.Kill();
}

void RefCamManager::OnLevelStart() {
    if (GameConfig::Instance().Model.AccuracyMode == 0) return;
    auto* manager = LevelManager::Instance();
    auto* level = manager ? manager->Level.TryGet() : nullptr;
    if (!level) return;
    for (std::size_t i = 0; i < level->pieces.size(); ++i) {
        auto* piece = level->pieces[i].TryGet();
        auto* source = piece ? piece->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        if (!source || !source->mesh) continue;
        engine::Object& copy = engine::Object::Create(fmt::format("ref{}", i));
        copy.GetTransform().SetRotation(piece->GetTransform().Rotation());
        // Each copy needs its own material, as setting the colour on the shared one would repaint
        // them all. A piece with no entry in materials keeps RefMaterial's colour.
        auto material = RefMaterial->Clone();
        if (i < level->materials.size() && level->materials[i])
            material->SetColor(ColorData::kMainColor, level->materials[i]->GetVector(ColorData::kMainColor));
        auto& renderer = copy.AddComponent<engine::MeshRenderer>(source->mesh, material);
        renderer.castsShadows = false;
        copy.SetLayer(Layers::Ref);
        // Keeping the world pose preserves the rotation set above, which the level object's own
        // transform would otherwise alter.
        copy.SetParent(&level->GetObject(), /*keepWorldPose=*/true);
    }
    RenderSoon(Layers::Mask(Layers::Ref));
}

void RefCamManager::OnLevelEnd() {
    RenderSoon(Layers::Mask(Layers::Ref) | Layers::Mask(Layers::Floor));
}

void RefCamManager::RenderSoon(std::uint32_t layerMask) {
    auto* cam = Cam.TryGet();
    if (!cam) return;
    cam->cullingMask = layerMask;
    _render.Kill();
    _render = engine::DelayedCall(*this, kRenderDelay, [this] {
                  // The camera is looked up again because it may have been destroyed during the
                  // delay.
                  if (auto* camera = Cam.TryGet()) RenderOnce(*camera, *_renderer);
              }).SetUnscaled();
}

}  // namespace tincture
