/*
 * Yields one width-to-height ratio for layout choices; a screen of zero height counts as square,
 * which avoids dividing by zero.
 */
#include "game/ui/screen_shape.h"

#include "engine/gfx/camera.h"
#include "engine/ui/canvas.h"

namespace tincture {

float ScreenAspect() {
    if (auto* camera = engine::Camera::Main()) return camera->Aspect();
    const glm::vec2 screen = engine::ui::Canvas::ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

}  // namespace tincture
