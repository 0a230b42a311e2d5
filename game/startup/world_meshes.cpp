/*
 * Builds two meshes in code, the table's rectangle and the candy drop. Both lay out a grid of
 * vertices row by row, join neighbouring rows with two triangles per cell and use the same
 * winding, so that the front faces look up from the table and out of the drop.
 */
#include "game/startup/world_meshes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/mesh.h"

namespace tincture {
namespace {

constexpr int kTableRows = 16;
constexpr int kDropRings = 16;
constexpr int kDropSegments = 32;

}  // namespace

std::shared_ptr<engine::Mesh> TableMesh(float minX, float maxX, float minZ, float maxZ, glm::vec4 nearColor,
                                        glm::vec4 farColor) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    // Rows along z carry the fade; the corners of each row are enough across x.
    for (int row = 0; row <= kTableRows; ++row) {
        const float t = float(row) / kTableRows;
        const float z = minZ + (maxZ - minZ) * t;
        for (float x : {minX, maxX}) {
            positions.push_back({x, 0, z});
            normals.push_back({0, 1, 0});
            colors.push_back(glm::mix(nearColor, farColor, t));
        }
        if (row == 0) continue;
        // The first pair of rows gives a = 0, b = 1, c = 2, d = 3 and so the triangles (0, 2, 1)
        // and (1, 2, 3).
        const uint32_t a = 2 * (row - 1), b = a + 1, c = a + 2, d = a + 3;
        // Clockwise seen from above: the normal of (a, b, c) is cross(b - a, c - a), up.
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    auto mesh = engine::Mesh::Create();
    mesh->SetPositions(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetIndices(indices);
    return mesh;
}

std::shared_ptr<engine::Mesh> DropMesh(float radius, float height) {
    std::vector<glm::vec3> positions, normals;
    std::vector<uint32_t> indices;
    for (int ring = 0; ring <= kDropRings; ++ring) {
        const float theta = std::numbers::pi_v<float> * ring / kDropRings;
        // The last vertex of a ring repeats the first one's place, so the index loop can use a + 1
        // without wrapping round.
        for (int segment = 0; segment <= kDropSegments; ++segment) {
            const float phi = 2 * std::numbers::pi_v<float> * segment / kDropSegments;
            const glm::vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            // Adding 1 to unit.y puts the lowest point at y = 0; with radius 1 and height 0.5 the
            // top is at y = 1.
            positions.push_back({unit.x * radius, (unit.y + 1) * radius * height, unit.z * radius});
            // A squashed sphere's normals scale inversely to its axes: x and z times height equals
            // y divided by it, once normalized.
            normals.push_back(glm::normalize(glm::vec3(unit.x * height, unit.y, unit.z * height)));
        }
    }
    const uint32_t stride = kDropSegments + 1;
    for (int ring = 0; ring < kDropRings; ++ring)
        for (int segment = 0; segment < kDropSegments; ++segment) {
            // With a stride of 33 the first cell is a = 0, b = 1, c = 33, d = 34. At the poles one
            // triangle of each cell has no area.
            const uint32_t a = ring * stride + segment, b = a + 1, c = a + stride, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    auto mesh = engine::Mesh::Create();
    mesh->SetPositions(positions);
    mesh->SetNormals(normals);
    mesh->SetIndices(indices);
    return mesh;
}

}  // namespace tincture
