#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"

namespace engine {

class RenderTarget;

// Draws the scene as seen from its object: the object's position and rotation (looking along its +z) place the
// view. Cameras draw in order of depth, lowest first, before the canvas.
class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 1.0f;
    float nearPlane = 0.05f;
    float farPlane = 50.0f;
    uint32_t cullingMask = ~0u;  // the object layers it sees
    ClearFlags clear = ClearFlags::ColorAndDepth;
    glm::vec4 backgroundColor{0, 0, 0, 1};
    ViewportRect viewport;
    std::shared_ptr<RenderTarget> target;  // none: the screen
    float depth = 0.0f;

    // The camera tagged "MainCamera", or else the enabled one of lowest depth; null when there is none.
    static Camera* Main();

    // The description the renderer takes, from the camera's settings and its object's place now.
    CameraView View() const;
    // Width / height of what it draws into.
    float Aspect() const;
    // The ray through a point of the viewport given as fractions from its top left (as touches are).
    Ray ViewportPointToRay(glm::vec2 point) const;
    // x and y as fractions of the viewport from its top left; z the depth along the view.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // Screen points are in the pixels of what the camera draws into, from its bottom left (as input positions
    // are), with z the depth along the view.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The world point at depth z along the view behind the screen pixel (x, y).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
