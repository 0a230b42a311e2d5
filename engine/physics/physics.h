#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class SoftBodySolver;

// Queries against the enabled colliders of the scene, and the fixed physics step (soft bodies, then
// triggers), which the frame loop runs at Stage::Physics after the components' FixedUpdate.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit of a ray; direction need not be unit length. Triggers are passed through unless asked.
    static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                             LayerMask mask = kAllLayers, bool hitTriggers = false);
    // The nearest hit on each collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                              LayerMask mask = kAllLayers, bool hitTriggers = false);
    // The first surface a ball of that radius meets as it moves from origin along direction.
    static std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                                bool hitTriggers = false);
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                                                bool hitTriggers = false);

    // The colliders taking part now, in the order they were enabled.
    static const std::vector<Collider*>& Colliders();
    // One fixed step: every enabled solver steps its bodies, then triggers report.
    static void Step(float dt);

    // Internal: colliders and solvers enter and leave as they are enabled and disabled.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void Register(SoftBodySolver& solver);
    static void Unregister(SoftBodySolver& solver);
};

}  // namespace engine
