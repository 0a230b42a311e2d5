#include "game/level/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tincture {
namespace {

constexpr float kInside = 0.5f;  // coverage at the outline

// The solve: Shortley-Weller arms put the outline between cell centres where the coverage crosses one half; an arm
// is kept from vanishing so that a cell the outline barely misses does not stiffen the sweeps.
constexpr float kMinArm = 0.1f;
constexpr float kOverRelaxation = 1.8f;
constexpr int kCoarsest = 16;            // no level of the solve is smaller than this
constexpr int kSweeps[] = {20, 30, 60};  // finest level first
constexpr int kGradientBlurs = 2;

// The shape of the candy, in world units. The pillow is the trial's 1.25 √u, a little flatter for our world's scale:
// a piece 0.3 wide stands about 0.09 high.
constexpr float kPillowScale = 1.25f * 0.85f;
// A small piece's pillow is raised, its shape kept, until it stands as high as one about 0.3 wide, so that it does not
// read as a hole in the larger piece round it; by at most this much, so that a thin strip stays a round cord.
constexpr float kPlumpPeak = 0.08f;
constexpr float kMaxPlumpness = 2.4f;
constexpr float kSkirtHeight = 0.008f;  // the rim's height above the table, where the side turns under
constexpr float kSkirtTuck = 0.008f;    // how far the side tucks under the rim to meet the table
constexpr float kRimWidth = 0.01f;      // the steep band inside the outline, drawn in rings rather than the lattice
constexpr int kRimRings = 3;
constexpr int kSkirtRings = 2;
// Where the outline turns sharply outward, the rings fan out round the corner in steps of at most this angle.
constexpr float kFanStep = 0.35f;

// The top's lattice: about a hundredth apart, which the screen shows as smooth, but wider on a large piece so that it
// costs no more than about this many triangles.
constexpr int kTargetTriangles = 2000;
constexpr float kMinSpacing = 0.012f;
constexpr float kMaxSpacing = 0.025f;
constexpr float kLatticeTriangleArea = 0.4330127f;  // of an equilateral triangle of side 1
constexpr float kLoopVerticesPerSpacing = 1.2f;     // the outline crosses about this many lattice edges per spacing
// Deep inside the top, at least this many spacings from its edge, the lattice is twice as coarse: the pillow is
// smooth there, and only the rings round it make the outline.
constexpr float kCoarseMargin = 1.0f;
// A lattice point this close to the outline, as a share of its edge, moves onto it: no sliver triangles.
constexpr float kSnap = 0.3f;
constexpr int kLoopSmoothing = 3;

float Bilinear(const std::vector<float>& values, int size, glm::vec2 origin, float cell, glm::vec2 xz) {
    glm::vec2 f = (xz - origin) / cell - 0.5f;
    int i = std::clamp(static_cast<int>(std::floor(f.x)), 0, size - 2);
    int j = std::clamp(static_cast<int>(std::floor(f.y)), 0, size - 2);
    float tx = std::clamp(f.x - i, 0.0f, 1.0f), ty = std::clamp(f.y - j, 0.0f, 1.0f);
    auto at = [&](int x, int y) { return values[static_cast<size_t>(y) * size + x]; };
    float bottom = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
    float top = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
    return bottom + (top - bottom) * ty;
}

// ---- The pillow field -------------------------------------------------------------------------------------------

constexpr int kDx[4] = {1, -1, 0, 0};
constexpr int kDy[4] = {0, 0, 1, -1};

// Where the outline crosses the link from an inside cell's centre to an outside one's, as a share of the link. Across
// a straight edge the coverage is one half at the edge and changes by the distance, but only within half a cell of
// it, so the crossing is (inside - 1/2) + outside rather than where the two would meet in a straight line.
float Crossing(float inside, float outside) {
    return std::clamp(inside - kInside + outside, 0.0f, 1.0f);
}

float Arm(float inside, float outside) {
    return std::max(Crossing(inside, outside), kMinArm);
}

struct Stencil {
    int index;
    int neighbours[4];  // -1 where the arm ends on the outline
    float weights[4];
    float diagonal;
};

struct SolveLevel {
    int size;
    float cell;
    std::vector<float> coverage;
    std::vector<float> u;
    std::vector<Stencil> red, black;
};

float CoverageAt(const SolveLevel& level, int i, int j) {
    if (i < 0 || j < 0 || i >= level.size || j >= level.size) return 0;
    return level.coverage[static_cast<size_t>(j) * level.size + i];
}

void BuildStencils(SolveLevel& level) {
    for (int j = 0; j < level.size; ++j) {
        for (int i = 0; i < level.size; ++i) {
            float m = CoverageAt(level, i, j);
            if (m < kInside) continue;
            Stencil s{.index = j * level.size + i};
            float arms[4];
            for (int d = 0; d < 4; ++d) {
                float n = CoverageAt(level, i + kDx[d], j + kDy[d]);
                bool inside = n >= kInside;
                arms[d] = inside ? 1.0f : Arm(m, n);
                s.neighbours[d] = inside ? s.index + kDx[d] + kDy[d] * level.size : -1;
            }
            // Δu at uneven arms a (ahead) and b (behind): 2 / (a + b) * ((u_a - u) / a + (u_b - u) / b).
            for (int d = 0; d < 4; ++d) s.weights[d] = 2.0f / (arms[d] * (arms[d] + arms[d ^ 1]));
            s.diagonal = s.weights[0] + s.weights[1] + s.weights[2] + s.weights[3];
            ((i + j) % 2 ? level.black : level.red).push_back(s);
        }
    }
}

void Relax(SolveLevel& level, int sweeps) {
    float source = level.cell * level.cell;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (auto* colour : {&level.red, &level.black}) {
            for (auto& s : *colour) {
                float sum = source;
                for (int d = 0; d < 4; ++d)
                    if (s.neighbours[d] >= 0) sum += s.weights[d] * level.u[s.neighbours[d]];
                float& u = level.u[s.index];
                u += kOverRelaxation * (sum / s.diagonal - u);
            }
        }
    }
}

