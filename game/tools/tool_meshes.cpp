/*
 * Turns profiles, paths, outlines and boxes into one growing set of vertex and index lists, and
 * hands these to an engine mesh at the end. Each shape first appends corners through Vertex, which
 * returns their indices, and then joins them through Triangle, which reads the stored positions
 * and normals to settle the winding; a corner must therefore exist before a triangle names it.
 * Lathe and Plate work in the shape's own space and move the finished part with Place as their
 * last step. Shapes only append, so several calls on one builder make one mesh.
 */
#include "game/tools/tool_meshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/gfx/mesh.h"

namespace tincture {
namespace {

// Shorter lengths count as zero. Triangle compares with the square, since a cross product grows
// with area: two perpendicular edges of 1e-6 give 1e-12.
constexpr float kTiny = 1e-6f;

// The outward normal of a profile in the (radius, height) plane at point i, from its neighbours.
glm::vec2 ProfileNormal(std::span<const glm::vec2> profile, size_t i) {
    // The tangent spans both neighbours, or one side only at the ends, and is then turned a
    // quarter clockwise. A profile rising straight up, tangent (0, 1), gets (1, 0), away from the
    // axis, so outer walls are listed from bottom to top; listed downwards they face the axis.
    glm::vec2 before = profile[i > 0 ? i - 1 : i];
    glm::vec2 after = profile[i + 1 < profile.size() ? i + 1 : i];
    glm::vec2 tangent = after - before;
    // Neighbours that coincide give no direction, and normalizing would divide by zero.
    if (glm::length(tangent) < kTiny) return {1, 0};
    tangent = glm::normalize(tangent);
    return {tangent.y, -tangent.x};
}

// Expects a unit vector. Within about 26 degrees of the y axis it crosses with x instead, because
// the cross product of nearly parallel vectors shrinks towards zero.
glm::vec3 AnyPerpendicular(glm::vec3 v) {
    glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

// The four arrays grow together, so one index serves them all. Normals may come in at any length;
// one too short to normalize becomes straight up.
uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 color) {
    _positions.push_back(position);
    _normals.push_back(glm::length(normal) > kTiny ? glm::normalize(normal) : glm::vec3(0, 1, 0));
    _uvs.push_back(uv);
    _colors.push_back(color);
    return static_cast<uint32_t>(_positions.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Triangles without area are dropped here, which lets Lathe treat a point on the axis as an
    // ordinary ring: all its vertices coincide, and one of the two triangles in each cell
    // vanishes.
    glm::vec3 face = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    if (glm::length(face) < kTiny * kTiny) return;
    glm::vec3 wanted = _normals[a] + _normals[b] + _normals[c];
    // Swapping two corners reverses the facing. The test needs normals that already point outward,
    // so a wrong normal also turns the face.
    if (glm::dot(face, wanted) < 0) std::swap(b, c);
    _indices.insert(_indices.end(), {a, b, c});
}

MeshBuilder& MeshBuilder::Lathe(std::span<const glm::vec2> profile, const LatheOptions& options) {
    if (profile.size() < 2) return *this;
    const int segments = std::max(options.segments, 3);
    const glm::vec2 scale = options.sectionScale;

    // Running length of the profile up to each point. For (0, 0), (3, 0), (3, 4) it is 0, 3, 7, so
    // v becomes 0, 3/7 and 1.
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i) along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    bool byHeight = options.heightRange.y > options.heightRange.x;
    auto v = [&](size_t i) {
        if (byHeight) return (profile[i].y - options.heightRange.x) / (options.heightRange.y - options.heightRange.x);
        return along.back() > 0 ? along[i] / along.back() : 0.0f;
    };

    // Both marks are taken before anything is added, so that Flatten and Place touch this shape
    // alone and leave earlier ones as they are.
    const auto first = static_cast<uint32_t>(_positions.size());
    const size_t firstIndex = _indices.size();
    const int ring = segments + 1;  // the seam is doubled, so that u runs 0..1 round the ring
    for (size_t i = 0; i < profile.size(); ++i) {
        glm::vec2 n2 = ProfileNormal(profile, i);
        for (int s = 0; s <= segments; ++s) {
            float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(angle), sn = std::sin(angle);
            glm::vec3 position{profile[i].x * c * scale.x, profile[i].y, profile[i].x * sn * scale.y};
            // Normals divide by the stretch where positions multiply, which keeps them square to
            // the ellipse: with a scale of (2, 1) the long sides turn more towards z. Neither
            // factor may be zero.
            glm::vec3 normal{n2.x * c / scale.x, n2.y, n2.x * sn / scale.y};
            Vertex(position + options.offset, normal, {static_cast<float>(s) / static_cast<float>(segments), v(i)},
                   options.color);
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            // Each profile point owns a ring of segments + 1 vertices. With 32 segments, i = 2 and
            // s = 5, a is first + 71 and c, the same place on the next ring, is first + 104.
            uint32_t a = first + static_cast<uint32_t>(i * ring + s), b = a + 1;
            uint32_t c = a + static_cast<uint32_t>(ring), d = c + 1;
            Triangle(a, c, b);
            Triangle(b, c, d);
        }
    // Caps have vertices of their own, so the edge stays sharp. The start cap faces down and the
    // end cap up, which suits a profile listed upwards.
    if (options.capStart && profile.front().x > kTiny) Disc(profile.front(), -1, options);
    if (options.capEnd && profile.back().x > kTiny) Disc(profile.back(), 1, options);
    // The vertices Flatten appends lie after first as well, so the placement below moves them too.
    if (options.faceted) Flatten(firstIndex);
    Place(first, options.place);
    return *this;
}

void MeshBuilder::Flatten(size_t firstIndex) {
    // The corners are copied out because the same stretch of the index list is rewritten below.
    // The smooth vertices stay in the arrays unused, so a faceted shape of 32 triangles adds 96
    // vertices on top of them.
    std::vector<uint32_t> corners(_indices.begin() + static_cast<std::ptrdiff_t>(firstIndex), _indices.end());
    _indices.resize(firstIndex);
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        glm::vec3 a = _positions[corners[t]], b = _positions[corners[t + 1]], c = _positions[corners[t + 2]];
        // Triangle has already wound these corners outward, so the cross product points outward
        // without another test.
        glm::vec3 face = glm::cross(b - a, c - a);
        uint32_t flat[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t from = corners[t + static_cast<size_t>(k)];
            flat[k] = Vertex(_positions[from], face, _uvs[from], _colors[from]);
        }
        _indices.insert(_indices.end(), {flat[0], flat[1], flat[2]});
    }
}

void MeshBuilder::Place(uint32_t first, const glm::mat4& place) {
    if (place == glm::mat4(1)) return;
    // The inverse transpose keeps normals perpendicular under uneven scaling, where the plain
    // matrix would tilt them. The placement must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normals = glm::inverse(glm::transpose(glm::mat3(place)));
    // Runs to the end of the arrays, so it must be called before another shape is appended.
    // Testing a triangle's first corner is enough below, since no triangle joins two shapes.
    for (size_t i = first; i < _positions.size(); ++i) {
        _positions[i] = glm::vec3(place * glm::vec4(_positions[i], 1));
        glm::vec3 n = normals * _normals[i];
        _normals[i] = glm::length(n) > kTiny ? glm::normalize(n) : glm::vec3(0, 1, 0);
    }
    // A mirroring placement turns the faces inside out; wind them back.
    if (glm::determinant(glm::mat3(place)) < 0)
        for (size_t t = 0; t + 2 < _indices.size(); t += 3)
            if (_indices[t] >= first) std::swap(_indices[t + 1], _indices[t + 2]);
}

MeshBuilder& MeshBuilder::Plate(std::span<const glm::vec2> outline, float thickness, glm::vec4 color,
                                const glm::mat4& place) {
    if (outline.size() < 3) return *this;
    const auto first = static_cast<uint32_t>(_positions.size());
    const float half = thickness / 2;
    // The average of the points is the hub of both faces' fans and tells the rim which way is out.
    // It lies inside because the outline is convex.
    glm::vec2 centre(0);
    for (glm::vec2 p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 n{0, 0, side};
        uint32_t middle = Vertex({centre, side * half}, n, {0.5f, 0.5f}, color);
        uint32_t start = static_cast<uint32_t>(_positions.size());
        for (glm::vec2 p : outline) Vertex({p, side * half}, n, p, color);
        for (size_t i = 0; i < outline.size(); ++i)
            Triangle(middle, start + static_cast<uint32_t>(i), start + static_cast<uint32_t>((i + 1) % outline.size()));
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        // For the edge (0, 0) to (1, 0) of a unit square, out2 is (0, -1) and the edge's middle
        // lies at (0, -0.5) from the centre; the product is positive, so it stays.
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        glm::vec2 along = b - a;
        glm::vec2 out2 = glm::vec2(along.y, -along.x);
        // The outline may run either way round: the rim faces away from its middle.
        if (glm::dot(out2, (a + b) / 2.0f - centre) < 0) out2 = -out2;
        glm::vec3 out{out2, 0};
        // The rim has four new vertices an edge, so its normals do not blend with the faces or
        // with the next edge.
        uint32_t q[4] = {Vertex({a, -half}, out, {0, 0}, color), Vertex({b, -half}, out, {1, 0}, color),
                         Vertex({a, half}, out, {0, 1}, color), Vertex({b, half}, out, {1, 1}, color)};
        Triangle(q[0], q[1], q[2]);
        Triangle(q[2], q[1], q[3]);
    }
    Place(first, place);
    return *this;
}

void MeshBuilder::Disc(glm::vec2 point, float direction, const LatheOptions& options) {
    // Clamped as in Lathe, so the disc's rim meets the ring it closes. Every vertex has u = 0.5,
    // so no doubled seam is needed and the last triangle wraps to the first rim vertex.
    const int segments = std::max(options.segments, 3);
    glm::vec3 normal{0, direction, 0};
    float v = options.heightRange.y > options.heightRange.x
                  ? (point.y - options.heightRange.x) / (options.heightRange.y - options.heightRange.x)
                  : (direction > 0 ? 1.0f : 0.0f);
    uint32_t centre = Vertex(glm::vec3(0, point.y, 0) + options.offset, normal, {0.5f, v}, options.color);
    uint32_t start = static_cast<uint32_t>(_positions.size());
    for (int s = 0; s < segments; ++s) {
        float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        glm::vec3 p{point.x * std::cos(angle) * options.sectionScale.x, point.y,
                    point.x * std::sin(angle) * options.sectionScale.y};
        Vertex(p + options.offset, normal, {0.5f, v}, options.color);
    }
    for (int s = 0; s < segments; ++s)
        Triangle(centre, start + static_cast<uint32_t>(s), start + static_cast<uint32_t>((s + 1) % segments));
}

MeshBuilder& MeshBuilder::Sweep(std::span<const glm::vec3> path, float radius, int sides, glm::vec4 color,
                                bool closed) {
    const size_t count = path.size();
    if (count < 2 || sides < 3) return *this;
    auto tangentAt = [&](size_t i) {
        // A closed path takes its neighbours round the end: with 4 points, the tangent at 0 runs
        // from point 3 to point 1.
        size_t before = i > 0 ? i - 1 : (closed ? count - 1 : i);
        size_t after = i + 1 < count ? i + 1 : (closed ? 0 : i);
        glm::vec3 t = path[after] - path[before];
        return glm::length(t) > kTiny ? glm::normalize(t) : glm::vec3(0, 1, 0);
    };
    // Frames carried along the path, so that the tube does not twist.
    glm::vec3 normal = AnyPerpendicular(tangentAt(0));
    const auto first = static_cast<uint32_t>(_positions.size());
    for (size_t i = 0; i < count; ++i) {
        glm::vec3 tangent = tangentAt(i);
        // The previous normal loses its part along the new tangent and is scaled back to length
        // one. Something must remain of it, so neighbouring points should turn well short of a
        // right angle.
        normal = glm::normalize(normal - tangent * glm::dot(normal, tangent));
        glm::vec3 binormal = glm::cross(tangent, normal);
        for (int s = 0; s <= sides; ++s) {
            float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            glm::vec3 out = normal * std::cos(angle) + binormal * std::sin(angle);
            Vertex(path[i] + out * radius, out,
                   {static_cast<float>(s) / static_cast<float>(sides),
                    static_cast<float>(i) / static_cast<float>(count - 1)},
                   color);
        }
    }
    const auto ring = static_cast<uint32_t>(sides + 1);
    // Five points give 4 spans when open and 5 when closed, the last joining ring 4 to ring 0. An
    // open tube gets no caps.
    size_t spans = closed ? count : count - 1;
    for (size_t i = 0; i < spans; ++i) {
        auto next = static_cast<uint32_t>((i + 1) % count);
        for (int s = 0; s < sides; ++s) {
            uint32_t a = first + static_cast<uint32_t>(i) * ring + static_cast<uint32_t>(s), b = a + 1;
            uint32_t c = first + next * ring + static_cast<uint32_t>(s), d = c + 1;
            Triangle(a, c, b);
            Triangle(b, c, d);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Box(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
    // Half the size, so a size of 2 reaches 1 to each side of the center. Every face has its own
    // four vertices, 24 in all, which keeps the edges hard.
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[axis] = side;
            glm::vec3 u(0), w(0);
            u[(axis + 1) % 3] = 1;
            w[(axis + 2) % 3] = 1;
            uint32_t corners[4];
            int k = 0;
            for (float a : {-1.0f, 1.0f})
                for (float b : {-1.0f, 1.0f})
                    corners[k++] = Vertex(center + (n + u * a + w * b) * h, n, {(a + 1) / 2, (b + 1) / 2}, color);
            // The corners come in the order (-, -), (-, +), (+, -), (+, +), so both triangles
            // share the diagonal from 1 to 2.
            Triangle(corners[0], corners[1], corners[2]);
            Triangle(corners[2], corners[1], corners[3]);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Quad(glm::vec4 color) {
    glm::vec3 n{0, 0, -1};
    uint32_t a = Vertex({-0.5f, -0.5f, 0}, n, {0, 0}, color);
    uint32_t b = Vertex({0.5f, -0.5f, 0}, n, {1, 0}, color);
    uint32_t c = Vertex({-0.5f, 0.5f, 0}, n, {0, 1}, color);
    uint32_t d = Vertex({0.5f, 0.5f, 0}, n, {1, 1}, color);
    // Listed this way the corners wind towards +z; Triangle swaps two of them to follow the -z
    // normal.
    Triangle(a, b, c);
    Triangle(c, b, d);
    return *this;
}

// The lists are left untouched, so a builder can be built again, also after more shapes.
std::shared_ptr<engine::Mesh> MeshBuilder::Build() const {
    auto mesh = engine::Mesh::Create();
    mesh->SetPositions(_positions);
    mesh->SetNormals(_normals);
    mesh->SetUvs(_uvs);
    mesh->SetColors(_colors);
    mesh->SetIndices(_indices);
    return mesh;
}

}  // namespace tincture
