/*
 * Simulates a jelly-like body by pulling particles toward the shape that their clusters had at
 * rest, and bends the mesh to follow them. SetMesh prepares particles, clusters and vertex tables;
 * ResetParticles then takes the current transform as the rest pose, and particles live in world
 * space from there on. Step reads the attachments, runs the substeps, in which particles move, are
 * matched to their shape, collide and get their speed from the distance covered, and finally
 * decides about sleep. The output is built on demand in the object's own coordinates when
 * DeformedVersion differs from the version built last.
 */
#include "engine/physics/soft_body.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/particle_attachment.h"
#include "engine/physics/soft_body_solver.h"

namespace engine {
namespace {

// The wobble's angular frequency at full resistance; a softer body wobbles slower, with the square root of
// its resistance, so that at 0.6 it still sags under gravity by only about a centimetre.
constexpr float kStiffestOmega = 2 * 3.14159265f * 7;
// The whole body counts as one more cluster, with this weight beside each local one.
constexpr float kWholeBodyWeight = 0.5f;
// With volume kept, this share of each cluster's goal may squash and stretch (at constant volume). More
// makes a softer jelly that sags and creeps.
constexpr float kSquashShare = 0.2f;
constexpr int kRotationIterations = 4;
// A body that no particle of has moved more than this in kSleepSteps steps goes to sleep until disturbed.
constexpr float kSleepDrift = 0.0005f;
constexpr int kSleepSteps = 30;
constexpr float kPinnedMoved = 1e-6f;

// m * (p, 1), written out: this runs for many particles every step.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

glm::quat ExtractRotation(const glm::mat3& a, glm::quat q) {
    // Rotation nearest to a, found by small corrections from last step's answer.
    for (int i = 0; i < kRotationIterations; ++i) {
        const glm::mat3 r = glm::mat3_cast(q);
        // Matching columns that are aligned add nothing, so the sum points along the axis of the
        // turn still missing. For a small angle t between two pure rotations it is about 2t and
        // the scale about 3, so a pass covers two thirds of the way and four passes leave about
        // 1/81.
        const glm::vec3 torque = glm::cross(r[0], a[0]) + glm::cross(r[1], a[1]) + glm::cross(r[2], a[2]);
        const float scale = std::abs(glm::dot(r[0], a[0]) + glm::dot(r[1], a[1]) + glm::dot(r[2], a[2])) + 1e-9f;
        const glm::vec3 omega = torque / scale;
        const float angle = glm::length(omega);
        // Also the way out for a zero matrix: q stays as it was, and omega is not divided by a
        // zero angle.
        if (angle < 1e-9f) break;
        q = glm::normalize(glm::angleAxis(angle, omega / angle) * q);
    }
    return q;
}

}  // namespace

SoftBody::~SoftBody() {
    if (auto* solver = _solver.TryGet()) solver->Remove(*this);
}

void SoftBody::SetMesh(std::shared_ptr<const TriangleMesh> mesh, BlueprintOptions options) {
    _mesh = std::move(mesh);
    _blueprint = _mesh ? BuildBlueprint(*_mesh, options) : SoftBodyBlueprint{};
    _cornerStart.assign(_mesh ? _mesh->positions.size() + 1 : 1, 0);
    _cornerTriangles.clear();
    if (_mesh) {
        ComputeNormals(_mesh->positions, _mesh->indices, _restNormals);
        const auto& indices = _mesh->indices;
        // Counted one slot late so that the running sum below gives starts. Triangles 0 1 2 and 0
        // 2 3 give the counts 2, 1, 2, 1 and the starts 0, 2, 3, 5, 6: vertex 2 owns entries 3 and
        // 4.
        for (std::uint32_t corner : indices) ++_cornerStart[corner + 1];
        for (std::size_t v = 1; v < _cornerStart.size(); ++v) _cornerStart[v] += _cornerStart[v - 1];
        _cornerTriangles.resize(indices.size());
        std::vector<int> fill(_cornerStart.begin(), _cornerStart.end() - 1);
        for (std::size_t k = 0; k < indices.size(); ++k) _cornerTriangles[fill[indices[k]]++] = static_cast<int>(k / 3);
    }
    const int n = _blueprint.ParticleCount();
    for (auto* v : {&_x, &_v, &_previous, &_goal, &_lastGoal, &_restWorld, &_pinFrom, &_pinTo, &_sleepAnchor})
        v->assign(n, glm::vec3(0));
    _pinned.assign(n, 0);
    _goalWeight.assign(n, 0);
    // The extra last cluster is the whole body, reached as _clusters.back().
    _clusters.assign(_blueprint.clusters.size() + 1, {});
    _ready = false;
    Touch();
    if (Simulating()) ResetParticles();
}

int SoftBody::GroupIndex(std::string_view name) const {
    for (std::size_t g = 0; g < Groups().size(); ++g)
        if (Groups()[g].name == name) return static_cast<int>(g);
    return -1;
}

void SoftBody::SetDeformationResistance(float resistance) {
    _resistance = std::clamp(resistance, 0.0f, 1.0f);
    WakeUp();
}

void SoftBody::SetMaximumDeformation(float distance) {
    // Zero means no limit, and a negative distance counts as zero.
    _maxDeformation = std::max(distance, 0.0f);
    WakeUp();
}

bool SoftBody::Simulating() const {
    const SoftBodySolver* solver = _solver.TryGet();
    return solver && solver->IsActiveAndEnabled() && IsActiveAndEnabled() && _blueprint.ParticleCount() > 0;
}

void SoftBody::WakeUp() {
    _sleeping = false;
    _quietSteps = 0;
}

void SoftBody::ResetParticles() {
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    _restBasis = glm::mat3(toWorld);
    const int n = ParticleCount();
    for (int i = 0; i < n; ++i) {
        _restWorld[i] = Apply(toWorld, _blueprint.restPositions[i]);
        // The goals start at the rest pose too, so the first damping does not see a goal that
        // leapt there from the origin.
        _x[i] = _previous[i] = _goal[i] = _lastGoal[i] = _sleepAnchor[i] = _restWorld[i];
        _v[i] = glm::vec3(0);
    }
    for (std::size_t c = 0; c < _clusters.size(); ++c) {
        glm::vec3 sum{0};
        int count = 0;
        if (c < _blueprint.clusters.size()) {
            for (int i : _blueprint.clusters[c]) sum += _restWorld[i], ++count;
        } else {
            for (int i = 0; i < n; ++i) sum += _restWorld[i], ++count;
        }
        ClusterState& cluster = _clusters[c];
        cluster.restCenter = cluster.center = count ? sum / static_cast<float>(count) : glm::vec3(0);
        // Rotations are measured from _restWorld, so the rest pose is the identity whatever the
        // object's own rotation.
        cluster.rotation = glm::quat(1, 0, 0, 0);
        glm::mat3 spread{0};
        auto addSpread = [&](int i) {
            const glm::vec3 q = _restWorld[i] - cluster.restCenter;
            spread += glm::outerProduct(q, q);
        };
        if (c < _blueprint.clusters.size()) {
            for (int i : _blueprint.clusters[c]) addSpread(i);
        } else {
            for (int i = 0; i < n; ++i) addSpread(i);
        }
        // A flat cluster has no volume to keep.
        const float scale = spread[0][0] + spread[1][1] + spread[2][2];
        // Determinant and cubed trace both grow with the sixth power of size, so the test judges
        // flatness alone, at whatever scale. A zero matrix marks the cluster as flat for
        // MatchShapes.
        cluster.restSpreadInverse =
            std::abs(glm::determinant(spread)) > 1e-6f * scale * scale * scale ? glm::inverse(spread) : glm::mat3(0);
    }
    _restCenter = _clusters.back().restCenter;
    _ready = true;
    WakeUp();
    Touch();
}

Aabb SoftBody::ParticleBounds() const {
    Aabb b;
    for (int i = 0; i < ParticleCount(); ++i) {
        b.Encapsulate(_x[i] - glm::vec3(_blueprint.radii[i]));
        b.Encapsulate(_x[i] + glm::vec3(_blueprint.radii[i]));
    }
    return b;
}

void SoftBody::FindSolver() {
    SoftBodySolver* solver = GetObject().GetComponentInParent<SoftBodySolver>();
    if (solver) solver->Add(*this);
}

void SoftBody::OnEnable() {
    FindSolver();
    _ready = false;
    if (Simulating()) ResetParticles();
    Touch();
}

void SoftBody::OnDisable() {
    if (auto* solver = _solver.TryGet()) solver->Remove(*this);
    _ready = false;
    Touch();
}

void SoftBody::OnDestroy() {
    if (auto* solver = _solver.TryGet()) solver->Remove(*this);
}

// Stepping

bool SoftBody::GatherAttachments() {
    // Pins are gathered anew each step, so a particle stays pinned only while an attachment still
    // claims it.
    std::fill(_pinned.begin(), _pinned.end(), 0);
    bool moved = false;
    for (auto& component : GetObject().Components()) {
        auto* attachment = dynamic_cast<ParticleAttachment*>(component.get());
        if (!attachment) continue;
        Object* target = attachment->Target();
        const int group = attachment->Group();
        if (!attachment->IsActiveAndEnabled() || !target || group < 0 || group >= static_cast<int>(Groups().size())) {
            // Forgotten so that a later return starts at the target's pose of that time instead of
            // sweeping over from an old one.
            attachment->_hasLastPose = false;
            continue;
        }
        const glm::mat4& now = target->GetTransform().LocalToWorld();
        // Without a last pose both ends are the same, and the group is at the target from the
        // first substep.
        const glm::mat4 from = attachment->_hasLastPose ? attachment->_lastPose : now;
        if (from != now) moved = true;
        for (int i : Groups()[group].particles) {
            // If two attachments hold the same particle, the later component wins, as it
            // overwrites both ends.
            _pinned[i] = 1;
            _pinFrom[i] = Apply(from, _blueprint.restPositions[i]);
            _pinTo[i] = Apply(now, _blueprint.restPositions[i]);
            // Catches a held particle that is off its place though the target stands still, as
            // after a new attachment, so that a sleeping body wakes for it.
            const glm::vec3 off = _x[i] - _pinTo[i];
            if (glm::dot(off, off) > kPinnedMoved * kPinnedMoved) moved = true;
        }
        attachment->_lastPose = now;
        attachment->_hasLastPose = true;
    }
    return moved;
}

void SoftBody::Step(const SoftBodySolver& solver, float dt, int substeps) {
    if (!Simulating()) {
        _ready = false;
        return;
    }
    if (!_ready) ResetParticles();
    const bool pinnedMoved = GatherAttachments();

    Aabb reach = ParticleBounds();
    bool obstacleNear = false;
    for (const Obstacle& obstacle : solver.Obstacles())
        if (obstacle.bounds.Intersects(reach)) obstacleNear = true;
    // Asleep, the body skips Touch as well as the substeps. An obstacle that meets the bounds
    // keeps it awake even if it does not touch a particle.
    if (_sleeping && !pinnedMoved && !obstacleNear) return;
    _sleeping = false;

    // Both dt and substeps must be above zero, as Substep finds speeds by dividing by h.
    const float h = dt / static_cast<float>(substeps);
    // With 4 substeps the fraction runs 0.25, 0.5, 0.75, 1, so held particles glide and arrive at
    // the target's pose in the last one.
    for (int s = 0; s < substeps; ++s) Substep(solver, h, static_cast<float>(s + 1) / static_cast<float>(substeps));
    UpdateSleep(pinnedMoved || obstacleNear);
    Touch();
}

// Speed is read off last, from the whole displacement, so that the corrections by shape and
// contacts turn into speed as well.
void SoftBody::Substep(const SoftBodySolver& solver, float h, float fraction) {
    const glm::vec3 gravity = solver.ActiveGravity();
    const int n = ParticleCount();
    for (int i = 0; i < n; ++i) {
        _previous[i] = _x[i];
        if (_pinned[i]) {
            // Held particles ignore gravity and _v, but the loop at the end still records their
            // speed, with which they fly on when released.
            _x[i] = glm::mix(_pinFrom[i], _pinTo[i], fraction);
        } else {
            _v[i] += gravity * h;
            _x[i] += _v[i] * h;
        }
    }
    const bool shaped = solver.ActiveGroupEnabled(ConstraintGroup::ShapeMatching);
    if (shaped) MatchShapes(solver, h);
    if (solver.ActiveGroupEnabled(ConstraintGroup::Collision)) Collide(solver);

    // Damping slows the particles toward the speed of their goals, which leaves falling and turning alone.
    const float damp = shaped ? std::min(1.0f, _damping * h) : 0.0f;
    for (int i = 0; i < n; ++i) {
        _v[i] = (_x[i] - _previous[i]) / h;
        // A particle at speed 3 whose goal moves at 2 slows to 2.9 with damp 0.1; at the cap of 1
        // it takes the goal's speed without overshooting it. Without shape matching the goals are
        // stale, hence no damping then.
        if (!_pinned[i] && damp > 0) _v[i] -= damp * (_v[i] - (_goal[i] - _lastGoal[i]) / h);
    }
}

void SoftBody::MatchShapes(const SoftBodySolver& solver, float h) {
    const int n = ParticleCount();
    std::swap(_goal, _lastGoal);
    std::fill(_goal.begin(), _goal.end(), glm::vec3(0));
    std::fill(_goalWeight.begin(), _goalWeight.end(), 0.0f);
    const bool keepVolume = solver.ActiveGroupEnabled(ConstraintGroup::Volume);

    // Fits one cluster: finds its centre and rotation now, then adds the place it wants for each
    // member to that particle's goal. Particles in several clusters collect several such votes,
    // which are averaged by _goalWeight further down.
    auto match = [&](ClusterState& cluster, auto&& forEach, float weight) {
        glm::vec3 center{0};
        int count = 0;
        forEach([&](int i) { center += _x[i], ++count; });
        if (count == 0) return;
        center /= static_cast<float>(count);
        glm::mat3 apq{0};
        forEach([&](int i) { apq += glm::outerProduct(_x[i] - center, _restWorld[i] - cluster.restCenter); });
        cluster.center = center;
        cluster.rotation = ExtractRotation(apq, cluster.rotation);
        glm::mat3 shape = glm::mat3_cast(cluster.rotation);
        if (keepVolume && cluster.restSpreadInverse != glm::mat3(0)) {
            // The best linear fit, scaled to keep the volume, blended with the rigid fit: squashed one way,
            // the cluster wants to bulge the other ways.
            const glm::mat3 linear = apq * cluster.restSpreadInverse;
            // Dividing by the cube root brings the determinant to 1. A stretch of 1, 1, 0.5 has
            // volume 0.5 and root 0.794, and becomes 1.26, 1.26, 0.63. A collapsed or inverted fit
            // is left out, leaving the rigid one.
            const float volume = glm::determinant(linear);
            if (volume > 1e-6f) shape = shape * (1 - kSquashShare) + linear * (kSquashShare / std::cbrt(volume));
        }
        forEach([&](int i) {
            _goal[i] += weight * (shape * (_restWorld[i] - cluster.restCenter) + center);
            _goalWeight[i] += weight;
        });
    };

    for (std::size_t c = 0; c < _blueprint.clusters.size(); ++c) {
        const auto& members = _blueprint.clusters[c];
        match(
            _clusters[c],
            [&](auto&& f) {
                for (int i : members) f(i);
            },
            1.0f);
    }
    // Covers every particle, so no _goalWeight is zero in the division below. For a particle in
    // two local clusters it makes up 0.5 of 2.5, a fifth of the goal.
    match(
        _clusters.back(),
        [&](auto&& f) {
            for (int i = 0; i < n; ++i) f(i);
        },
        kWholeBodyWeight);

    const float omega = kStiffestOmega * std::sqrt(_resistance);
    // This pull per substep acts like a spring of angular frequency omega. At full resistance and
    // h = 0.005, omega is about 44 and alpha about 0.048; resistance 0.25 gives a quarter of that.
    // The cap at 1 keeps a particle from being thrown past its goal.
    const float alpha = std::min(1.0f, omega * omega * h * h);
    const float limit = _maxDeformation;
    for (int i = 0; i < n; ++i) {
        _goal[i] /= _goalWeight[i];
        if (_pinned[i]) continue;
        _x[i] += alpha * (_goal[i] - _x[i]);
        if (limit > 0) {
            const glm::vec3 off = _x[i] - _goal[i];
            const float distance2 = glm::dot(off, off);
            if (distance2 > limit * limit) _x[i] = _goal[i] + off * (limit / std::sqrt(distance2));
        }
    }
}

void SoftBody::Collide(const SoftBodySolver& solver) {
    const float table = solver.TableHeight(), friction = solver.TableFriction();
    const auto& obstacles = solver.Obstacles();
    for (int i = 0; i < ParticleCount(); ++i) {
        if (_pinned[i]) continue;
        const float r = _blueprint.radii[i];
        glm::vec3& x = _x[i];
        if (x.y < table + r) {
            const float depth = table + r - x.y;
            x.y = table + r;
            // Friction stops or slows the sliding in proportion to how hard the table pushes back.
            const glm::vec2 slide{x.x - _previous[i].x, x.z - _previous[i].z};
            const float length = glm::length(slide);
            // With friction 0.5 and depth 0.01 the grip is 0.005: a slide of 0.003 is undone, one
            // of 0.02 becomes 0.015. A zero slide takes the first branch, so length is not zero in
            // the second.
            const float grip = friction * depth;
            if (length <= grip) {
                x.x = _previous[i].x, x.z = _previous[i].z;
            } else {
                x.x -= slide.x * (grip / length), x.z -= slide.y * (grip / length);
            }
        }
        for (const Obstacle& obstacle : obstacles) {
            if (!obstacle.isBox) {
                const float reach = obstacle.radius + r;
                const glm::vec3 d = x - obstacle.center;
                const float d2 = glm::dot(d, d);
                if (d2 >= reach * reach) continue;
                const float length = std::sqrt(d2);
                // A particle right at the centre has no direction out and is pushed up.
                x = obstacle.center + (length > 1e-7f ? d / length : glm::vec3(0, 1, 0)) * reach;
                continue;
            }
            const OrientedBox& box = obstacle.box;
            glm::vec3 p = box.ToLocal(x);
            const glm::vec3 q = glm::clamp(p, -box.extents, box.extents);
            if (p == q) {
                // Inside: out through the nearest face.
                const glm::vec3 room = box.extents - glm::abs(p);
                // The smallest room wins, with ties going to x, then y. In a box of extents 1, p =
                // (0.2, -0.9, 0) has room 0.8, 0.1, 1, so it leaves through the lower y face to
                // -(1 + r).
                const int axis = room.x <= room.y && room.x <= room.z ? 0 : (room.y <= room.z ? 1 : 2);
                p[axis] = (p[axis] < 0 ? -1.0f : 1.0f) * (box.extents[axis] + r);
            } else {
                const glm::vec3 d = p - q;
                const float length = glm::length(d);
                if (length >= r) continue;
                p = q + d * (r / length);
            }
            x = box.center + box.axes * p;
        }
    }
}

void SoftBody::UpdateSleep(bool disturbed) {
    // Drift over a window, not speed, so that a slow creep toward rest is not frozen half way.
    float drift = 0;
    for (int i = 0; i < ParticleCount(); ++i)
        if (!_pinned[i]) drift = std::max(drift, glm::distance(_x[i], _sleepAnchor[i]));
    // The anchor holds until the drift passes the threshold: a creep of 0.00002 a step gets past
    // 0.0005 at step 26, before the 30 quiet steps are full, and so keeps the body awake.
    if (disturbed || drift > kSleepDrift) {
        _sleepAnchor = _x;
        _quietSteps = 0;
        return;
    }
    if (++_quietSteps >= kSleepSteps) {
        _sleeping = true;
        std::fill(_v.begin(), _v.end(), glm::vec3(0));
    }
}

// Output

unsigned SoftBody::DeformedVersion() const {
    const bool simulating = Simulating() && _ready;
    if (simulating != _seenSimulating) {
        _seenSimulating = simulating;
        ++_version;
    }
    if (simulating) {
        // Particles stay in the world while the output is local, so a moved transform changes the
        // output too. The rest mesh shown otherwise does not depend on it.
        const unsigned transformVersion = GetTransform().Version();
        if (transformVersion != _seenTransformVersion) {
            _seenTransformVersion = transformVersion;
            ++_version;
        }
    }
    return _version;
}

const std::vector<glm::vec3>& SoftBody::DeformedPositions() const {
    // DeformedVersion has to run before BuildOutput: it refreshes _seenSimulating, which
    // BuildOutput goes by.
    if (DeformedVersion() != _builtVersion) BuildOutput();
    return _positionsOut;
}

const std::vector<glm::vec3>& SoftBody::DeformedNormals() const {
    if (DeformedVersion() != _builtVersion) BuildOutput();
    return _normalsOut;
}

void SoftBody::BuildOutput() const {
    _builtVersion = _version;
    if (!_mesh) {
        _positionsOut.clear();
        _normalsOut.clear();
        return;
    }
    const auto& rest = _mesh->positions;
    const bool authoredNormals = _mesh->normals.size() == rest.size();
    if (!_seenSimulating) {
        _positionsOut = rest;
        _normalsOut = authoredNormals ? _mesh->normals : _restNormals;
        return;
    }

    // Each particle carries its neighbourhood like a small rigid frame: its clusters' rotation about it.
    const int n = ParticleCount();
    const glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorld());
    const glm::mat3 toLocalLinear = glm::mat3(toLocal);
    _particleLinear.resize(n);
    _particleOffset.resize(n);
    const glm::quat whole = _clusters.back().rotation;
    std::vector<glm::quat>& blend = _blendScratch;
    blend.assign(n, glm::quat(0, 0, 0, 0));
    for (std::size_t c = 0; c < _blueprint.clusters.size(); ++c) {
        // q and -q are the same rotation but would cancel in the sum, so each is turned to the
        // side of the whole body's rotation.
        const glm::quat q = glm::dot(_clusters[c].rotation, whole) < 0 ? -_clusters[c].rotation : _clusters[c].rotation;
        for (int i : _blueprint.clusters[c]) blend[i] += q;
    }
    for (int i = 0; i < n; ++i) {
        // A particle in no local cluster has a zero sum and turns with the whole body.
        const glm::quat q = glm::dot(blend[i], blend[i]) > 1e-12f ? glm::normalize(blend[i]) : whole;
        // Read from the right: rest mesh to world as at the reset, then the turn since then, then
        // back to local. An unturned body under an unchanged transform gets the identity.
        _particleLinear[i] = toLocalLinear * glm::mat3_cast(q) * _restBasis;
        // Chosen so that the particle's own rest position lands on the particle.
        _particleOffset[i] = Apply(toLocal, _x[i]) - _particleLinear[i] * _blueprint.restPositions[i];
    }

