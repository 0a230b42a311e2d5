/*
 * Computes smooth vertex normals by summing the cross products of the surrounding triangles and
 * then scaling each sum to unit length.
 */
#include "engine/physics/triangle_mesh.h"

namespace engine {

void ComputeNormals(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                    std::vector<glm::vec3>& normals) {
    normals.assign(positions.size(), glm::vec3(0));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        // The cross product's length is twice the area, which weighs each face.
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[t + k]] += face;
    }
    for (auto& n : normals) {
        const float length = glm::length(n);
        // A vertex of no triangle, or one whose faces cancel out, stays zero instead of becoming
        // NaN.
        if (length > 0) n /= length;
    }
}

}  // namespace engine
