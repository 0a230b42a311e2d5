#include "engine/physics/soft_body_blueprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/physics/aabb.h"
#include "engine/physics/intersect.h"
#include "engine/physics/triangle_tree.h"

namespace engine {
namespace {

// Samples closer than this share of the spacing to a surface sample are left out of the inner lattice.
constexpr float kLatticeGap = 0.75f;
// Inner lattice points must lie this share of half the spacing below the surface.
constexpr float kLatticeDepth = 0.9f;
// A cluster reaches this far, in units of the distance from the farthest particle to its nearest centre.
constexpr float kClusterReach = 1.5f;
constexpr int kMinClusterSize = 4;
constexpr int kParticlesPerCluster = 8;
constexpr int kMaxClusters = 32;
constexpr int kSearchSteps = 14;
constexpr int kMaxLatticePoints = 40000;

// Points by grid cell over a box, for "is there one near here".
class PointGrid {
public:
    PointGrid(const Aabb& box, float cell) : _origin(box.min), _cell(cell) {
        _size = glm::max(glm::ivec3(glm::floor(box.Size() / cell)) + 1, glm::ivec3(1));
        _cells.resize(static_cast<std::size_t>(_size.x) * _size.y * _size.z);
    }

    void Add(glm::vec3 p) { _cells[Index(Cell(p))].push_back(p); }
    bool AnyWithin(glm::vec3 p, float distance) const {
        const glm::ivec3 c = Cell(p);
        const int reach = static_cast<int>(std::ceil(distance / _cell));
        const glm::ivec3 low = glm::max(c - reach, glm::ivec3(0)), high = glm::min(c + reach, _size - 1);
        for (int x = low.x; x <= high.x; ++x)
            for (int y = low.y; y <= high.y; ++y)
                for (int z = low.z; z <= high.z; ++z)
                    for (glm::vec3 q : _cells[Index({x, y, z})])
                        if (glm::dot(q - p, q - p) < distance * distance) return true;
        return false;
    }

private:
    glm::ivec3 Cell(glm::vec3 p) const {
        return glm::clamp(glm::ivec3(glm::floor((p - _origin) / _cell)), glm::ivec3(0), _size - 1);
    }
    std::size_t Index(glm::ivec3 c) const { return (static_cast<std::size_t>(c.x) * _size.y + c.y) * _size.z + c.z; }

    glm::vec3 _origin;
    float _cell;
    glm::ivec3 _size;
    std::vector<std::vector<glm::vec3>> _cells;
};

struct Sampler {
    const TriangleMesh& mesh;
    std::vector<glm::vec3> normals;
    std::vector<int> order;  // vertices in a scrambled but fixed order, so that samples spread evenly
    TriangleTree tree;
    Aabb bounds;

