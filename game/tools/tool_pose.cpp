#include "game/tools/tool_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "game/tools/syringe_actor.h"

namespace tincture {
namespace {

constexpr float kProbeHeight = 3;
constexpr float kHoverEase = 14;
constexpr float kVelocityEase = 9;
constexpr glm::vec3 kUp{0, 1, 0};

// The share of the way to a target covered in dt at a rate, the same whatever the frame rate.
float Approach(float rate, float dt) {
    return 1 - std::exp(-rate * dt);
}

}  // namespace

float ToolPose::SurfaceHeight(glm::vec3 at) const {
    auto hit = engine::Physics::Raycast({at.x, kProbeHeight, at.z}, -kUp, kProbeHeight * 2,
                                        engine::Layers::Mask({"Piece", "Color"}));
    return hit ? std::max(hit->point.y, 0.0f) : 0.0f;
}

void ToolPose::LateUpdate() {
    auto* parent = GetTransform().Parent();
    if (!parent) return;
    float dt = engine::Time::Delta();
    glm::vec3 position = parent->Position();
    auto* tool = Tool.TryGet();

    // The tip settles over the surface only while the tool is free: once it presses in, the dent under it
    // must not pull it deeper.
    bool free = !tool || (tool->IsMovable() && !tool->IsHolding());
    if (!_started) {
        _offset = SurfaceHeight(position) + HoverGap - position.y;
        _lastPosition = position;
        _started = true;
    } else if (free) {
        float target = SurfaceHeight(position) + HoverGap - position.y;
        _offset += (target - _offset) * Approach(kHoverEase, dt);
    }

    glm::vec3 velocity = dt > 0 ? (position - _lastPosition) / dt : glm::vec3(0);
    velocity.y = 0;
    _lastPosition = position;
    _velocity += (velocity - _velocity) * Approach(kVelocityEase, dt);

    // The top trails behind the tip: a turn about the axis across the motion.
    glm::quat lean{1, 0, 0, 0};
    float speed = glm::length(_velocity);
    if (speed > 1e-4f) {
        float degrees = std::min(speed * LeanPerSpeed, MaxLeanDegrees);
        lean = glm::angleAxis(glm::radians(degrees), glm::normalize(glm::cross(_velocity, kUp)));
    }
    GetTransform().SetLocalPosition({0, 0, 0});
    GetTransform().SetPosition(position + glm::vec3(0, _offset, 0));
    GetTransform().SetRotation(lean * parent->Rotation());

    if (auto* ring = Ring.TryGet())
        if (auto* cam = engine::Camera::Main()) ring->GetTransform().SetRotation(cam->GetTransform().Rotation());
}

}  // namespace tincture
