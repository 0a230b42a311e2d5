#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/physics/aabb.h"
#include "engine/physics/soft_body_blueprint.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

class ParticleAttachment;
class SoftBodySolver;

// A jelly piece: about a hundred particles held in shape by overlapping clusters that each match their rest
// shape, with the mesh following the particles. It is simulated while it, its object and the solver above
// it are enabled; otherwise the mesh shows its rest shape, moved by the transform. Particles are in world
// space, so moving the transform of a simulated body moves only the way it is drawn relative to them; hold a
// body by a ParticleAttachment to move it.
//
// A level piece, as the level sets it up:
//     Object& piece = Object::Create("piece", &solverObject);  // the solver's object stands at y = 3.31
//     auto& body = piece.AddComponent<SoftBody>(mesh);
//     piece.AddComponent<MeshCollider>(mesh);                   // follows the body's deformed vertices
//     piece.AddComponent<ParticleAttachment>(&point, body.GroupIndex("Base"));
// and a renderer uploads DeformedPositions() and DeformedNormals() whenever DeformedVersion() moves.
class SoftBody : public Component, public MeshDeformer {
public:
    SoftBody() = default;
    explicit SoftBody(std::shared_ptr<const TriangleMesh> mesh, BlueprintOptions options = {}) {
        SetMesh(std::move(mesh), options);
    }
    ~SoftBody() override;

    // Builds the particles, clusters and skin from the mesh (in the object's space).
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh, BlueprintOptions options = {});
    const std::shared_ptr<const TriangleMesh>& Mesh() const { return _mesh; }
    const SoftBodyBlueprint& Blueprint() const { return _blueprint; }
    const std::vector<ParticleGroup>& Groups() const { return _blueprint.groups; }
    // The index of the group of that name, or -1.
    int GroupIndex(std::string_view name) const;

    // How hard the clusters pull back to their shape, 0 (not at all) to 1 (the stiffest jelly).
    float DeformationResistance() const { return _resistance; }
    void SetDeformationResistance(float resistance);
    // The farthest a particle may be pushed from where its shape wants it, in world units; 0 sets no limit.
    float MaximumDeformation() const { return _maxDeformation; }
    void SetMaximumDeformation(float distance);
    // How fast a wobble dies away, per second: particles are slowed toward the speed of their shape, so rigid
    // motion and falling are not slowed.
    float Damping() const { return _damping; }
    void SetDamping(float damping) { _damping = damping; }

    // Simulated now (enabled, active, under an enabled solver, with a mesh).
    bool Simulating() const;
    bool Sleeping() const { return _sleeping; }
    void WakeUp();
    // Puts the particles back into the rest shape where the transform puts it, at rest.
    void ResetParticles();

    int ParticleCount() const { return static_cast<int>(_x.size()); }
    const std::vector<glm::vec3>& ParticlePositions() const { return _x; }
    const std::vector<glm::vec3>& ParticleVelocities() const { return _v; }
    // World bounds of the particles, grown by their radii.
    Aabb ParticleBounds() const;

    // The mesh as it is to be drawn, in the object's space; computed when first asked after a change.
    const std::vector<glm::vec3>& DeformedPositions() const override;
    const std::vector<glm::vec3>& DeformedNormals() const override;
    unsigned DeformedVersion() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the solver: one fixed step of dt in substeps.
    void Step(const SoftBodySolver& solver, float dt, int substeps);

private:
    friend class SoftBodySolver;
    struct ClusterState {
        glm::vec3 restCenter{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 center{0};
        glm::mat3 restSpreadInverse{0};  // of the sum of q qᵀ over the rest offsets q; zero for a flat cluster
    };

    void FindSolver();
    void Substep(const SoftBodySolver& solver, float h, float fraction);
    void MatchShapes(const SoftBodySolver& solver, float h);
    void Collide(const SoftBodySolver& solver);
    bool GatherAttachments();
    void UpdateSleep(bool disturbed);
    void BuildOutput() const;
    void ComputeDeformedNormals() const;
    void Touch() { ++_version; }

    std::shared_ptr<const TriangleMesh> _mesh;
    SoftBodyBlueprint _blueprint;
    std::vector<glm::vec3> _restNormals;  // area-weighted normals of the rest mesh
    // The triangles around each vertex, listed vertex after vertex (_cornerStart[v] to _cornerStart[v + 1]).
    std::vector<int> _cornerStart, _cornerTriangles;
    float _resistance = 1;
    float _maxDeformation = 0.02f;
    float _damping = 14;

    Ref<SoftBodySolver> _solver;
    bool _ready = false;  // particles placed since the body last started simulating
    bool _sleeping = false;
    int _quietSteps = 0;

    // Particle state, world space.
    std::vector<glm::vec3> _x, _v, _previous, _goal, _lastGoal, _restWorld, _sleepAnchor;
    std::vector<glm::vec3> _pinFrom, _pinTo;
    std::vector<std::uint8_t> _pinned;
    std::vector<float> _goalWeight;
    std::vector<ClusterState> _clusters;  // the blueprint's clusters, then the whole body
    glm::mat3 _restBasis{1};              // the transform's linear part when the particles were placed
    glm::vec3 _restCenter{0};

    // Output.
    mutable unsigned _version = 1;
    mutable unsigned _builtVersion = 0;
    mutable unsigned _seenTransformVersion = 0;
    mutable bool _seenSimulating = false;
    mutable std::vector<glm::vec3> _positionsOut, _normalsOut, _faceNormals, _triangleNormals;
    mutable std::vector<glm::mat3> _particleLinear, _vertexLinear;
    mutable std::vector<glm::vec3> _particleOffset;
    mutable std::vector<float> _particleFrames;
    mutable std::vector<glm::quat> _blendScratch;
};

}  // namespace engine