SolveLevel Halve(const SolveLevel& fine) {
    SolveLevel coarse{.size = fine.size / 2, .cell = fine.cell * 2};
    coarse.coverage.resize(static_cast<size_t>(coarse.size) * coarse.size);
    for (int j = 0; j < coarse.size; ++j)
        for (int i = 0; i < coarse.size; ++i)
            coarse.coverage[static_cast<size_t>(j) * coarse.size + i] =
                (CoverageAt(fine, 2 * i, 2 * j) + CoverageAt(fine, 2 * i + 1, 2 * j) +
                 CoverageAt(fine, 2 * i, 2 * j + 1) + CoverageAt(fine, 2 * i + 1, 2 * j + 1)) /
                4;
    return coarse;
}

// The coarse solution, bilinear, as the fine level's first guess.
void Prolong(const SolveLevel& coarse, SolveLevel& fine) {
    for (auto* colour : {&fine.red, &fine.black}) {
        for (auto& s : *colour) {
            int i = s.index % fine.size, j = s.index / fine.size;
            glm::vec2 xz((i + 0.5f) * fine.cell, (j + 0.5f) * fine.cell);
            fine.u[s.index] = std::max(0.0f, Bilinear(coarse.u, coarse.size, {}, coarse.cell, xz));
        }
    }
}

// Continues u two cells past the outline along the links, so that it crosses zero where the outline is.
void Extend(const SolveLevel& level, std::vector<float>& u, std::vector<char>& known) {
    int n = level.size;
    known.assign(u.size(), 0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) known[static_cast<size_t>(j) * n + i] = CoverageAt(level, i, j) >= kInside;
    std::vector<float> sum(u.size()), count(u.size());
    for (int ring = 1; ring <= 2; ++ring) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        std::fill(count.begin(), count.end(), 0.0f);
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                size_t k = static_cast<size_t>(j) * n + i;
                if (known[k]) continue;
                for (int d = 0; d < 4; ++d) {
                    int ni = i - kDx[d], nj = j - kDy[d], fi = ni - kDx[d], fj = nj - kDy[d];
                    if (ni < 0 || nj < 0 || ni >= n || nj >= n) continue;
                    size_t nk = static_cast<size_t>(nj) * n + ni;
                    if (known[nk] != (ring == 1 ? 1 : 2)) continue;
                    if (ring == 1) {
                        // Zero at the arm's end: one cell on is u (1 - 1 / arm).
                        float arm = Arm(CoverageAt(level, ni, nj), CoverageAt(level, i, j));
                        sum[k] += u[nk] * (1 - 1 / arm);
                        count[k] += 1;
                    } else if (fi >= 0 && fj >= 0 && fi < n && fj < n && known[static_cast<size_t>(fj) * n + fi]) {
                        sum[k] += 2 * u[nk] - u[static_cast<size_t>(fj) * n + fi];
                        count[k] += 1;
                    }
                }
            }
        }
        for (size_t k = 0; k < u.size(); ++k)
            if (count[k] > 0) u[k] = sum[k] / count[k], known[k] = static_cast<char>(ring + 1);
    }
}

