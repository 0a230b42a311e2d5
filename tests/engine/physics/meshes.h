#pragma once

#include <cmath>
#include <memory>

#include "engine/physics/triangle_mesh.h"

namespace engine::testing {

// A round piece as the level builder makes them: height 1.25 * sqrt(u) over a disc, where u solves
// Δu = -1 with u = 0 on the rim. Texture space is the disc's square, u along +x and v along +z. The
// bottom is open (the table closes it) unless closed is set.
// With normals, each vertex gets the height field's own (horizontal on the rim), as the level builder's smoothed
// gradient gives.
inline std::shared_ptr<TriangleMesh> Pillow(float radius = 0.5f, int rings = 30, int segments = 100,
                                            bool closed = false, bool normals = false) {
    auto mesh = std::make_shared<TriangleMesh>();
    auto height = [&](float r) { return 1.25f * std::sqrt(std::max(radius * radius - r * r, 0.0f) / 4); };
    auto add = [&](float x, float y, float z) {
        mesh->positions.push_back({x, y, z});
        mesh->uvs.push_back({(x + radius) / (2 * radius), (z + radius) / (2 * radius)});
        if (normals) {
            const float side = std::sqrt(std::max(radius * radius - x * x - z * z, 1e-6f));
            mesh->normals.push_back(glm::normalize(glm::vec3(0.625f * x / side, 1, 0.625f * z / side)));
        }
        return static_cast<std::uint32_t>(mesh->positions.size() - 1);
    };
    const std::uint32_t top = add(0, height(0), 0);
    for (int ring = 1; ring <= rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            const float r = radius * ring / rings, a = 2 * 3.14159265f * s / segments;
            add(r * std::cos(a), height(r), r * std::sin(a));
        }
    auto at = [&](int ring, int s) { return ring == 0 ? top : 1 + (ring - 1) * segments + (s % segments); };
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    for (int s = 0; s < segments; ++s) tri(top, at(1, s + 1), at(1, s));
    for (int ring = 1; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            tri(at(ring, s), at(ring, s + 1), at(ring + 1, s + 1));
            tri(at(ring, s), at(ring + 1, s + 1), at(ring + 1, s));
        }
    if (closed) {
        const std::uint32_t bottom = add(0, 0, 0);
        if (normals) mesh->normals.back() = {0, -1, 0};
        for (int s = 0; s < segments; ++s) tri(bottom, at(rings, s), at(rings, s + 1));
    }
    return mesh;
}

inline float PillowHeight(float radius, float r) {
    return 1.25f * std::sqrt(std::max(radius * radius - r * r, 0.0f) / 4);
}

// A flat square in the plane y = 0, from -half to half, in cells × cells quads.
inline std::shared_ptr<TriangleMesh> Sheet(float half, int cells) {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            const float x = -half + 2 * half * i / cells, z = -half + 2 * half * j / cells;
            mesh->positions.push_back({x, 0, z});
            mesh->uvs.push_back({static_cast<float>(i) / cells, static_cast<float>(j) / cells});
        }
    auto at = [&](int i, int j) { return static_cast<std::uint32_t>(i * (cells + 1) + j); };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            mesh->indices.insert(mesh->indices.end(),
                                 {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    return mesh;
}

}  // namespace engine::testing
