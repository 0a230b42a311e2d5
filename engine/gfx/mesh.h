#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

// Static meshes are uploaded once; dynamic ones expect new positions (and normals) every frame, as soft bodies do.
enum class MeshUsage { Static, Dynamic };

// Triangles over vertex arrays. Positions are required; missing normals read (0, 1, 0), uvs 0 and colours white.
// Front faces wind clockwise as seen from the front: the normal of (a, b, c) is cross(b - a, c - a).
// Changes reach the GPU at the next draw, as cheap sub-uploads when the vertex count stays the same.
class Mesh {
    struct Key {};

public:
    static std::shared_ptr<Mesh> Create(MeshUsage usage = MeshUsage::Static);
    Mesh(Key, MeshUsage usage);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void SetPositions(std::span<const glm::vec3> positions);
    void SetNormals(std::span<const glm::vec3> normals);
    void SetUvs(std::span<const glm::vec2> uvs);
    void SetColors(std::span<const glm::vec4> colors);
    void SetIndices(std::span<const uint32_t> indices);
    void Clear();

    std::span<const glm::vec3> Positions() const { return _positions; }
    std::span<const glm::vec3> Normals() const { return _normals; }
    std::span<const glm::vec2> Uvs() const { return _uvs; }
    std::span<const glm::vec4> Colors() const { return _colors; }
    std::span<const uint32_t> Indices() const { return _indices; }
    int VertexCount() const { return int(_positions.size()); }
    int TriangleCount() const { return int(_indices.size() / 3); }
    MeshUsage Usage() const { return _usage; }
    // Moves on whenever the shape changes (positions or triangles), for caches of what the mesh looks like.
    uint64_t ShapeVersion() const { return _shapeVersion; }
    // Moves on whenever anything that the mesh draws changes.
    uint64_t Revision() const { return _revision; }

    // Area-weighted smooth normals from the triangles; no allocation once the array has its size.
    void RecalculateNormals();
    // Kept up to date by SetPositions.
    const Bounds& GetBounds() const { return _bounds; }

    // For the drawing code: uploads what changed and draws the triangles with the bound program.
    void Draw();

private:
    enum Slot { kPositions, kNormals, kUvs, kColors, kSlots };
    struct Buffer {
        uint32_t name = 0;
        int64_t bytes = 0;
        bool dirty = false;
    };

    void Upload();
    void UploadBuffer(Buffer& buffer, uint32_t target, const void* data, int64_t bytes);
    void RecalculateBounds();

    MeshUsage _usage;
    std::vector<glm::vec3> _positions, _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec4> _colors;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    std::array<Buffer, kSlots> _buffers{};
    Buffer _indexBuffer;
    uint32_t _vertexArray = 0;
    uint32_t _generation = 0;
    bool _layoutDirty = true;
    uint64_t _shapeVersion = 0;
    uint64_t _revision = 0;
};

}  // namespace engine