std::vector<glm::vec2> SmoothedGradient(const std::vector<float>& u, const std::vector<char>& known, int n,
                                        float cell) {
    auto value = [&](int i, int j, float& out) {
        if (i < 0 || j < 0 || i >= n || j >= n || !known[static_cast<size_t>(j) * n + i]) return false;
        out = u[static_cast<size_t>(j) * n + i];
        return true;
    };
    std::vector<glm::vec2> gradient(u.size(), glm::vec2(0));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            float c, a, b;
            if (!value(i, j, c)) continue;
            glm::vec2 g(0);
            for (int axis = 0; axis < 2; ++axis) {
                int dx = axis == 0, dy = axis == 1;
                bool ahead = value(i + dx, j + dy, a), behind = value(i - dx, j - dy, b);
                if (ahead && behind)
                    g[axis] = (a - b) / (2 * cell);
                else if (ahead)
                    g[axis] = (a - c) / cell;
                else if (behind)
                    g[axis] = (c - b) / cell;
            }
            gradient[static_cast<size_t>(j) * n + i] = g;
        }
    }
    for (int blur = 0; blur < kGradientBlurs; ++blur) {
        std::vector<glm::vec2> blurred(gradient.size(), glm::vec2(0));
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                float dummy;
                if (!value(i, j, dummy)) continue;
                glm::vec2 sum(0);
                float count = 0;
                for (int y = j - 1; y <= j + 1; ++y)
                    for (int x = i - 1; x <= i + 1; ++x)
                        if (value(x, y, dummy)) sum += gradient[static_cast<size_t>(y) * n + x], count += 1;
                blurred[static_cast<size_t>(j) * n + i] = sum / count;
            }
        }
        gradient = std::move(blurred);
    }
    return gradient;
}

// ---- The outline ------------------------------------------------------------------------------------------------

struct Segment {
    glm::vec2 a, b;
};

