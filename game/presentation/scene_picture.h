#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/object.h"

namespace engine {
class RenderTarget;
}

namespace tincture {

// The 3D picture of the camera on its object, drawn into a picture of its own (with its own depth) and laid
// onto the screen before the canvases. Its size is the screen's, capped by the performance governor's
// resolution, so that a lower resolution never blurs the text.
class ScenePicture : public engine::Component {
public:
    // The window's picture in pixels; the app sets it.
    static inline glm::ivec2 (*ScreenSize)() = nullptr;
    // At most this many pixels (keeping the screen's aspect); none before the governor has set it.
    static void SetCap(glm::ivec2 cap);
    static glm::ivec2 Cap() { return _cap; }
    // The picture's size for a screen and a cap: the screen, shrunk to fit the cap.
    static glm::ivec2 PictureSize(glm::ivec2 screen, glm::ivec2 cap);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    const std::shared_ptr<engine::RenderTarget>& Target() const { return _target; }

private:
    void Fit();

    static inline glm::ivec2 _cap{0};
    std::shared_ptr<engine::RenderTarget> _target;
    int _hook = 0;
};

}  // namespace tincture
