#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/object.h"

namespace engine {
class RenderTarget;
}

namespace tincture {

// Caps the 3D picture of the camera on its object at the performance governor's resolution: above it the
// camera draws into a smaller picture of its own, laid onto the screen before the canvases, so that a lower
// resolution never blurs the text. Within it the camera draws straight onto the screen.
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