// Marching squares over the cell centres at the outline's coverage; each saddle is settled by its centre.
std::vector<Segment> Contour(const CoverageGrid& grid) {
    auto at = [&](int i, int j) { return i < 0 || j < 0 || i >= grid.size || j >= grid.size ? 0.0f : grid.At(i, j); };
    std::vector<Segment> segments;
    for (int j = -1; j < grid.size; ++j) {
        for (int i = -1; i < grid.size; ++i) {
            float v[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            glm::vec2 p[4] = {grid.Center(i, j), grid.Center(i + 1, j), grid.Center(i + 1, j + 1),
                              grid.Center(i, j + 1)};
            glm::vec2 cross[4];
            bool crossed[4];
            int crossings = 0;
            for (int e = 0; e < 4; ++e) {
                int f = (e + 1) % 4;
                crossed[e] = (v[e] >= kInside) != (v[f] >= kInside);
                if (!crossed[e]) continue;
                cross[e] = v[e] >= kInside ? p[e] + (p[f] - p[e]) * Crossing(v[e], v[f])
                                           : p[f] + (p[e] - p[f]) * Crossing(v[f], v[e]);
                ++crossings;
            }
            if (crossings == 2) {
                int first = crossed[0] ? 0 : crossed[1] ? 1 : 2;
                int second = crossed[3] ? 3 : crossed[2] ? 2 : 1;
                segments.push_back({cross[first], cross[second]});
            } else if (crossings == 4) {
                // Corner k lies between edges k - 1 and k; cut off the corners on the other side from the centre.
                bool centre = (v[0] + v[1] + v[2] + v[3]) / 4 >= kInside;
                for (int k = 0; k < 4; ++k)
                    if ((v[k] >= kInside) != centre) segments.push_back({cross[(k + 3) % 4], cross[k]});
            }
        }
    }
    return segments;
}

float SegmentDistance(glm::vec2 p, const Segment& s) {
    glm::vec2 d = s.b - s.a;
    float length2 = glm::dot(d, d);
    float t = length2 > 0 ? std::clamp(glm::dot(p - s.a, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (s.a + d * t));
}

// Signed distance to the outline at the cell centres, exact within `reach` and clamped beyond; inside is positive.
std::vector<float> Distance(const CoverageGrid& grid, const std::vector<Segment>& segments, float reach) {
    std::vector<float> distance(grid.values.size());
    for (size_t k = 0; k < distance.size(); ++k) distance[k] = grid.values[k] >= kInside ? reach : -reach;
    int cells = static_cast<int>(std::ceil(reach / grid.cell));
    for (auto& s : segments) {
        glm::vec2 low = (glm::min(s.a, s.b) - grid.origin) / grid.cell,
                  high = (glm::max(s.a, s.b) - grid.origin) / grid.cell;
        for (int j = std::max(0, static_cast<int>(low.y) - cells);
             j <= std::min(grid.size - 1, static_cast<int>(high.y) + cells); ++j) {
            for (int i = std::max(0, static_cast<int>(low.x) - cells);
                 i <= std::min(grid.size - 1, static_cast<int>(high.x) + cells); ++i) {
                float& d = distance[static_cast<size_t>(j) * grid.size + i];
                float to = SegmentDistance(grid.Center(i, j), s);
                if (to < std::abs(d)) d = d > 0 ? to : -to;
            }
        }
    }
    return distance;
}

// ---- The top's lattice ------------------------------------------------------------------------------------------

// The lattice spacing that spends about kTargetTriangles on the top (area / triangle) and the rings round it
// (outline vertices × ring quads), or less on a small piece.
float LatticeSpacing(float area, float perimeter, float cell) {
    double a = area / kLatticeTriangleArea;
    double b = 2.0 * (kRimRings + kSkirtRings) * kLoopVerticesPerSpacing * perimeter;
    double perSpacing = (-b + std::sqrt(b * b + 4 * a * kTargetTriangles)) / (2 * a);
    return std::clamp(static_cast<float>(1 / perSpacing), std::max(cell, kMinSpacing), kMaxSpacing);
}

uint64_t EdgeKey(int a, int b) {
    return (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b));
}

struct Lattice {
    int columns = 0, rows = 0;
    std::vector<glm::vec2> points;
    std::vector<float> phi;  // distance past the rim's inner edge; the top is where it is not negative
    std::vector<int> triangles;

    void Build(glm::vec2 origin, float extent, float spacing) {
        float rowStep = spacing * std::sqrt(3.0f) / 2;
        columns = static_cast<int>(std::ceil(extent / spacing)) + 2;
        rows = static_cast<int>(std::ceil(extent / rowStep)) + 1;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
                points.push_back(origin + glm::vec2((i + 0.5f * (j & 1)) * spacing, j * rowStep));
        auto id = [&](int i, int j) { return j * columns + i; };
        for (int j = 0; j + 1 < rows; ++j) {
            for (int i = 0; i + 1 < columns; ++i) {
                // Counter-clockwise in (x, z); odd rows sit half a spacing to the right.
                int t[6] = {id(i, j), id(i + 1, j), id(i, j + 1), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)};
                if (j & 1) {
                    int odd[6] = {id(i, j), id(i + 1, j + 1), id(i, j + 1), id(i, j), id(i + 1, j), id(i + 1, j + 1)};
                    std::copy(odd, odd + 6, t);
                }
                triangles.insert(triangles.end(), t, t + 6);
            }
        }
    }

    // Where a triangle of twice the spacing lies deep inside the top (phi at least `margin` at its corners and
    // the midpoints of its edges), its four small triangles become one, or a fan round the midpoints that its
    // small neighbours share, so that no edge ends in the middle of another.
    void Coarsen(float margin) {
        auto point = [&](int i, int j) { return i >= 0 && j >= 0 && i < columns && j < rows ? j * columns + i : -1; };
        // A lattice point of twice the spacing: every second row, every second point, odd rows shifted by one.
        auto coarse = [&](int i, int j) { return point(2 * i + (j & 1), 2 * j); };
        auto midpoint = [&](int a, int b) {
            int ja = a / columns, jb = b / columns, j = (ja + jb) / 2;
            int x = (2 * (a % columns) + (ja & 1) + 2 * (b % columns) + (jb & 1)) / 2;  // in half spacings
            return point((x - (j & 1)) / 2, j);
        };
        struct Big {
            int corners[3], middles[3];  // middles[e] between corners e and e + 1
        };
        std::vector<Big> deep;
        std::unordered_map<uint64_t, int> deepEdges;
        for (int j = 0; 2 * (j + 1) < rows; ++j) {
            for (int i = 0; 2 * (i + 1) + 1 < columns; ++i) {
                int a = coarse(i, j), b = coarse(i + 1, j), c = coarse(i, j + 1), d = coarse(i + 1, j + 1);
                int pairs[2][3] = {{a, b, c}, {b, d, c}};
                if (j & 1) {
                    int odd[2][3] = {{a, d, c}, {a, b, d}};
                    std::copy(&odd[0][0], &odd[0][0] + 6, &pairs[0][0]);
                }
                for (auto& corners : pairs) {
                    Big big;
                    bool inside = true;
                    for (int e = 0; e < 3; ++e) {
                        big.corners[e] = corners[e];
                        big.middles[e] = corners[e] < 0 || corners[(e + 1) % 3] < 0
                                             ? -1
                                             : midpoint(corners[e], corners[(e + 1) % 3]);
                        inside = inside && big.corners[e] >= 0 && big.middles[e] >= 0;
                    }
                    for (int e = 0; inside && e < 3; ++e)
                        inside = phi[big.corners[e]] >= margin && phi[big.middles[e]] >= margin;
                    if (!inside) continue;
                    deep.push_back(big);
                    for (int e = 0; e < 3; ++e) ++deepEdges[EdgeKey(corners[e], corners[(e + 1) % 3])];
                }
            }
        }
        if (deep.empty()) return;
        // The small triangles the big ones replace, by their corners.
        auto key = [](int a, int b, int c) {
            int v[3] = {a, b, c};
            std::sort(v, v + 3);
            return (static_cast<uint64_t>(v[0]) << 42) ^ (static_cast<uint64_t>(v[1]) << 21) ^
                   static_cast<uint64_t>(v[2]);
        };
        std::unordered_map<uint64_t, char> covered;
        for (auto& big : deep) {
            auto& c = big.corners;
            auto& m = big.middles;
            for (uint64_t k :
                 {key(c[0], m[0], m[2]), key(m[0], c[1], m[1]), key(m[2], m[1], c[2]), key(m[0], m[1], m[2])})
                covered[k] = 1;
        }
        std::vector<int> kept;
        for (size_t t = 0; t < triangles.size(); t += 3)
            if (!covered.count(key(triangles[t], triangles[t + 1], triangles[t + 2])))
                kept.insert(kept.end(), triangles.begin() + t, triangles.begin() + t + 3);
        for (auto& big : deep) {
            // The outline of the big triangle with the midpoints its small neighbours use, fanned from the first of
            // those (a fan from a corner would lay triangles along its own edges).
            std::vector<int> outline;
            int from = -1;
            for (int e = 0; e < 3; ++e) {
                outline.push_back(big.corners[e]);
                if (deepEdges[EdgeKey(big.corners[e], big.corners[(e + 1) % 3])] == 2) continue;
                if (from < 0) from = static_cast<int>(outline.size());
                outline.push_back(big.middles[e]);
            }
            if (from < 0) {
                kept.insert(kept.end(), big.corners, big.corners + 3);
                continue;
            }
            int n = static_cast<int>(outline.size());
            for (int k = 1; k + 1 < n; ++k)
                kept.insert(kept.end(), {outline[from], outline[(from + k) % n], outline[(from + k + 1) % n]});
        }
        triangles = std::move(kept);
    }

    void Snap() {
        std::vector<char> snapped(points.size(), 0);
        for (size_t t = 0; t < triangles.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                int a = triangles[t + e], b = triangles[t + (e + 1) % 3];
                if (!((phi[a] > 0 && phi[b] < 0) || (phi[a] < 0 && phi[b] > 0))) continue;
                float share = phi[a] / (phi[a] - phi[b]);
                glm::vec2 crossing = points[a] + (points[b] - points[a]) * share;
                int near = share < kSnap ? a : share > 1 - kSnap ? b : -1;
                if (near < 0 || snapped[near]) continue;
                points[near] = crossing, phi[near] = 0, snapped[near] = 1;
            }
        }
    }
};

