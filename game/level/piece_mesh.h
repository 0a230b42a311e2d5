#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tincture {

// A piece's texture space: the square u = 0..1 along +x, v = 0..1 along +z on the table, in world units.
struct TextureSquare {
    glm::vec2 min{};  // world (x, z) of u = v = 0
    float size = 0;   // world length of a side

    glm::vec2 Uv(glm::vec2 xz) const { return (xz - min) / size; }
    glm::vec2 World(glm::vec2 uv) const { return min + uv * size; }
};

// How much of each cell of a square grid a piece covers, 0..1: its shape once later pieces have cut it.
struct CoverageGrid {
    int size = 0;               // cells along a side
    glm::vec2 origin{};         // world (x, z) of the outer corner of cell (0, 0)
    float cell = 0;             // world length of a cell's side
    std::vector<float> values;  // row after row, rows along +z

    float At(int i, int j) const { return values[static_cast<size_t>(j) * size + i]; }
    glm::vec2 Center(int i, int j) const { return origin + (glm::vec2(i, j) + 0.5f) * cell; }
};

// u of Δu = -1 inside the piece, u = 0 on its outline (where the coverage crosses one half), in world units
// on the coverage grid's cells. Just past the outline u goes on linearly below zero; farther out it is zero.
struct PillowField {
    int size = 0;
    glm::vec2 origin{};
    float cell = 0;
    std::vector<float> u;
    std::vector<glm::vec2> gradient;  // smoothed ∇u along (x, z)

    // Bilinear between cell centres.
    float U(glm::vec2 xz) const;
    glm::vec2 Gradient(glm::vec2 xz) const;
};

PillowField SolvePillow(const CoverageGrid& coverage);

// Height of the piece's top above the table where the pillow field is u: a short skirt plus the pillow, raised by
// the piece's plumpness.
float PillowHeight(float u, float plumpness = 1);
// How much a piece whose field peaks at that u is raised: 1 for all but small pieces, which stand about as high as
// one 0.3 wide (their shape kept, and by a bounded factor).
float Plumpness(float peakU);

// A piece's soft-candy mesh, in world units from the level's origin on the table (y = 0). Its top is the pillow
// over the piece's shape; round its outline it falls to the table and tucks under. The bottom is left open.
struct PieceMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;     // in the piece's texture square
    std::vector<uint32_t> indices;  // triangles; cross(b - a, c - a) points out of the piece
    // The outline of the piece's footprint where its side meets the top's rim: closed loops of world (x, z), the
    // piece on their left (holes run the other way).
    std::vector<std::vector<glm::vec2>> outlines;
    glm::vec3 peak{};  // the top of the pillow

    size_t TriangleCount() const { return indices.size() / 3; }
};

// Empty when the piece is too thin to stand (under about two hundredths wide).
PieceMesh BuildPieceMesh(const CoverageGrid& coverage, const TextureSquare& square);

}  // namespace tincture
