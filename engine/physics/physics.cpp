/*
 * Runs the fixed physics step and answers ray, ball and overlap queries by walking one shared list
 * of colliders. Colliders and solvers enter that state through Register, which on its first call
 * hooks Step into the engine's physics stage. Step moves the soft bodies first and looks for
 * trigger overlaps afterwards, so handlers hear about the positions of this step. Overlaps are
 * compared with those of the step before to tell enter, stay and exit apart. The queries test a
 * collider's bounds before its exact shape.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/soft_body_solver.h"

namespace engine {
namespace {

struct TriggerPair {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool operator==(const TriggerPair& p) const { return trigger == p.trigger && other == p.other; }
};

enum class Contact { Enter, Stay, Exit };

struct PhysicsState {
    std::vector<Collider*> colliders;
    std::vector<SoftBodySolver*> solvers;
    // pairs holds the overlaps of the last finished search and nextPairs those being found; they
    // are swapped each step, so both keep their storage.
    std::vector<TriggerPair> pairs, nextPairs;
    std::vector<std::pair<TriggerPair, Contact>> reports, reporting;
    bool hooked = false;
};

PhysicsState& State() {
    static PhysicsState state;
    return state;
}

void EnsureHooked() {
    auto& state = State();
    // The flag keeps a second hook from being added, which would run Step twice per physics stage.
    if (state.hooked) return;
    state.hooked = true;
    Engine::AddHook(Stage::Physics, 0, [] { Physics::Step(Time::FixedDelta()); });
}

bool Accepts(const Collider& c, LayerMask mask, bool hitTriggers) {
    // A layer number outside 0 to 31 has an empty bit, so such a collider fails under any mask,
    // kAllLayers included.
    return (LayerBit(c.Layer()) & mask) && (hitTriggers || !c.IsTrigger());
}

glm::vec3 Unit(glm::vec3 direction) {
    const float length = glm::length(direction);
    // A zero direction comes back unchanged instead of as NaN from a division by zero.
    return length > 0 ? direction / length : direction;
}

void Tell(Collider& listenerSide, Collider& other, Contact contact) {
    for (auto& component : listenerSide.GetObject().Components()) {
        auto* listener = dynamic_cast<TriggerListener*>(component.get());
        if (!listener || !component->IsActiveAndEnabled()) continue;
        // A handler's std::exception is logged here, so the remaining listeners and pairs are
        // still told.
        try {
            switch (contact) {
                case Contact::Enter: listener->OnTriggerEnter(other); break;
                case Contact::Stay: listener->OnTriggerStay(other); break;
                case Contact::Exit: listener->OnTriggerExit(other); break;
            }
        } catch (const std::exception& e) {
            LogException(e, "a trigger handler");
        }
    }
}

void FindTriggerPairs(std::vector<TriggerPair>& out) {
    out.clear();
    const auto& colliders = State().colliders;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* a = colliders[i];
        if (!a->IsTrigger()) continue;
        const Aabb boundsA = a->WorldBounds();
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            Collider* b = colliders[j];
            // Two triggers make one pair, not two.
            if (i == j || &a->GetObject() == &b->GetObject() || (b->IsTrigger() && j < i)) continue;
            // The bounds test spares the exact one for colliders that are far apart. A trigger at
            // index 2 and another at 5 are recorded as (2, 5) when i is 2; when i is 5 the lower
            // index is skipped.
            if (boundsA.Intersects(b->WorldBounds()) && a->Overlaps(*b)) out.push_back({*a, *b});
        }
    }
}

void ReportTriggers() {
    auto& state = State();
    FindTriggerPairs(state.nextPairs);
    state.reports.clear();
    for (auto& pair : state.nextPairs) {
        const bool known = std::find(state.pairs.begin(), state.pairs.end(), pair) != state.pairs.end();
        state.reports.push_back({pair, known ? Contact::Stay : Contact::Enter});
    }
    // A pair that is missing from the new list has ended. If either collider no longer exists, no
    // Exit is reported for it.
    for (auto& pair : state.pairs)
        if (pair.trigger && pair.other &&
            std::find(state.nextPairs.begin(), state.nextPairs.end(), pair) == state.nextPairs.end())
            state.reports.push_back({pair, Contact::Exit});
    std::swap(state.pairs, state.nextPairs);

    // Handlers may destroy or disable colliders, so each report checks its pair again.
    auto& reports = state.reporting;
    reports.assign(state.reports.begin(), state.reports.end());
    for (auto& [pair, contact] : reports) {
        if (!pair.trigger || !pair.other) continue;
        Tell(*pair.trigger, *pair.other, contact);
        if (pair.trigger && pair.other) Tell(*pair.other, *pair.trigger, contact);
    }
}

}  // namespace

std::optional<RaycastHit> Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                              LayerMask mask, bool hitTriggers) {
    const glm::vec3 d = Unit(direction);
    std::optional<RaycastHit> best;
    // Shrinks to the nearest hit so far. With a limit of 10 and a hit at 4, later colliders are
    // searched only up to 4; a later hit at exactly 4 replaces the earlier one.
    float reach = maxDistance;
    for (Collider* c : State().colliders) {
        if (!Accepts(*c, mask, hitTriggers)) continue;
        Aabb bounds = c->WorldBounds();
        // Growing the bounds by the radius lets the ball be tested as a ray of its centre; a
        // negative entry counts as a miss.
        bounds.Expand(radius);
        if (bounds.RayEntry(origin, 1.0f / d, reach) < 0) continue;
        RaycastHit hit;
        if (c->Cast(origin, d, radius, reach, hit) && hit.distance <= reach) {
            hit.collider = *c;
            reach = hit.distance;
            best = hit;
        }
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                           bool hitTriggers) {
    return SphereCast(origin, 0, direction, maxDistance, mask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                            bool hitTriggers) {
    const glm::vec3 d = Unit(direction);
    std::vector<RaycastHit> hits;
    for (Collider* c : State().colliders) {
        if (!Accepts(*c, mask, hitTriggers) || c->WorldBounds().RayEntry(origin, 1.0f / d, maxDistance) < 0) continue;
        RaycastHit hit;
        // The limit stays at maxDistance here, because hits behind the nearest one are wanted too.
        if (c->Cast(origin, d, 0, maxDistance, hit)) {
            hit.collider = *c;
            hits.push_back(hit);
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask, bool hitTriggers) {
    std::vector<Collider*> found;
    for (Collider* c : State().colliders)
        if (Accepts(*c, mask, hitTriggers) && c->WorldBounds().SquaredDistance(center) <= radius * radius &&
            c->OverlapsSphere(center, radius))
            found.push_back(c);
    return found;
}

const std::vector<Collider*>& Physics::Colliders() {
    return State().colliders;
}

void Physics::Step(float dt) {
    auto& state = State();
    // A solver may be disabled by a handler while the list is walked.
    for (std::size_t i = 0; i < state.solvers.size(); ++i) state.solvers[i]->Step(dt);
    ReportTriggers();
}

void Physics::Register(Collider& collider) {
    EnsureHooked();
    auto& list = State().colliders;
    // Registering again changes nothing; a second entry would give duplicate hits and trigger
    // pairs.
    if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    std::erase(State().colliders, &collider);
}

void Physics::Register(SoftBodySolver& solver) {
    EnsureHooked();
    auto& list = State().solvers;
    // A second entry would step the solver twice in one physics step.
    if (std::find(list.begin(), list.end(), &solver) == list.end()) list.push_back(&solver);
}

void Physics::Unregister(SoftBodySolver& solver) {
    std::erase(State().solvers, &solver);
}

}  // namespace engine
