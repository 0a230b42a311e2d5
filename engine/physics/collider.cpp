/*
 * Answers ray, swept-ball and overlap queries for spheres, boxes and triangle meshes. Sphere and
 * box shapes are derived afresh from the object's transform at each query, so moving the object
 * needs no notice here. A ball cast against them becomes a ray against the shape grown by the
 * ball's radius; a mesh instead carries the query into its own space and walks a cached triangle
 * tree. That tree must match the vertices in use, so the mesh queries sync it before reading it.
 * Enabling a collider registers it with Physics, and disabling or destroying it unregisters it.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/intersect.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

// Column lengths are the scales along the local axes. A ball cannot stretch unevenly, so the
// largest stands for all: scales 1, 2 and 3 give 3.
float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Separating axis test: the boxes are apart when their projections leave a gap on one of 15 axes,
// three from each box and nine cross products.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    const glm::vec3 between = b.center - a.center;
    auto separated = [&](glm::vec3 axis) {
        // Parallel axes give a cross product near zero, whose direction is rounding noise.
        if (glm::dot(axis, axis) < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.extents[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.extents[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        // The axis need not be unit length, since both sides scale with it. Boxes that just touch
        // count as overlapping.
        return std::abs(glm::dot(between, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

bool SphereTouchesBox(glm::vec3 center, float radius, const OrientedBox& box) {
    const glm::vec3 p = box.ToLocal(center);
    // Clamping gives the box's nearest point. With extents 1 and p at (3, 0, 0), d is (2, 0, 0),
    // so a radius of 2 just touches.
    const glm::vec3 d = p - glm::clamp(p, -box.extents, box.extents);
    return glm::dot(d, d) <= radius * radius;
}

// Leaves out the size, so in box space the box still spans -extents to extents.
glm::mat4 BoxToWorld(const OrientedBox& box) {
    glm::mat4 m(box.axes);
    m[3] = glm::vec4(box.center, 1);
    return m;
}

}  // namespace

Aabb OrientedBox::WorldBounds() const {
    glm::vec3 e{0};
    for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * extents[i];
    return Aabb::FromCenterExtents(center, e);
}

// Hands the concrete shape of one side to the other's virtual test. When other is neither sphere
// nor box the roles swap, so a mesh is tested by its triangles; two meshes are left with their
// bounds.
bool Collider::Overlaps(const Collider& other) const {
    if (auto* s = dynamic_cast<const SphereCollider*>(&other))
        return OverlapsSphere(s->WorldCenter(), s->WorldRadius());
    if (auto* b = dynamic_cast<const BoxCollider*>(&other)) return OverlapsBox(b->WorldBox());
    if (auto* s = dynamic_cast<const SphereCollider*>(this))
        return other.OverlapsSphere(s->WorldCenter(), s->WorldRadius());
    if (auto* b = dynamic_cast<const BoxCollider*>(this)) return other.OverlapsBox(b->WorldBox());
    return WorldBounds().Intersects(other.WorldBounds());
}

// Covers destruction without a prior OnDisable; after one, this is a second call. The derived part
// is already gone here, so Unregister must not call the pure virtual shape methods.
Collider::~Collider() {
    Physics::Unregister(*this);
}

void Collider::OnEnable() {
    Physics::Register(*this);
}

void Collider::OnDisable() {
    Physics::Unregister(*this);
}

// Sphere

glm::vec3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

float SphereCollider::WorldRadius() const {
    return _radius * MaxScale(GetTransform().LocalToWorld());
}

Aabb SphereCollider::WorldBounds() const {
    return Aabb::FromCenterExtents(WorldCenter(), glm::vec3(WorldRadius()));
}

bool SphereCollider::Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance,
                          RaycastHit& hit) const {
    intersect::Contact c;
    if (!intersect::RaySphere(origin, direction, WorldCenter(), WorldRadius() + radius, maxDistance, c)) return false;
    // c.point lies on the grown sphere, which is the ball's centre, so step back by the ball's
    // radius. A ball of 0.5 coming from x = 5 at a unit sphere stops at 1.5 and touches at 1.
    hit.point = c.point - c.normal * radius;
    hit.normal = c.normal;
    hit.distance = c.t;
    return true;
}

bool SphereCollider::OverlapsSphere(glm::vec3 center, float radius) const {
    const glm::vec3 d = center - WorldCenter();
    const float reach = radius + WorldRadius();
    return glm::dot(d, d) <= reach * reach;
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const {
    return SphereTouchesBox(WorldCenter(), WorldRadius(), box);
}

// Box

OrientedBox BoxCollider::WorldBox() const {
    const glm::mat4& m = GetTransform().LocalToWorld();
    OrientedBox box;
    box.center = glm::vec3(m * glm::vec4(_center, 1));
    for (int i = 0; i < 3; ++i) {
        const float scale = glm::length(glm::vec3(m[i]));
        // A collapsed axis becomes zero instead of dividing by zero into NaN.
        box.axes[i] = scale > 0 ? glm::vec3(m[i]) / scale : glm::vec3(0);
        box.extents[i] = std::abs(_size[i]) * 0.5f * scale;
    }
    return box;
}

Aabb BoxCollider::WorldBounds() const {
    return WorldBox().WorldBounds();
}

bool BoxCollider::Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance, RaycastHit& hit) const {
    const OrientedBox box = WorldBox();
    intersect::Contact c;
    // For perpendicular unit axes the transpose is the inverse and keeps lengths, so c.t is
    // already the world distance.
    if (!intersect::RayBox(box.ToLocal(origin), glm::transpose(box.axes) * direction, glm::vec3(0), box.extents, radius,
                           maxDistance, c))
        return false;
    hit.point = box.center + box.axes * (c.point - c.normal * radius);
    hit.normal = box.axes * c.normal;
    hit.distance = c.t;
    return true;
}

bool BoxCollider::OverlapsSphere(glm::vec3 center, float radius) const {
    return SphereTouchesBox(center, radius, WorldBox());
}

bool BoxCollider::OverlapsBox(const OrientedBox& box) const {
    return BoxesOverlap(WorldBox(), box);
}

// Mesh

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    _mesh = std::move(mesh);
    // Both resets are needed: Sync builds a tree only when it is empty and has no fit source. A
    // kept tree would hold the old mesh's triangles.
    _tree = {};
    _fitSource = nullptr;
}

const MeshDeformer* MeshCollider::Deformer() const {
    if (!_mesh) return nullptr;
    for (auto& component : GetObject().Components()) {
        auto* deformer = dynamic_cast<const MeshDeformer*>(component.get());
        // The mesh's indices are used on the deformed vertices, so the counts must agree or
        // lookups could run past the end.
        if (deformer && !component->IsDestroyed() && deformer->DeformedPositions().size() == _mesh->positions.size())
            return deformer;
    }
    return nullptr;
}

std::span<const glm::vec3> MeshCollider::Positions() const {
    if (!_mesh) return {};
    if (const MeshDeformer* deformer = Deformer()) return deformer->DeformedPositions();
    return _mesh->positions;
}

void MeshCollider::Sync() const {
    if (!_mesh) return;
    const MeshDeformer* deformer = Deformer();
    // The address serves only as an identity to compare, so gaining or losing a deformer shows up
    // even when the version number is equal.
    const void* source = deformer ? static_cast<const void*>(deformer) : static_cast<const void*>(_mesh.get());
    const unsigned version = deformer ? deformer->DeformedVersion() : 0;
    // A built but still empty tree has a fit source, so a mesh without triangles is not rebuilt at
    // each query.
    if (_tree.Empty() && _fitSource == nullptr) {
        _tree.Build(Positions(), _mesh->indices);
    } else if (source != _fitSource || version != _fitVersion) {
        _tree.Refit(Positions(), _mesh->indices);
    } else {
        return;
    }
    _fitSource = source;
    _fitVersion = version;
}

Aabb MeshCollider::LocalBounds() const {
    Sync();
    return _tree.RootBounds();
}

Aabb MeshCollider::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

bool MeshCollider::Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance, RaycastHit& hit) const {
    Sync();
    if (_tree.Empty()) return false;
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1));
    // Left unnormalised on purpose, so that t means the same in both spaces. At scale 2 a unit
    // direction becomes 0.5 long, and a triangle 3 local units away is met at t = 6, the world
    // distance.
    const glm::vec3 d = glm::mat3(toLocal) * direction;
    const glm::vec3 inverseD = 1.0f / d;
    // Exact for uniform scale; under uneven scale the largest factor makes the local ball the
    // smaller choice.
    const float r = radius / MaxScale(toWorld);
    const auto positions = Positions();
    const auto& indices = _mesh->indices;

    float best = maxDistance;
    int bestTriangle = -1;
    intersect::Contact bestContact;
    float bestU = 0, bestV = 0;
    _tree.Walk(
        [&](const Aabb& b) {
            Aabb grown = b;
            grown.Expand(r);
            // best shrinks with each hit, so boxes entered beyond the nearest contact so far are
            // skipped.
            return grown.RayEntry(o, inverseD, best) >= 0;
        },
        [&](int t) {
            intersect::Contact c;
            float u, v;
            const glm::vec3 a = positions[indices[3 * t]], b = positions[indices[3 * t + 1]],
                            cc = positions[indices[3 * t + 2]];
            if (intersect::SphereCastTriangle(o, d, r, a, b, cc, best, c, u, v) && c.t <= best) {
                best = c.t, bestTriangle = t, bestContact = c, bestU = u, bestV = v;
            }
            return false;
        });
    if (bestTriangle < 0) return false;

    hit.distance = best;
    hit.point = glm::vec3(toWorld * glm::vec4(bestContact.point - r * bestContact.normal, 1));
    // Normals go through the inverse transpose, which keeps them perpendicular to the surface
    // under uneven scale.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * bestContact.normal);
    hit.triangleIndex = bestTriangle;
    hit.barycentric = {1 - bestU - bestV, bestU, bestV};
    if (_mesh->uvs.size() == _mesh->positions.size()) {
        const auto& uvs = _mesh->uvs;
        hit.textureCoord = uvs[indices[3 * bestTriangle]] * hit.barycentric.x +
                           uvs[indices[3 * bestTriangle + 1]] * hit.barycentric.y +
                           uvs[indices[3 * bestTriangle + 2]] * hit.barycentric.z;
    } else {
        hit.textureCoord = {0, 0};
    }
    return true;
}

bool MeshCollider::OverlapsSphere(glm::vec3 center, float radius) const {
    Sync();
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const glm::vec3 c = glm::vec3(glm::inverse(toWorld) * glm::vec4(center, 1));
    const float r = radius / MaxScale(toWorld);
    const auto positions = Positions();
    const auto& indices = _mesh->indices;
    // Unlike Cast, this needs no nearest triangle: one within the radius settles it.
    return _tree.Walk([&](const Aabb& b) { return b.SquaredDistance(c) <= r * r; },
                      [&](int t) {
                          const glm::vec3 p = intersect::ClosestPointOnTriangle(c, positions[indices[3 * t]],
                                                                                positions[indices[3 * t + 1]],
                                                                                positions[indices[3 * t + 2]]);
                          const glm::vec3 d = p - c;
                          return glm::dot(d, d) <= r * r;
                      });
}

bool MeshCollider::OverlapsBox(const OrientedBox& box) const {
    Sync();
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const glm::mat4 boxToLocal = glm::inverse(toWorld) * BoxToWorld(box);
    const glm::mat4 localToBox = glm::inverse(boxToLocal);
    // A loose bound in mesh space for rejecting tree boxes; the exact test below runs in box
    // space, where the box is centred and axis-aligned as TriangleTouchesBox requires.
    const Aabb reach = Aabb{-box.extents, box.extents}.Transformed(boxToLocal);
    const auto positions = Positions();
    const auto& indices = _mesh->indices;
    auto inBox = [&](int corner) { return glm::vec3(localToBox * glm::vec4(positions[indices[corner]], 1)); };
    return _tree.Walk([&](const Aabb& b) { return b.Intersects(reach); },
                      [&](int t) {
                          return intersect::TriangleTouchesBox(inBox(3 * t), inBox(3 * t + 1), inBox(3 * t + 2),
                                                               box.extents);
                      });
}

}  // namespace engine