    // Linear blend of the particles' frames, on plain floats (see ComputeDeformedNormals): a column-major
    // 3 × 3 matrix and an offset per particle.
    _particleFrames.resize(12 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float* f = &_particleFrames[12 * static_cast<std::size_t>(i)];
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) f[3 * col + row] = _particleLinear[i][col][row];
        f[9] = _particleOffset[i].x, f[10] = _particleOffset[i].y, f[11] = _particleOffset[i].z;
    }
    _positionsOut.resize(rest.size());
    if (authoredNormals) _vertexLinear.resize(rest.size());
    const float* restFloats = &rest[0].x;
    float* out = &_positionsOut[0].x;
    for (std::size_t v = 0; v < rest.size(); ++v) {
        // Four particle indices are read even where a weight is zero, so they must be valid.
        // Nothing here normalises the weights, which have to add up to 1 for the mesh to keep its
        // place.
        const glm::ivec4 who = _blueprint.skinParticles[v];
        const glm::vec4 w = _blueprint.skinWeights[v];
        const float x = restFloats[3 * v], y = restFloats[3 * v + 1], z = restFloats[3 * v + 2];
        float px = 0, py = 0, pz = 0;
        for (int k = 0; k < 4; ++k) {
            const float* f = &_particleFrames[12 * static_cast<std::size_t>(who[k])];
            const float wk = w[k];
            px += wk * (f[0] * x + f[3] * y + f[6] * z + f[9]);
            py += wk * (f[1] * x + f[4] * y + f[7] * z + f[10]);
            pz += wk * (f[2] * x + f[5] * y + f[8] * z + f[11]);
        }
        out[3 * v] = px, out[3 * v + 1] = py, out[3 * v + 2] = pz;
        if (authoredNormals) {
            glm::mat3 linear{0};
            for (int k = 0; k < 4; ++k) linear += _particleLinear[who[k]] * w[k];
            _vertexLinear[v] = linear;
        }
    }

    ComputeDeformedNormals();
    _normalsOut.resize(rest.size());
    for (std::size_t v = 0; v < rest.size(); ++v) {
        if (!authoredNormals) {
            _normalsOut[v] = _faceNormals[v];
            continue;
        }
        // The authored normal differs from the faces' own by a smoothing that is carried along.
        const glm::vec3 n = _faceNormals[v] + _vertexLinear[v] * (_mesh->normals[v] - _restNormals[v]);
        const float length = glm::length(n);
        _normalsOut[v] = length > 0 ? n / length : _mesh->normals[v];
    }
}

