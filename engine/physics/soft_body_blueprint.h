#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/triangle_mesh.h"

namespace engine {

// A named set of particles that an attachment can hold.
struct ParticleGroup {
    std::string name;
    std::vector<int> particles;
};

struct BlueprintOptions {
    int particles = 100;  // about how many
    int clusters = 0;     // shape-matching clusters; 0 picks about one per eight particles
};

// How a soft body is made from its mesh, all in the mesh's space: particles just inside the surface and on an
// inner lattice, overlapping clusters that each keep their own shape, and for every vertex the four nearest
// particles that carry it. A particle's radius is its depth below the surface, so that the particles' outer
// hull is the mesh and a particle of the bottom touches the plane the mesh stands on.
struct SoftBodyBlueprint {
    std::vector<glm::vec3> restPositions;
    std::vector<float> radii;
    std::vector<std::vector<int>> clusters;
    // Per vertex: four particles and their weights (summing to 1).
    std::vector<glm::ivec4> skinParticles;
    std::vector<glm::vec4> skinWeights;
    // "Base" (the particles on the bottom, which a piece hangs from) first, then "All".
    std::vector<ParticleGroup> groups;
    float spacing = 0;  // distance between neighbouring particles

    int ParticleCount() const { return static_cast<int>(restPositions.size()); }
};

SoftBodyBlueprint BuildBlueprint(const TriangleMesh& mesh, const BlueprintOptions& options = {});

}  // namespace engine
