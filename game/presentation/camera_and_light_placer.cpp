/*
 * Applies a stored view and a stored light setup to the scene, each skipped when the scene has no
 * such component. An empty pose reference leaves position and rotation as they are, while the
 * field of view and the light's settings are still written.
 */
#include "game/presentation/camera_and_light_placer.h"

#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/light.h"

namespace tincture {

void CameraAndLightPlacer::SetupCameraAndLight() {
    if (auto* camera = engine::Camera::Main()) {
        if (auto* pose = _cameraTransform.TryGet()) {
            camera->GetTransform().SetPosition(pose->GetTransform().Position());
            camera->GetTransform().SetRotation(pose->GetTransform().Rotation());
        }
        camera->fieldOfView = _cameraFieldOfView;
    }
    if (auto* light = engine::FindObjectOfType<engine::Light>()) {
        if (auto* pose = _lightTransform.TryGet()) {
            light->GetTransform().SetPosition(pose->GetTransform().Position());
            light->GetTransform().SetRotation(pose->GetTransform().Rotation());
        }
        light->settings.intensity = _lightIntensity;
        // The conversion drops the stored colour's fourth component.
        light->settings.color = glm::vec3(_lightColor);
        light->settings.shadowStrength = _shadowStrength;
    }
}

}  // namespace tincture