// The top: the lattice's triangles clipped to phi ≥ 0, new points where an edge crosses zero (shared by the two
// triangles of the edge), counter-clockwise in (x, z).
struct Top {
    std::vector<glm::vec2> points;
    std::vector<int> triangles;

    void Clip(const Lattice& lattice) {
        std::vector<int> kept(lattice.points.size(), -1);
        std::unordered_map<uint64_t, int> crossings;
        auto keep = [&](int p) {
            if (kept[p] < 0) kept[p] = static_cast<int>(points.size()), points.push_back(lattice.points[p]);
            return kept[p];
        };
        auto cross = [&](int a, int b) {
            auto [it, added] = crossings.try_emplace(EdgeKey(a, b), static_cast<int>(points.size()));
            if (added) {
                float share = lattice.phi[a] / (lattice.phi[a] - lattice.phi[b]);
                points.push_back(lattice.points[a] + (lattice.points[b] - lattice.points[a]) * share);
            }
            return it->second;
        };
        for (size_t t = 0; t < lattice.triangles.size(); t += 3) {
            int polygon[6], count = 0;
            for (int e = 0; e < 3; ++e) {
                int a = lattice.triangles[t + e], b = lattice.triangles[t + (e + 1) % 3];
                float pa = lattice.phi[a], pb = lattice.phi[b];
                if (pa >= 0) polygon[count++] = keep(a);
                if ((pa > 0 && pb < 0) || (pa < 0 && pb > 0)) polygon[count++] = cross(a, b);
            }
            for (int k = 1; k + 1 < count; ++k) {
                glm::vec2 a = points[polygon[0]], b = points[polygon[k]], c = points[polygon[k + 1]];
                float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (area > 1e-12f) triangles.insert(triangles.end(), {polygon[0], polygon[k], polygon[k + 1]});
            }
        }
    }

