/*
 * Drives soft bodies from the fixed physics step. Enabling registers the solver and collects the
 * bodies below its object; each step then copies the matching colliders into plain obstacles
 * before advancing the bodies one after another against that same list. A listed body may be gone,
 * so its reference goes through TryGet before use.
 */
#include "engine/physics/soft_body_solver.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/soft_body.h"

namespace engine {

SoftBodySolver::SoftBodySolver() {
    // std::array<bool> sets no values of its own, so without these fills the switches would start
    // indeterminate.
    _pendingGroups.fill(true);
    _groups.fill(true);
}

SoftBodySolver::~SoftBodySolver() {
    Physics::Unregister(*this);
}

void SoftBodySolver::PushParameters() {
    _gravity = _pendingGravity;
    _groups = _pendingGroups;
    for (auto& body : _bodies)
        if (auto* b = body.TryGet()) b->WakeUp();
}

void SoftBodySolver::OnEnable() {
    Physics::Register(*this);
    for (SoftBody* body : GetObject().GetComponentsInChildren<SoftBody>()) Add(*body);
}

void SoftBodySolver::OnDisable() {
    Physics::Unregister(*this);
    // Bodies show their rest shape now and start again from it when the solver comes back.
    for (auto& body : _bodies)
        if (auto* b = body.TryGet()) b->_ready = false;
}

void SoftBodySolver::Add(SoftBody& body) {
    body._solver = this;
    // OnEnable can offer a body that is already listed, and a second entry would advance it twice
    // per step.
    if (std::find(_bodies.begin(), _bodies.end(), Ref<SoftBody>(body)) == _bodies.end()) _bodies.push_back(body);
}

void SoftBodySolver::Remove(SoftBody& body) {
    // Entries whose body is gone are dropped in the same pass.
    std::erase_if(_bodies, [&](const Ref<SoftBody>& b) { return !b || b.TryGet() == &body; });
}

Aabb SoftBodySolver::WorldBounds() const {
    Aabb bounds;
    for (auto& body : _bodies)
        if (auto* b = body.TryGet(); b && b->Simulating() && b->ParticleCount() > 0)
            bounds.Encapsulate(b->ParticleBounds());
    return bounds;
}

void SoftBodySolver::Step(float dt) {
    // Returning here leaves the obstacles of the last step in place.
    if (!_stepping) return;
    _obstacles.clear();
    if (_groups[static_cast<int>(ConstraintGroup::Collision)])
        for (const Collider* c : Physics::Colliders()) {
            if (c->IsTrigger() || !(LayerBit(c->Layer()) & _collisionMask)) continue;
            // Colliders of other kinds match neither cast and add no obstacle.
            if (auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
                Obstacle o;
                o.center = sphere->WorldCenter();
                o.radius = sphere->WorldRadius();
                o.bounds = sphere->WorldBounds();
                _obstacles.push_back(o);
            } else if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
                Obstacle o;
                o.isBox = true;
                o.box = box->WorldBox();
                o.bounds = o.box.WorldBounds();
                _obstacles.push_back(o);
            }
        }
    // An index, unlike an iterator, stays usable if _bodies grows during a body's step.
    for (std::size_t i = 0; i < _bodies.size(); ++i)
        if (auto* body = _bodies[i].TryGet()) body->Step(*this, dt, _substeps);
}

}  // namespace engine
