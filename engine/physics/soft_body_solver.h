#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace engine {

class SoftBody;

// A sphere or box collider as the particles meet it during one step.
struct Obstacle {
    bool isBox = false;
    glm::vec3 center{0};
    float radius = 0;
    OrientedBox box;
    Aabb bounds;
};

// Kinds of constraint a solver can switch on and off as a group. Our bodies are made of shape matching
// (their clusters), volume (the whole body keeps its volume when it squashes) and collision (the table and
// kinematic spheres and boxes); the other groups have no constraints in them and are kept as switches so
// that a level can set them all alike.
enum class ConstraintGroup {
    Distance,
    Bending,
    Skin,
    Volume,
    Tether,
    Stitch,
    Density,
    StretchShear,
    BendTwist,
    Collision,
    ShapeMatching,
};
constexpr int kConstraintGroupCount = 11;

// Steps the soft bodies among its object's descendants at each fixed physics step. Particles live in world
// space. The table is the plane y = 0. Gravity and the group switches take effect at PushParameters, so
// that a set of changes lands in one step; the rest acts at once.
class SoftBodySolver : public Component {
public:
    SoftBodySolver();
    ~SoftBodySolver() override;

    glm::vec3 Gravity() const { return _pendingGravity; }
    void SetGravity(glm::vec3 gravity) { _pendingGravity = gravity; }
    bool GroupEnabled(ConstraintGroup group) const { return _pendingGroups[static_cast<int>(group)]; }
    void SetGroupEnabled(ConstraintGroup group, bool enabled) { _pendingGroups[static_cast<int>(group)] = enabled; }
    // Hands the changed gravity and switches to the simulation and wakes every body.
    void PushParameters();
    // What the simulation uses now.
    glm::vec3 ActiveGravity() const { return _gravity; }
    bool ActiveGroupEnabled(ConstraintGroup group) const { return _groups[static_cast<int>(group)]; }

    // While off, the bodies hold still as they are (their meshes still show them); for wiring a scene.
    bool Stepping() const { return _stepping; }
    void SetStepping(bool stepping) { _stepping = stepping; }
    int Substeps() const { return _substeps; }
    void SetSubsteps(int substeps) { _substeps = substeps < 1 ? 1 : substeps; }
    // Friction of the table, 0 (ice) to 1 (no sliding while pressed).
    float TableFriction() const { return _tableFriction; }
    void SetTableFriction(float friction) { _tableFriction = friction; }
    float TableHeight() const { return _tableHeight; }
    void SetTableHeight(float height) { _tableHeight = height; }
    // Layers of the sphere and box colliders that push the particles (triggers never do).
    LayerMask CollisionMask() const { return _collisionMask; }
    void SetCollisionMask(LayerMask mask) { _collisionMask = mask; }

    const std::vector<Ref<SoftBody>>& Bodies() const { return _bodies; }
    // Around the particles of every simulated body (empty when none is).
    Aabb WorldBounds() const;
    // Called by the physics step.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // Internal: bodies join and leave.
    void Add(SoftBody& body);
    void Remove(SoftBody& body);
    // The sphere and box colliders that may push particles this step.
    const std::vector<Obstacle>& Obstacles() const { return _obstacles; }

private:
    glm::vec3 _pendingGravity{0, -9.81f, 0};
    glm::vec3 _gravity{0, -9.81f, 0};
    std::array<bool, kConstraintGroupCount> _pendingGroups;
    std::array<bool, kConstraintGroupCount> _groups;
    int _substeps = 4;
    bool _stepping = true;
    float _tableFriction = 0.6f;
    float _tableHeight = 0;
    LayerMask _collisionMask = kAllLayers;
    std::vector<Ref<SoftBody>> _bodies;
    std::vector<Obstacle> _obstacles;
};

}  // namespace engine
