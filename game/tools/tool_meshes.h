#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Mesh;
}

namespace tincture {

struct LatheOptions {
    int segments = 32;
    glm::vec4 color{1};
    // Stretches the round section into an ellipse (x and z factors), for grips and wings.
    glm::vec2 sectionScale{1, 1};
    // Flat discs closing the profile where its first or last point lies off the axis.
    bool capStart = false, capEnd = false;
    // Texture v runs from heightRange.x (0) to heightRange.y (1); when the range is empty, along the profile.
    glm::vec2 heightRange{0, 0};
    glm::vec3 offset{0};
    // Flat facets, one normal a face, for cut stones and crystal.
    bool faceted = false;
    // Places the part after the offset: turns it, tilts it, scales it.
    glm::mat4 place{1};
};

// Builds the tools' meshes on the CPU: surfaces of revolution about y, tubes swept along paths, and quads,
// each with its own vertex colour, so that one material draws a part of several colours. Faces point
// outward by their vertex normals, whichever order the shapes are described in.
class MeshBuilder {
public:
    // A surface of revolution of the profile's points (radius, height). Its normals follow the profile smoothly;
    // a crease is a second call that starts where the first ended.
    MeshBuilder& Lathe(std::span<const glm::vec2> profile, const LatheOptions& options = {});
    MeshBuilder& Lathe(std::initializer_list<glm::vec2> profile, const LatheOptions& options = {}) {
        return Lathe(std::span<const glm::vec2>(profile.begin(), profile.size()), options);
    }
    // A round tube of the radius along the path, closed into a ring when asked.
    MeshBuilder& Sweep(std::span<const glm::vec3> path, float radius, int sides, glm::vec4 color, bool closed = false);
    // A box with flat faces.
    MeshBuilder& Box(glm::vec3 center, glm::vec3 size, glm::vec4 color);
    // A flat plate of the convex outline's points (x, y), the given thickness along z, placed as asked: fins,
    // petals, leaves.
    MeshBuilder& Plate(std::span<const glm::vec2> outline, float thickness, glm::vec4 color,
                       const glm::mat4& place = glm::mat4(1));
    MeshBuilder& Plate(std::initializer_list<glm::vec2> outline, float thickness, glm::vec4 color,
                       const glm::mat4& place = glm::mat4(1)) {
        return Plate(std::span<const glm::vec2>(outline.begin(), outline.size()), thickness, color, place);
    }
    // A unit square in the x-y plane, centred, facing -z, with texture coordinates 0..1.
    MeshBuilder& Quad(glm::vec4 color = glm::vec4(1));

    std::shared_ptr<engine::Mesh> Build() const;
    int VertexCount() const { return static_cast<int>(_positions.size()); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    std::span<const glm::vec3> Positions() const { return _positions; }
    std::span<const glm::vec3> Normals() const { return _normals; }
    std::span<const glm::vec2> Uvs() const { return _uvs; }
    std::span<const uint32_t> Indices() const { return _indices; }

private:
    uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 color);
    // Winds the triangle so that it faces along its corners' normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void Disc(glm::vec2 point, float direction, const LatheOptions& options);
    // Gives each triangle from firstIndex on corners of its own, with the face's normal.
    void Flatten(size_t firstIndex);
    // Moves the vertices from first on by the placement, normals with them.
    void Place(uint32_t first, const glm::mat4& place);

    std::vector<glm::vec3> _positions, _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec4> _colors;
    std::vector<uint32_t> _indices;
};

}  // namespace tincture