    explicit Sampler(const TriangleMesh& m) : mesh(m) {
        if (mesh.normals.size() == mesh.positions.size())
            normals = mesh.normals;
        else
            ComputeNormals(mesh.positions, mesh.indices, normals);
        for (glm::vec3 p : mesh.positions) bounds.Encapsulate(p);
        // Whichever way the triangles wind, the normals must point out of the solid.
        float outward = 0;
        for (std::size_t i = 0; i < normals.size(); ++i)
            outward += glm::dot(normals[i], mesh.positions[i] - bounds.Center());
        if (outward < 0)
            for (auto& n : normals) n = -n;
        tree.Build(mesh.positions, mesh.indices);
        order.resize(mesh.positions.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::uint32_t state = 2463534242u;
        for (std::size_t i = order.size(); i > 1; --i) {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            std::swap(order[i - 1], order[state % i]);
        }
    }

    glm::vec3 Corner(int triangle, int k) const { return mesh.positions[mesh.indices[3 * triangle + k]]; }

    // Odd crossings of a ray going up (tilted a little, so that it never runs along an edge) mean inside.
    // An open-bottomed pillow counts as closed by the plane it stands on.
    bool Inside(glm::vec3 p) const {
        const glm::vec3 up = glm::normalize(glm::vec3(0.0013f, 1, 0.0021f));
        const glm::vec3 inverse = 1.0f / up;
        int crossings = 0;
        tree.Walk([&](const Aabb& b) { return b.RayEntry(p, inverse, 1e30f) >= 0; },
                  [&](int t) {
                      float tHit, u, v;
                      crossings +=
                          intersect::RayTriangle(p, up, Corner(t, 0), Corner(t, 1), Corner(t, 2), 1e30f, tHit, u, v);
                      return false;
                  });
        return crossings % 2 == 1;
    }

    bool NearSurface(glm::vec3 p, float distance) const {
        return tree.Walk([&](const Aabb& b) { return b.SquaredDistance(p) < distance * distance; },
                         [&](int t) {
                             const glm::vec3 q =
                                 intersect::ClosestPointOnTriangle(p, Corner(t, 0), Corner(t, 1), Corner(t, 2));
                             return glm::dot(q - p, q - p) < distance * distance;
                         });
    }

    // How far the solid goes in from a vertex, against its normal.
    float Thickness(int vertex, float cap) const {
        const glm::vec3 n = normals[vertex];
        const glm::vec3 start = mesh.positions[vertex] - n * (cap * 1e-3f);
        float nearest = cap;
        tree.Walk(
            [&](const Aabb& b) { return b.RayEntry(start, 1.0f / -n, nearest) >= 0; },
            [&](int t) {
                float tHit, u, v;
                if (intersect::RayTriangle(start, -n, Corner(t, 0), Corner(t, 1), Corner(t, 2), nearest, tHit, u, v))
                    nearest = std::min(nearest, tHit);
                return false;
            });
        return nearest;
    }

    // A particle sits below a surface sample by its own radius: half the spacing where the solid is thick
    // enough, less where it is thin or near the ground.
    void SurfaceParticle(int vertex, float spacing, glm::vec3& position, float& radius) const {
        const glm::vec3 v = mesh.positions[vertex], n = normals[vertex];
        float depth = std::min(spacing * 0.5f, Thickness(vertex, spacing) * 0.5f);
        if (1 + n.y > 1e-3f) depth = std::min(depth, (v.y - bounds.min.y) / (1 + n.y));
        depth = std::max(depth, 0.0f);
        position = v - n * depth;
        radius = depth;
    }

    // Particles for one spacing. With out null, only counts them.
    int Sample(float spacing, SoftBodyBlueprint* out) const {
        SoftBodyBlueprint scratch;
        SoftBodyBlueprint& bp = out ? *out : scratch;
        PointGrid surface(bounds, spacing), placed(bounds, spacing);
        for (int vertex : order) {
            const glm::vec3 v = mesh.positions[vertex];
            if (surface.AnyWithin(v, spacing)) continue;
            surface.Add(v);
            glm::vec3 p;
            float r;
            SurfaceParticle(vertex, spacing, p, r);
            bp.restPositions.push_back(p);
            bp.radii.push_back(r);
            placed.Add(p);
        }
        const glm::vec3 size = bounds.Size();
        const glm::ivec3 cells = glm::max(glm::ivec3(size / spacing), glm::ivec3(1));
        const glm::vec3 first{bounds.min.x + (size.x - (cells.x - 1) * spacing) * 0.5f, bounds.min.y + spacing * 0.5f,
                              bounds.min.z + (size.z - (cells.z - 1) * spacing) * 0.5f};
        for (int y = 0; y < cells.y; ++y)
            for (int x = 0; x < cells.x; ++x)
                for (int z = 0; z < cells.z; ++z) {
                    const glm::vec3 p = first + glm::vec3(x, y, z) * spacing;
                    if (placed.AnyWithin(p, spacing * kLatticeGap) || !Inside(p) ||
                        NearSurface(p, spacing * 0.5f * kLatticeDepth))
                        continue;
                    bp.restPositions.push_back(p);
                    bp.radii.push_back(spacing * 0.5f);
                }
        return bp.ParticleCount();
    }

    float FindSpacing(int target) const {
        const glm::vec3 size = glm::max(bounds.Size(), glm::vec3(1e-4f));
        // Surface samples alone outnumber the target several times over at the low end.
        float area = 0;
        for (int t = 0; t < mesh.TriangleCount(); ++t)
            area += 0.5f * glm::length(glm::cross(Corner(t, 1) - Corner(t, 0), Corner(t, 2) - Corner(t, 0)));
        float low = std::cbrt(size.x * size.y * size.z / kMaxLatticePoints);
        low = std::max({low, glm::length(size) / 400, std::sqrt(area / (4.0f * static_cast<float>(target)))});
        float high = glm::length(size);
        float best = high;
        int bestMiss = 1 << 30;
        for (int i = 0; i < kSearchSteps; ++i) {
            const float mid = std::sqrt(low * high);
            const int count = Sample(mid, nullptr);
            if (std::abs(count - target) < bestMiss) bestMiss = std::abs(count - target), best = mid;
            (count > target ? low : high) = mid;
        }
        return best;
    }
};

void MakeClusters(SoftBodyBlueprint& bp, int wanted) {
    const int n = bp.ParticleCount();
    const int count = std::clamp(wanted > 0 ? wanted : n / kParticlesPerCluster, 1, std::min(kMaxClusters, n));
    // Centres by farthest-point sampling, from the particle nearest the middle.
    glm::vec3 middle{0};
    for (glm::vec3 p : bp.restPositions) middle += p / static_cast<float>(n);
    std::vector<float> nearest(n, 1e30f);
    std::vector<int> centres;
    int next = 0;
    for (int i = 1; i < n; ++i)
        if (glm::distance(bp.restPositions[i], middle) < glm::distance(bp.restPositions[next], middle)) next = i;
    while (static_cast<int>(centres.size()) < count) {
        centres.push_back(next);
        for (int i = 0; i < n; ++i)
            nearest[i] = std::min(nearest[i], glm::distance(bp.restPositions[i], bp.restPositions[next]));
        next = static_cast<int>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
    }
    const float reach = std::max(*std::max_element(nearest.begin(), nearest.end()), bp.spacing) * kClusterReach;
    for (int c : centres) {
        std::vector<std::pair<float, int>> byDistance;
        for (int i = 0; i < n; ++i) byDistance.push_back({glm::distance(bp.restPositions[i], bp.restPositions[c]), i});
        std::sort(byDistance.begin(), byDistance.end());
        std::vector<int> members;
        for (auto [d, i] : byDistance)
            if (d <= reach || static_cast<int>(members.size()) < kMinClusterSize) members.push_back(i);
        std::sort(members.begin(), members.end());
        bp.clusters.push_back(std::move(members));
    }
}

// Each vertex follows its four nearest particles. A weight falls to zero at the distance of the fifth, so
// that weights change smoothly from one vertex to the next.
void MakeSkin(SoftBodyBlueprint& bp, const std::vector<glm::vec3>& vertices) {
    const int n = bp.ParticleCount();
    bp.skinParticles.resize(vertices.size());
    bp.skinWeights.resize(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        std::array<std::pair<float, int>, 5> closest;
        closest.fill({1e30f, 0});
        for (int i = 0; i < n; ++i) {
            const float d = glm::distance(vertices[v], bp.restPositions[i]);
            if (d >= closest[4].first) continue;
            closest[4] = {d, i};
            for (int k = 4; k > 0 && closest[k].first < closest[k - 1].first; --k)
                std::swap(closest[k], closest[k - 1]);
        }
        const int used = std::min(n, 4);
        const float edge = n > 4 ? closest[4].first : closest[used - 1].first * 1.5f + 1e-6f;
        glm::vec4 w{0};
        glm::ivec4 who{0};
        float sum = 0;
        for (int k = 0; k < used; ++k) {
            const float fall = edge > 0 ? 1 - closest[k].first / edge : 1;
            w[k] = std::max(fall * fall, 1e-8f);
            who[k] = closest[k].second;
            sum += w[k];
        }
        bp.skinParticles[v] = who;
        bp.skinWeights[v] = w / sum;
    }
}

void MakeGroups(SoftBodyBlueprint& bp, float floor) {
    ParticleGroup base{"Base", {}}, all{"All", {}};
    for (int i = 0; i < bp.ParticleCount(); ++i) {
        if (bp.restPositions[i].y - bp.radii[i] <= floor + bp.spacing * 0.25f) base.particles.push_back(i);
        all.particles.push_back(i);
    }
    bp.groups = {std::move(base), std::move(all)};
}

}  // namespace

SoftBodyBlueprint BuildBlueprint(const TriangleMesh& mesh, const BlueprintOptions& options) {
    SoftBodyBlueprint bp;
    if (mesh.positions.empty() || mesh.indices.size() < 3) return bp;
    const Sampler sampler(mesh);
    bp.spacing = sampler.FindSpacing(std::max(options.particles, 1));
    sampler.Sample(bp.spacing, &bp);
    MakeClusters(bp, options.clusters);
    MakeSkin(bp, mesh.positions);
    MakeGroups(bp, sampler.bounds.min.y);
    return bp;
}

}  // namespace engine
