/*
 * Supports the level tests with the path of the assets, measurements of piece meshes, and a
 * preview picture drawn on the CPU. SavePreview fills one canvas twice as wide as it is high:
 * DrawFlat blends masks and details into the left half, DrawMeshes rasterises the triangles into
 * the right half with a depth buffer, and the result is written as a PNG. Inspect and OutlineArea
 * only read a mesh and return numbers for the tests to judge.
 */
#include "tests/game/level/level_test_support.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace tincture::testing {
namespace {

// Pixels along each half of the picture and also pixels per world unit, so one unit spans a whole
// half.
constexpr int kSide = 640;
constexpr float kTilt = 0.85f;  // radians from straight down, toward the player
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.5f));
const glm::vec3 kBackground(0.86f, 0.84f, 0.97f);

// Rows are stored one after another from the top. A larger depth is nearer to the viewer, so the
// buffer starts far below any real value and the first triangle at a pixel always wins.
struct Canvas {
    int width, height;
    std::vector<glm::vec3> colors;
    std::vector<float> depth;

    Canvas(int w, int h) : width(w), height(h), colors(w * h, kBackground), depth(w * h, -1e9f) {}
    glm::vec3& At(int x, int y) { return colors[y * width + x]; }
};

glm::vec4 Detail(const PieceDetails& details, glm::vec2 uv) {
    // Takes the nearest texel. A coordinate of exactly 1 would give an index equal to size, one
    // past the end, so it is clamped to the last texel.
    int x = std::clamp(static_cast<int>(uv.x * details.size), 0, details.size - 1);
    int y = std::clamp(static_cast<int>(uv.y * details.size), 0, details.size - 1);
    const uint8_t* p = &details.pixels[(static_cast<size_t>(y) * details.size + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Left half: the flat picture, world x -0.5..0.5 and z -0.44..0.56.
void DrawFlat(const Level& level, Canvas& canvas) {
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Samples the pixel's centre. Rows run downward while z runs upward, hence the
            // subtraction: pixel (0, 0) is at about x -0.499 and z 0.559.
            glm::vec2 world(-0.5f + (x + 0.5f) / kSide, 0.56f - (y + 0.5f) / kSide);
            glm::vec3 color = kBackground;
            // Pieces are blended in list order, so a later one covers an earlier one where their
            // masks overlap.
            for (auto& piece : level.pieces) {
                glm::vec2 uv = piece.square.Uv(world);
                if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) continue;
                color = glm::mix(color, piece.color.rgb, piece.mask.Sample(uv));
                auto mark = Detail(piece.details, uv);
                color = glm::mix(color, glm::vec3(mark), mark.a);
            }
            canvas.At(x, y) = color;
        }
    }
}

// Right half: the meshes, orthographic from above the player's side, lit from the top left.
void DrawMeshes(const Level& level, Canvas& canvas) {
    float c = std::cos(kTilt), s = std::sin(kTilt);
    // Gives pixel x, pixel y and depth. The world origin lands at x 640 + 320 = 960 and y 0.62 *
    // 640 = 396.8, with depth 0.
    auto project = [&](glm::vec3 p) {
        float up = p.z * c + p.y * s;
        return glm::vec3(kSide + (p.x + 0.5f) * kSide, (0.62f - up) * kSide, p.y * c - p.z * s);
    };
    glm::vec3 view = glm::normalize(glm::vec3(0, s, -c));
    for (auto& piece : level.pieces) {
        auto& m = piece.mesh;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            uint32_t id[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
            glm::vec3 q[3] = {project(m.positions[id[0]]), project(m.positions[id[1]]), project(m.positions[id[2]])};
            // Clamped to the start of the right half, so a wide mesh cannot draw over the flat
            // picture.
            int x0 = std::max(kSide, static_cast<int>(std::min({q[0].x, q[1].x, q[2].x})));
            int x1 = std::min(2 * kSide - 1, static_cast<int>(std::max({q[0].x, q[1].x, q[2].x})) + 1);
            int y0 = std::max(0, static_cast<int>(std::min({q[0].y, q[1].y, q[2].y})));
            int y1 = std::min(kSide - 1, static_cast<int>(std::max({q[0].y, q[1].y, q[2].y})) + 1);
            // Twice the signed area. Dividing the weights by it makes them positive inside the
            // triangle for either winding, so back faces are drawn too and depth decides what is
            // seen. Triangles seen edge-on are skipped, since they would divide by almost zero.
            float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
            if (std::abs(area) < 1e-9f) continue;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    glm::vec2 p(x + 0.5f, y + 0.5f);
                    float w0 = ((q[1].x - p.x) * (q[2].y - p.y) - (q[1].y - p.y) * (q[2].x - p.x)) / area;
                    float w1 = ((q[2].x - p.x) * (q[0].y - p.y) - (q[2].y - p.y) * (q[0].x - p.x)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    float depth = w0 * q[0].z + w1 * q[1].z + w2 * q[2].z;
                    float& d = canvas.depth[y * canvas.width + x];
                    // At equal depth the triangle drawn first stays.
                    if (depth <= d) continue;
                    d = depth;
                    glm::vec3 n = glm::normalize(w0 * m.normals[id[0]] + w1 * m.normals[id[1]] + w2 * m.normals[id[2]]);
                    glm::vec2 uv = w0 * m.uvs[id[0]] + w1 * m.uvs[id[1]] + w2 * m.uvs[id[2]];
                    glm::vec3 base = piece.color.rgb;
                    auto mark = Detail(piece.details, uv);
                    base = glm::mix(base, glm::vec3(mark), mark.a);
                    float diffuse = std::max(0.0f, glm::dot(n, kLight));
                    float shine = std::pow(std::max(0.0f, glm::dot(n, glm::normalize(kLight + view))), 60.0f);
                    // A surface turned away from the light keeps 0.45 of its colour. One facing it
                    // reaches 1.05 before any shine, so the result is capped at 1.
                    canvas.At(x, y) = glm::min(base * (0.45f + 0.6f * diffuse) + glm::vec3(0.7f * shine), glm::vec3(1));
                }
            }
        }
    }
}

}  // namespace

