#pragma once

#include <glm/vec4.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

// Copies a stored camera pose and field of view and a stored light setup onto the scene's main camera and
// light whenever it is enabled.
class CameraAndLightPlacer : public engine::Component {
public:
    engine::Ref<engine::Object> _cameraTransform;
    float _cameraFieldOfView = 35;
    engine::Ref<engine::Object> _lightTransform;
    glm::vec4 _lightColor{1};
    float _lightIntensity = 1;
    float _shadowStrength = 0.619f;

    void OnEnable() override { SetupCameraAndLight(); }
    void SetupCameraAndLight();
};

}  // namespace tincture