void SoftBody::ComputeDeformedNormals() const {
    // Face normals first, then each vertex gathers its own: no vertex is written twice. The loops read
    // plain floats, which the compiler keeps in registers (copies of three-float vectors go through memory).
    const auto& indices = _mesh->indices;
    const std::size_t triangles = indices.size() / 3;
    _triangleNormals.resize(triangles);
    const float* p = &_positionsOut[0].x;
    float* face = &_triangleNormals[0].x;
    for (std::size_t t = 0; t < triangles; ++t) {
        const float* a = p + 3 * indices[3 * t];
        const float* b = p + 3 * indices[3 * t + 1];
        const float* c = p + 3 * indices[3 * t + 2];
        const float e1x = b[0] - a[0], e1y = b[1] - a[1], e1z = b[2] - a[2];
        const float e2x = c[0] - a[0], e2y = c[1] - a[1], e2z = c[2] - a[2];
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the vertex sums. Legs of 2 and 3 at a right angle give length 6 for an area of
        // 3.
        face[3 * t] = e1y * e2z - e1z * e2y;
        face[3 * t + 1] = e1z * e2x - e1x * e2z;
        face[3 * t + 2] = e1x * e2y - e1y * e2x;
    }
    _faceNormals.resize(_positionsOut.size());
    float* out = &_faceNormals[0].x;
    for (std::size_t v = 0; v < _positionsOut.size(); ++v) {
        float x = 0, y = 0, z = 0;
        for (int k = _cornerStart[v]; k < _cornerStart[v + 1]; ++k) {
            const float* f = face + 3 * _cornerTriangles[k];
            x += f[0], y += f[1], z += f[2];
        }
        const float length = std::sqrt(x * x + y * y + z * z);
        // A vertex without triangles, or whose faces cancel out, gets a zero normal.
        const float scale = length > 0 ? 1 / length : 0;
        out[3 * v] = x * scale, out[3 * v + 1] = y * scale, out[3 * v + 2] = z * scale;
    }
}

}  // namespace engine