    // Closed loops of the top's boundary, the top on their left.
    std::vector<std::vector<int>> Loops() const {
        std::unordered_map<uint64_t, int> uses;
        for (size_t t = 0; t < triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) ++uses[EdgeKey(triangles[t + e], triangles[t + (e + 1) % 3])];
        std::vector<int> starts;
        std::unordered_map<int, std::vector<int>> next;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                int a = triangles[t + e], b = triangles[t + (e + 1) % 3];
                if (uses[EdgeKey(a, b)] == 1) next[a].push_back(b), starts.push_back(a);
            }
        }
        std::vector<std::vector<int>> loops;
        for (int start : starts) {
            std::vector<int> loop;
            for (int at = start; loop.empty() || at != start;) {
                auto& out = next[at];
                if (out.empty()) break;
                loop.push_back(at);
                at = out.back();
                out.pop_back();
            }
            if (loop.size() >= 3) loops.push_back(std::move(loop));
        }
        return loops;
    }

    // Smooths the loops without shrinking them (a pass in, a pass out).
    void SmoothLoops(const std::vector<std::vector<int>>& loops) {
        for (auto& loop : loops) {
            size_t n = loop.size();
            std::vector<glm::vec2> moved(n);
            for (int pass = 0; pass < 2 * kLoopSmoothing; ++pass) {
                float step = pass % 2 ? -0.53f : 0.5f;
                for (size_t k = 0; k < n; ++k) {
                    glm::vec2 p = points[loop[k]];
                    glm::vec2 mid = (points[loop[(k + n - 1) % n]] + points[loop[(k + 1) % n]]) / 2.0f;
                    moved[k] = p + (mid - p) * step;
                }
                for (size_t k = 0; k < n; ++k) points[loop[k]] = moved[k];
            }
        }
    }
};

glm::vec3 TopNormal(glm::vec2 gradient, float u, float plumpness) {
    // The height is k √u, so its slope is k ∇u / (2 √u).
    const float k = kPillowScale * plumpness;
    glm::vec3 n(-k * gradient.x, 2 * std::sqrt(std::max(u, 0.0f)), -k * gradient.y);
    float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
}

class MeshBuilder {
public:
    MeshBuilder(PieceMesh& mesh, const TextureSquare& square) : _mesh(mesh), _square(square) {}

    uint32_t Add(glm::vec2 xz, float height, glm::vec3 normal) {
        _mesh.positions.emplace_back(xz.x, height, xz.y);
        _mesh.normals.push_back(normal);
        _mesh.uvs.push_back(_square.Uv(xz));
        return static_cast<uint32_t>(_mesh.positions.size() - 1);
    }
    // Counter-clockwise in (x, z) seen from +y turns into the outward order.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { _mesh.indices.insert(_mesh.indices.end(), {a, c, b}); }

private:
    PieceMesh& _mesh;
    const TextureSquare& _square;
};

// The ring vertices round one loop: its vertices with their outward directions; a sharp outward corner gets several.
struct Column {
    int vertex;  // in the loop
    glm::vec2 outward;
};

