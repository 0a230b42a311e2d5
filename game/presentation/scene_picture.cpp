/*
 * Draws the camera's 3D picture at a capped size and stretches it over the screen. Fit compares
 * the screen with the shared cap, on enabling and again in each LateUpdate, and creates, keeps or
 * drops the render target to match. The draw hook copies that target to the screen and does
 * nothing while there is none.
 */
#include "game/presentation/scene_picture.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/scene_drawing.h"

namespace tincture {

void ScenePicture::SetCap(glm::ivec2 cap) {
    _cap = cap;
}

glm::ivec2 ScenePicture::PictureSize(glm::ivec2 screen, glm::ivec2 cap) {
    if (screen.x <= 0 || screen.y <= 0) return {1, 1};
    if (cap.x <= 0 || cap.y <= 0) return screen;
    // The tighter side decides and 1 forbids enlarging: a 1080x2340 screen under a 720x1280 cap
    // scales by 1280/2340, giving 591x1280.
    const float scale = std::min({1.0f, float(cap.x) / float(screen.x), float(cap.y) / float(screen.y)});
    return glm::max(glm::ivec2(glm::vec2(screen) * scale + 0.5f), glm::ivec2(1));
}

void ScenePicture::OnEnable() {
    Fit();
    // Just after the scene is drawn, before the canvases.
    _hook = engine::Engine::AddHook(engine::Stage::Draw, engine::SceneDrawing::kSceneDrawOrder + 1, [this] {
        if (_target) engine::Blit(_target->Color(), nullptr);
    });
}

void ScenePicture::OnDisable() {
    engine::Engine::RemoveHook(_hook);
    _hook = 0;
    // The camera is turned back to the screen before the target it was drawing into is released.
    if (auto* camera = GetComponent<engine::Camera>()) camera->target = nullptr;
    _target.reset();
}

void ScenePicture::LateUpdate() {
    Fit();
}

void ScenePicture::Fit() {
    const glm::ivec2 screen = ScreenSize ? ScreenSize() : glm::ivec2(0);
    const glm::ivec2 size = PictureSize(screen, _cap);
    auto* camera = GetComponent<engine::Camera>();
    // A picture as large as the screen is drawn straight onto it.
    if (size == screen) {
        if (_target && camera) camera->target = nullptr;
        _target.reset();
        return;
    }
    // A new target is made only when the size changes, not every frame.
    if (_target && _target->Size() == size) return;
    _target = engine::RenderTarget::Create(size, {.depth = true});
    if (camera) camera->target = _target;
}

}  // namespace tincture
