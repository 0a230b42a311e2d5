#pragma once

#include <memory>

#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Camera;
class Material;
class RenderTarget;
class Renderer;
}  // namespace engine

namespace tincture {

// Renders the goal: a copy of every piece painted in its target colour, on its own layer, photographed
// into a small picture that the HUD and the accuracy screen show beside the player's work.
class RefCamManager : public SceneSingleton<RefCamManager> {
public:
    engine::Ref<engine::Camera> Cam;
    std::shared_ptr<engine::RenderTarget> RefTexture;
    std::shared_ptr<engine::Material> RefMaterial;

    static constexpr int kPictureSize = 256;
    static constexpr float kRenderDelay = 0.1f;

    void OnLevelStart();
    void OnLevelEnd();

    void Awake() override;
    void OnDestroy() override;
    ~RefCamManager() override;

private:
    void RenderSoon(std::uint32_t layerMask);

    engine::Tween _render;
    std::unique_ptr<engine::Renderer> _renderer;
};

}  // namespace tincture