std::vector<Column> Columns(const Top& top, const std::vector<int>& loop) {
    size_t n = loop.size();
    std::vector<glm::vec2> edges(n);  // outward across the edge from vertex k to k + 1
    for (size_t k = 0; k < n; ++k) {
        glm::vec2 along = top.points[loop[(k + 1) % n]] - top.points[loop[k]];
        edges[k] = glm::length(along) > 0 ? glm::normalize(glm::vec2(along.y, -along.x)) : glm::vec2(0);
    }
    std::vector<Column> columns;
    for (size_t k = 0; k < n; ++k) {
        glm::vec2 before = edges[(k + n - 1) % n], after = edges[k];
        float turn = std::atan2(before.x * after.y - before.y * after.x, glm::dot(before, after));
        if (turn <= kFanStep) {
            glm::vec2 mean = before + after;
            columns.push_back({static_cast<int>(k), glm::length(mean) > 0 ? glm::normalize(mean) : after});
            continue;
        }
        int steps = static_cast<int>(std::ceil(turn / kFanStep));
        for (int i = 0; i <= steps; ++i) {
            float angle = turn * i / steps;
            glm::vec2 turned(before.x * std::cos(angle) - before.y * std::sin(angle),
                             before.x * std::sin(angle) + before.y * std::cos(angle));
            columns.push_back({static_cast<int>(k), turned});
        }
    }
    return columns;
}

// Rings from the top's edge out to the outline (the steep rim of the pillow) and then down and under to the table.
void AddSides(const Top& top, const std::vector<std::vector<int>>& loops, const std::vector<uint32_t>& topIds,
              const PillowField& field, float plumpness, MeshBuilder& builder, PieceMesh& mesh) {
    for (auto& loop : loops) {
        auto columns = Columns(top, loop);
        size_t n = columns.size();
        std::vector<std::vector<uint32_t>> rings{{}};
        for (auto& column : columns) rings[0].push_back(topIds[loop[column.vertex]]);
        for (int r = 1; r <= kRimRings + kSkirtRings; ++r) {
            auto& ring = rings.emplace_back();
            for (auto& column : columns) {
                glm::vec2 p = top.points[loop[column.vertex]], out = column.outward;
                float u = std::max(field.U(p), 0.0f);
                if (r <= kRimRings) {
                    // u falls linearly to zero across the rim; rings evenly spaced in height.
                    float s = 1.0f - static_cast<float>(r) / kRimRings;
                    float slope = kPillowScale * plumpness * u / kRimWidth;
                    // On the outline itself u is zero and so is the slope: the rim then faces straight out.
                    const glm::vec3 tilt(slope * out.x, 2 * std::sqrt(u) * s, slope * out.y);
                    const glm::vec3 outward(out.x, 0, out.y);
                    glm::vec3 normal = glm::length(tilt) > 1e-6f      ? glm::normalize(tilt)
                                       : glm::length(outward) > 1e-6f ? glm::normalize(outward)
                                                                      : glm::vec3(0, 1, 0);
                    ring.push_back(
                        builder.Add(p + out * (kRimWidth * (1 - s * s)), PillowHeight(u * s * s, plumpness), normal));
                } else {
                    // A quarter ellipse from the rim, kSkirtHeight up, in and down to the table.
                    float angle = static_cast<float>(r - kRimRings) / kSkirtRings * std::numbers::pi_v<float> / 2;
                    glm::vec2 xz = p + out * (kRimWidth - kSkirtTuck * (1 - std::cos(angle)));
                    glm::vec3 normal =
                        glm::normalize(glm::vec3(out.x * std::cos(angle) / kSkirtTuck, -std::sin(angle) / kSkirtHeight,
                                                 out.y * std::cos(angle) / kSkirtTuck));
                    ring.push_back(builder.Add(xz, kSkirtHeight * (1 - std::sin(angle)), normal));
                }
            }
            if (r == kRimRings) {
                auto& outline = mesh.outlines.emplace_back();
                for (auto id : ring) outline.emplace_back(mesh.positions[id].x, mesh.positions[id].z);
            }
        }
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            for (size_t k = 0; k < n; ++k) {
                uint32_t a = rings[r][k], b = rings[r][(k + 1) % n];
                uint32_t c = rings[r + 1][(k + 1) % n], d = rings[r + 1][k];
                builder.Triangle(a, d, c);
                // The columns of a fan share their vertex on the top's edge.
                if (a != b) builder.Triangle(a, c, b);
            }
        }
    }
}

}  // namespace

float PillowField::U(glm::vec2 xz) const {
    return Bilinear(u, size, origin, cell, xz);
}