std::filesystem::path AssetsFolder() {
    // Resolved from the running program and not from the working directory, so tests can be
    // started from anywhere. This relies on Linux's /proc, and canonical throws if the path cannot
    // be resolved.
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "assets";
}

MeshFacts Inspect(const PieceMesh& mesh) {
    MeshFacts facts;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        uint32_t id[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        // Ordering the two ends gives an edge the same key from both of its triangles. A closed
        // surface uses each edge twice, so one use means an opening and more than two mean
        // surfaces that share an edge.
        for (int e = 0; e < 3; ++e) ++edges[std::minmax(id[e], id[(e + 1) % 3])];
        glm::vec3 a = mesh.positions[id[0]], b = mesh.positions[id[1]], c = mesh.positions[id[2]];
        glm::vec3 normal = mesh.normals[id[0]] + mesh.normals[id[1]] + mesh.normals[id[2]];
        // Counts triangles whose winding points against the sum of their vertex normals.
        facts.flipped += glm::dot(glm::cross(b - a, c - a), normal) < 0;
    }
    for (auto& [edge, uses] : edges) {
        if (uses == 1) {
            ++facts.openEdges;
            // An open edge counts as off the table when either end is above it, so a mesh left
            // open underneath gives zero here.
            facts.openEdgesOffTable += mesh.positions[edge.first].y > 1e-6f || mesh.positions[edge.second].y > 1e-6f;
        }
        facts.overusedEdges += uses > 2;
    }
    // One NaN or infinity makes the whole mesh not finite, and later vertices cannot set the flag
    // back.
    for (size_t v = 0; v < mesh.positions.size(); ++v)
        for (int k = 0; k < 3; ++k)
            facts.finite = facts.finite && std::isfinite(mesh.positions[v][k]) && std::isfinite(mesh.normals[v][k]);
    return facts;
}

float OutlineArea(const PieceMesh& mesh) {
    double area = 0;
    for (auto& outline : mesh.outlines) {
        for (size_t k = 0; k < outline.size(); ++k) {
            glm::vec2 a = outline[k], b = outline[(k + 1) % outline.size()];
            // The shoelace sum: a unit square listed counterclockwise gives 0.5 * (0 + 1 + 1 + 0)
            // = 1. Clockwise outlines count as negative, so holes wound the other way are
            // subtracted.
            area += 0.5 * (a.x * b.y - a.y * b.x);
        }
    }
    return static_cast<float>(area);
}

void SavePreview(const Level& level, const std::filesystem::path& file) {
    Canvas canvas(2 * kSide, kSide);
    DrawFlat(level, canvas);
    DrawMeshes(level, canvas);
    std::vector<uint8_t> bytes;
    for (auto& c : canvas.colors)
        for (int k = 0; k < 3; ++k)
            bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255)));
    // The surface uses the memory of bytes without copying it, so the vector must stay alive and
    // unchanged until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.width, canvas.height, 24,
                                                              canvas.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) throw std::runtime_error(SDL_GetError());
    int saved = IMG_SavePNG(surface, file.string().c_str());
    // Freed before the result is checked, so a failed save does not leak the surface when it
    // throws.
    SDL_FreeSurface(surface);
    if (saved != 0) throw std::runtime_error(SDL_GetError());
}

}  // namespace tincture::testing
