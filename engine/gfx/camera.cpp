/*
 * Keeps enabled cameras in a list shared with scene drawing and converts points between world,
 * viewport and pixels. The conversions go through View and Aspect, which read the object's pose
 * and the target's size at the moment of the call.
 */
#include "engine/gfx/camera.h"

#include <cmath>

#include "engine/gfx/graphics.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/scene_drawing.h"

namespace engine {

constexpr const char* kMainCameraTag = "MainCamera";

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : SceneDrawing::cameras) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->GetObject().CompareTag(kMainCameraTag)) return camera;
        // The strict comparison keeps the camera earlier in the list when depths tie.
        if (!best || camera->depth < best->depth) best = camera;
    }
    return best;
}

CameraView Camera::View() const {
    const Transform& transform = GetTransform();
    CameraView view{projection,      fieldOfView,  orthographicSize,
                    nearPlane,       farPlane,     ViewFromPose(transform.Position(), transform.Rotation()),
                    cullingMask,     target.get(), clear,
                    backgroundColor, viewport};
    return view;
}

float Camera::Aspect() const {
    glm::vec2 size = target ? glm::vec2(target->Size()) : glm::vec2(ScreenSize());
    size *= glm::vec2(viewport.width, viewport.height);
    // A zero height, as with no window, gives 1 instead of a division by zero.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Ray Camera::ViewportPointToRay(glm::vec2 point) const {
    return engine::ViewportRay(View(), Aspect(), point);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    return WorldToViewport(View(), Aspect(), world);
}

namespace {

glm::vec2 PixelSize(const Camera& camera) {
    glm::vec2 size = camera.target ? glm::vec2(camera.target->Size()) : glm::vec2(ScreenSize());
    // At least one pixel a side, since ScreenToWorldPoint divides by it.
    return glm::max(size, glm::vec2(1));
}

}  // namespace

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 size = PixelSize(*this);
    // Pixels count y upwards and fractions downwards: on a 200 by 100 target, (0.25, 0.25) becomes
    // (50, 75).
    return {v.x * size.x, (1 - v.y) * size.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec2 size = PixelSize(*this);
    Ray ray = ViewportPointToRay({screen.x / size.x, 1 - screen.y / size.y});
    const Transform& transform = GetTransform();
    glm::vec3 forward = transform.Forward();
    float along = glm::dot(ray.direction, forward);
    // A ray at right angles to the view axis gains no depth, so no distance along it would reach
    // screen.z.
    if (std::abs(along) < 1e-6f) return ray.origin;
    // Depth still to cover, divided by the depth gained per unit of ray: 10 to go at 0.5 gives 20.
    float t = (screen.z - glm::dot(ray.origin - transform.Position(), forward)) / along;
    return ray.origin + ray.direction * t;
}

void Camera::OnEnable() {
    SceneDrawing::Add(SceneDrawing::cameras, this);
}
void Camera::OnDisable() {
    SceneDrawing::Remove(SceneDrawing::cameras, this);
}
Camera::~Camera() {
    SceneDrawing::Remove(SceneDrawing::cameras, this);
}

}  // namespace engine