glm::vec2 PillowField::Gradient(glm::vec2 xz) const {
    glm::vec2 f = (xz - origin) / cell - 0.5f;
    int i = std::clamp(static_cast<int>(std::floor(f.x)), 0, size - 2);
    int j = std::clamp(static_cast<int>(std::floor(f.y)), 0, size - 2);
    float tx = std::clamp(f.x - i, 0.0f, 1.0f), ty = std::clamp(f.y - j, 0.0f, 1.0f);
    auto at = [&](int x, int y) { return gradient[static_cast<size_t>(y) * size + x]; };
    return glm::mix(glm::mix(at(i, j), at(i + 1, j), tx), glm::mix(at(i, j + 1), at(i + 1, j + 1), tx), ty);
}

PillowField SolvePillow(const CoverageGrid& coverage) {
    std::vector<SolveLevel> levels;
    levels.push_back({.size = coverage.size, .cell = coverage.cell, .coverage = coverage.values});
    while (levels.size() < std::size(kSweeps) && levels.back().size % 2 == 0 && levels.back().size / 2 >= kCoarsest)
        levels.push_back(Halve(levels.back()));
    for (auto& level : levels) {
        level.u.assign(level.coverage.size(), 0.0f);
        BuildStencils(level);
    }
    for (size_t l = levels.size(); l-- > 0;) {
        if (l + 1 < levels.size()) Prolong(levels[l + 1], levels[l]);
        Relax(levels[l], kSweeps[l]);
    }

    PillowField field{.size = coverage.size, .origin = coverage.origin, .cell = coverage.cell};
    field.u = std::move(levels[0].u);
    std::vector<char> known;
    Extend(levels[0], field.u, known);
    field.gradient = SmoothedGradient(field.u, known, field.size, field.cell);
    return field;
}

float PillowHeight(float u, float plumpness) {
    return kSkirtHeight + kPillowScale * plumpness * std::sqrt(std::max(u, 0.0f));
}

float Plumpness(float peakU) {
    const float natural = kPillowScale * std::sqrt(std::max(peakU, 0.0f));
    if (natural <= 0) return 1;
    return std::clamp(kPlumpPeak / natural, 1.0f, kMaxPlumpness);
}

PieceMesh BuildPieceMesh(const CoverageGrid& coverage, const TextureSquare& square) {
    PieceMesh mesh;
    auto segments = Contour(coverage);
    float area = 0, perimeter = 0;
    for (float v : coverage.values) area += v * coverage.cell * coverage.cell;
    for (auto& s : segments) perimeter += glm::length(s.b - s.a);
    if (segments.empty()) return mesh;

    float spacing = LatticeSpacing(std::max(area - perimeter * kRimWidth, area / 4), perimeter, coverage.cell);
    // Exact far enough in to tell where the lattice may be coarse.
    auto distance = Distance(coverage, segments, kRimWidth + std::max(3 * coverage.cell, kCoarseMargin * spacing));
    Lattice lattice;
    lattice.Build(coverage.origin, coverage.size * coverage.cell, spacing);
    for (auto& p : lattice.points)
        lattice.phi.push_back(Bilinear(distance, coverage.size, coverage.origin, coverage.cell, p) - kRimWidth);
    lattice.Snap();
    lattice.Coarsen(spacing * kCoarseMargin);

    Top top;
    top.Clip(lattice);
    if (top.triangles.empty()) return mesh;
    auto loops = top.Loops();
    top.SmoothLoops(loops);

    auto field = SolvePillow(coverage);
    const float plumpness = Plumpness(*std::max_element(field.u.begin(), field.u.end()));
    MeshBuilder builder(mesh, square);
    std::vector<uint32_t> topIds;
    for (auto& p : top.points) {
        float u = std::max(field.U(p), 0.0f);
        topIds.push_back(builder.Add(p, PillowHeight(u, plumpness), TopNormal(field.Gradient(p), u, plumpness)));
    }
    for (size_t t = 0; t < top.triangles.size(); t += 3)
        builder.Triangle(topIds[top.triangles[t]], topIds[top.triangles[t + 1]], topIds[top.triangles[t + 2]]);
    AddSides(top, loops, topIds, field, plumpness, builder, mesh);

    mesh.peak =
        *std::max_element(mesh.positions.begin(), mesh.positions.end(), [](auto& a, auto& b) { return a.y < b.y; });
    return mesh;
}

}  // namespace tincture
