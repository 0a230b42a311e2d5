#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A triangle list in an object's space, as physics sees it: positions, optional normals and texture
// coordinates (one per position), three indices a triangle.
struct TriangleMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// Area-weighted vertex normals of the triangles, unit length (zero for a vertex of no triangle).
void ComputeNormals(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                    std::vector<glm::vec3>& normals);

// A component that moves the vertices of its object's mesh (a soft body). Colliders and renderers of the
// same object read the moved vertices from it, in the object's space, and cache against the version.
class MeshDeformer {
public:
    virtual ~MeshDeformer() = default;
    virtual const std::vector<glm::vec3>& DeformedPositions() const = 0;
    virtual const std::vector<glm::vec3>& DeformedNormals() const = 0;
    // Moves whenever the deformed vertices change.
    virtual unsigned DeformedVersion() const = 0;
};

}  // namespace engine
