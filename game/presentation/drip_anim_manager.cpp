/*
 * Steps a renderer's bump texture through the frames in Textures and clears it after the last one.
 * StartAnim picks the renderer and Update advances it, but once NoDripAnim is set StartAnim
 * returns at once.
 */
#include "game/presentation/drip_anim_manager.h"

#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "game/data/game_config.h"

namespace tincture {

// The drip animation stays off in the game: a piece's dye is its whole look.
void DripAnimManager::Start() {
    GameConfig::Instance().Model.NoDripAnim = true;
}

void DripAnimManager::StartAnim(engine::MeshRenderer& renderer, float u, float v) {
    if (GameConfig::Instance().Model.NoDripAnim) return;
    // Runs while _activeMat still refers to the previous renderer, so that one loses its bump
    // texture before the switch.
    EndAnim();
    engine::Material& material = renderer.OwnMaterial();
    const float m = BumpUvMultiplier;
    material.SetVector(std::string(kBumpMap) + "_ST", glm::vec4(1, 1, u / m - m / 2, v / m - m / 2));
    _activeMat = &renderer;
    _currentFrame = 0;
    _isAnimating = true;
}

void DripAnimManager::Update() {
    if (!_isAnimating) return;
    // Checked before the skip count, so an empty list ends on the first update.
    if (_currentFrame >= static_cast<int>(Textures.size())) {
        _isAnimating = false;
        SetBump(nullptr);
        return;
    }
    // With SkipFrame 3, two updates pass and the third shows a frame; with 1, each update does.
    if (++_skippedFrames < SkipFrame) return;
    SetBump(Textures[_currentFrame]);
    _skippedFrames = 0;
    ++_currentFrame;
}

void DripAnimManager::EndAnim() {
    _isAnimating = false;
    SetBump(nullptr);
}

void DripAnimManager::SetBump(std::shared_ptr<engine::Texture> texture) {
    if (auto* renderer = _activeMat.TryGet()) renderer->OwnMaterial().SetTexture(kBumpMap, std::move(texture));
}

}  // namespace tincture
