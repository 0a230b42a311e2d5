#pragma once

#include <memory>
#include <span>

#include "engine/core/object.h"
#include "engine/physics/aabb.h"
#include "engine/physics/layers.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/physics/triangle_tree.h"

namespace engine {

class Collider;

// Where a ray or a swept ball first meets a collider.
struct RaycastHit {
    glm::vec3 point{0};   // on the collider's surface
    glm::vec3 normal{0};  // the surface's unit normal there, facing the ray
    float distance = 0;   // along the ray, to the ray's point (the ball's centre for a ball cast)
    Ref<Collider> collider;
    // Mesh colliders only: the triangle, the barycentric weights of its corners and the texture coordinate
    // they give (zero when the mesh has none).
    int triangleIndex = -1;
    glm::vec3 barycentric{0};
    glm::vec2 textureCoord{0};
};

// A box in the world: centre, unit axes (columns) and half sizes along them.
struct OrientedBox {
    glm::vec3 center{0};
    glm::mat3 axes{1};
    glm::vec3 extents{0};

    glm::vec3 ToLocal(glm::vec3 p) const { return glm::transpose(axes) * (p - center); }
    Aabb WorldBounds() const;
};

// A component that wants to hear when a trigger collider of its object (or a trigger it enters) starts to
// overlap another collider, goes on overlapping it at each physics step, and stops. Only enabled components
// of active objects hear. A pair ends silently when either collider is destroyed.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

// A shape of an object for queries and contacts. It takes part while it is enabled on an active object;
// its layer is the object's. A trigger is passed through by rays and soft bodies and reports overlaps.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger) { _trigger = trigger; }
    int Layer() const { return GetObject().Layer(); }

    virtual Aabb WorldBounds() const = 0;
    // A ray (radius 0) or a ball of that radius swept from origin along the unit direction, up to maxDistance.
    virtual bool Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance,
                      RaycastHit& hit) const = 0;
    virtual bool OverlapsSphere(glm::vec3 center, float radius) const = 0;
    virtual bool OverlapsBox(const OrientedBox& box) const = 0;
    // Sphere and box pairs are exact; two meshes overlap when their world bounds do.
    bool Overlaps(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _trigger = false;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, glm::vec3 center = glm::vec3(0)) : _center(center), _radius(radius) {}

    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    glm::vec3 WorldCenter() const;
    // The radius times the largest scale of the transform.
    float WorldRadius() const;

    Aabb WorldBounds() const override;
    bool Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(glm::vec3 center, float radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    glm::vec3 _center;
    float _radius;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1), glm::vec3 center = glm::vec3(0))
        : _center(center), _size(size) {}

    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }
    OrientedBox WorldBox() const;

    Aabb WorldBounds() const override;
    bool Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(glm::vec3 center, float radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    glm::vec3 _center;
    glm::vec3 _size;
};

// A triangle surface in the object's space (rays hit it from either side). When a mesh deformer (a soft
// body) sits on the same object with the same vertex count, the collider follows the deformed vertices,
// refitting its tree lazily when their version moves.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh) { SetMesh(std::move(mesh)); }

    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    const std::shared_ptr<const TriangleMesh>& Mesh() const { return _mesh; }
    // The vertices in use now, in the object's space.
    std::span<const glm::vec3> Positions() const;
    Aabb LocalBounds() const;

    Aabb WorldBounds() const override;
    bool Cast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(glm::vec3 center, float radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

private:
    const MeshDeformer* Deformer() const;
    // Brings the tree's boxes up to the vertices in use.
    void Sync() const;

    std::shared_ptr<const TriangleMesh> _mesh;
    mutable TriangleTree _tree;
    mutable const void* _fitSource = nullptr;
    mutable unsigned _fitVersion = 0;
};

}  // namespace engine
