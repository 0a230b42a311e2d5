#pragma once

#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace tincture {

// A frame-by-frame normal-map animation on the material of the piece being dyed. The game scene keeps it
// off: it sets NoDripAnim when it starts.
class DripAnimManager : public SceneSingleton<DripAnimManager> {
public:
    std::vector<std::shared_ptr<engine::Texture>> Textures;
    float BumpUvMultiplier = 1;
    int SkipFrame = 1;

    void Start() override;
    void Update() override;

    void StartAnim(engine::MeshRenderer& renderer, float u, float v);
    void EndAnim();

    bool IsAnimating() const { return _isAnimating; }

    static constexpr const char* kBumpMap = "_BumpMap";

private:
    int _skippedFrames = 0;
    int _currentFrame = 0;
    bool _isAnimating = false;
    // The renderer whose own material is animated.
    engine::Ref<engine::MeshRenderer> _activeMat;

    void SetBump(std::shared_ptr<engine::Texture> texture);
};

}  // namespace tincture
