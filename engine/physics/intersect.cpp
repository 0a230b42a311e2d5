/*
 * Solves where a ray or moving ball first meets a simple shape, and whether shapes touch. A moving
 * ball is treated as a ray against the shape grown by the ball's radius: a sphere stays a sphere,
 * a segment becomes a capsule, and boxes and triangles become flat faces joined by capsules along
 * their edges. The box and triangle casts therefore try the face first and fall back to
 * RayCapsule, which itself uses RaySphere for its ends. Contact points are those of the ray, so
 * for a grown shape they are the ball's centre. Read a Contact only after a true result, since
 * some casts use its t as a running limit and leave it changed on a miss.
 */
#include "engine/physics/intersect.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/aabb.h"

namespace engine {

Aabb Aabb::Transformed(const glm::mat4& m) const {
    // The default empty box would give extents of minus infinity, and those times a zero matrix
    // entry give NaN.
    if (Empty()) return *this;
    // The extents of the transformed box are the absolute values of the matrix applied to the extents.
    const glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1));
    const glm::vec3 e = Extents();
    glm::vec3 extents{0};
    // A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
    for (int col = 0; col < 3; ++col) extents += glm::abs(glm::vec3(m[col])) * e[col];
    return FromCenterExtents(center, extents);
}

float Aabb::RayEntry(glm::vec3 origin, glm::vec3 inverseDirection, float tMax) const {
    // Starting from 0 and tMax clips the slabs to the ray's own range, so an origin inside the box
    // yields 0, which callers must count as a hit.
    float enter = 0, exit = tMax;
    for (int i = 0; i < 3; ++i) {
        // Along an axis the ray does not move on, it is either within the slab for good or never.
        if (std::isinf(inverseDirection[i])) {
            if (origin[i] < min[i] || origin[i] > max[i]) return -1.0f;
            continue;
        }
        float t0 = (min[i] - origin[i]) * inverseDirection[i], t1 = (max[i] - origin[i]) * inverseDirection[i];
        // A negative direction meets the max face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    return enter <= exit ? enter : -1.0f;
}

namespace intersect {
namespace {

// Shared cutoff for determinants, squared lengths and direction components alike, so changing it
// shifts every degenerate case here at once.
constexpr float kParallel = 1e-12f;

}  // namespace

// Solves origin + t * direction = a + u * e1 + v * e2 by Cramer's rule. For corners (0,0,0),
// (1,0,0), (0,1,0) and a ray going down z from (0.25, 0.5, 1), det is 1, u 0.25, v 0.5 and t 1. An
// early rejection leaves t unset.
bool RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c, float tMax, float& t,
                 float& u, float& v) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(direction, e2);
    const float det = glm::dot(e1, p);
    // Near zero when the ray runs along the plane or the triangle has no area. The absolute value
    // admits hits from both sides.
    if (std::abs(det) < kParallel) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const glm::vec3 q = glm::cross(s, e1);
    v = glm::dot(direction, q) * inv;
    if (v < 0 || u + v > 1) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0 && t <= tMax;
}

bool RaySphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, float radius, float tMax, Contact& hit) {
    const glm::vec3 m = origin - center;
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(m, direction);
    // The quadratic is a*t² + 2*b*t + c, with b halved to drop factors of 2. From x = 5 with
    // direction -2 at a unit sphere: a = 4, b = -10, c = 24, disc = 4, so t = (10 - 2) / 4 = 2.
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0 || b > 0 || a < kParallel) return false;  // inside, or heading away
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t > tMax) return false;
    // With c above 0 and b not positive the smaller root cannot be negative, so this clamp just
    // absorbs rounding.
    hit.t = std::max(t, 0.0f);
    hit.point = origin + hit.t * direction;
    hit.normal = glm::normalize(hit.point - center);
    return true;
}

glm::vec3 ClosestPointOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < kParallel) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

bool RayCapsule(glm::vec3 origin, glm::vec3 direction, glm::vec3 p, glm::vec3 q, float radius, float tMax,
                Contact& hit) {
    const glm::vec3 inside = origin - ClosestPointOnSegment(origin, p, q);
    // The whole capsule is checked up front, so the side and end tests below need not sort out
    // entry from exit.
    if (glm::dot(inside, inside) <= radius * radius) return false;

    bool found = false;
    // From here hit.t is the limit to beat, shortened by each nearer contact.
    hit.t = tMax;
    // The side of the cylinder.
    const glm::vec3 axis = q - p, m = origin - p;
    const float len2 = glm::dot(axis, axis);
    const float md = glm::dot(m, axis), nd = glm::dot(direction, axis);
    // The usual cylinder quadratic multiplied by len2, which saves normalising the axis.
    const float a = glm::dot(direction, direction) * len2 - nd * nd;
    const float b = len2 * glm::dot(m, direction) - nd * md;
    const float c = len2 * (glm::dot(m, m) - radius * radius) - md * md;
    // Fails for a ray along the axis and for a segment of no length; both are then left to the
    // round ends.
    if (std::abs(a) > kParallel * len2) {
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            // Position along the axis times len2, so 0 is p and len2 is q. Hits outside that range
            // belong to the ends.
            const float s = md + t * nd;
            if (t >= 0 && t <= hit.t && s >= 0 && s <= len2) {
                hit.t = t;
                hit.point = origin + t * direction;
                hit.normal = glm::normalize(hit.point - (p + axis * (s / len2)));
                found = true;
            }
        }
    }
    // The round ends.
    for (glm::vec3 end : {p, q}) {
        Contact cap;
        if (RaySphere(origin, direction, end, radius, hit.t, cap) && (!found || cap.t < hit.t)) {
            hit = cap;
            found = true;
        }
    }
    return found;
}

bool RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, glm::vec3 extents, float radius, float tMax,
            Contact& hit) {
    const glm::vec3 o = origin - center;
    const Aabb core{-extents, extents};
    // Measured to the ungrown box, so a start in the corner of the grown box but beyond the radius
    // still goes on.
    if (core.SquaredDistance(o) <= radius * radius) return false;

    // Entry into the box grown by the radius on every side; where that lands on a face, it is the contact.
    const glm::vec3 grown = extents + glm::vec3(radius);
    // Starts far below 0, not at 0, so that an origin already within the grown box shows as a
    // negative enter and goes to the edges.
    float enter = -1e30f, exit = 1e30f;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < kParallel) {
            if (std::abs(o[i]) > grown[i]) return false;
            continue;
        }
        float t0 = (-grown[i] - o[i]) / direction[i], t1 = (grown[i] - o[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, enterAxis = i;
        exit = std::min(exit, t1);
    }
    if (enter > exit || exit < 0 || enter > tMax) return false;
    if (enter >= 0 && enterAxis >= 0) {
        const glm::vec3 at = o + enter * direction;
        bool onFace = true;
        for (int j = 0; j < 3; ++j)
            if (j != enterAxis && std::abs(at[j]) > extents[j]) onFace = false;
        if (onFace) {
            hit.t = enter;
            hit.point = origin + enter * direction;
            hit.normal = glm::vec3(0);
            hit.normal[enterAxis] = at[enterAxis] > 0 ? 1.0f : -1.0f;
            return true;
        }
    }
    if (radius <= 0) return false;
    // Otherwise the ball meets an edge first: the twelve edges as capsules.
    bool found = false;
    hit.t = tMax;
    for (int i = 0; i < 3; ++i) {
        // The edge runs along i, and the signs on j and k pick one of its four parallels. The
        // capsules' ends round the corners.
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float sj : {-1.0f, 1.0f})
            for (float sk : {-1.0f, 1.0f}) {
                glm::vec3 p{0};
                p[j] = sj * extents[j];
                p[k] = sk * extents[k];
                glm::vec3 q = p;
                p[i] = -extents[i];
                q[i] = extents[i];
                Contact edge;
                if (RayCapsule(o, direction, p, q, radius, hit.t, edge) && (!found || edge.t < hit.t)) {
                    hit = edge;
                    found = true;
                }
            }
    }
    // The edges were tested relative to the centre, unlike the face hit, which uses origin
    // directly.
    if (found) hit.point += center;
    return found;
}

glm::vec2 Barycentric(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    // The squared length of the edges' cross product, so it vanishes for a flat triangle; the
    // result then puts all weight on a.
    const float denom = d00 * d11 - d01 * d01;
    if (std::abs(denom) < kParallel) return {0, 0};
    return {(d11 * d20 - d01 * d21) / denom, (d00 * d21 - d01 * d20) / denom};
}

bool SphereCastTriangle(glm::vec3 origin, glm::vec3 direction, float radius, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                        float tMax, Contact& hit, float& u, float& v) {
    if (radius <= 0) {
        float t;
        if (!RayTriangle(origin, direction, a, b, c, tMax, t, u, v)) return false;
        hit.t = t;
        hit.point = origin + t * direction;
        hit.normal = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(hit.normal, direction) > 0) hit.normal = -hit.normal;
        return true;
    }
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float area2 = glm::dot(n, n);
    if (area2 > kParallel) {
        glm::vec3 normal = n / std::sqrt(area2);
        float distance = glm::dot(origin - a, normal);
        // Turns the normal to the side the ball starts on, so distance is not negative below.
        if (distance < 0) normal = -normal, distance = -distance;
        const float along = glm::dot(direction, normal);
        if (distance > radius && along < 0) {
            // Every point of the triangle is on its plane, so a contact inside the face comes first.
            const float t = (distance - radius) / -along;
            if (t > tMax) return false;
            const glm::vec3 centre = origin + t * direction;
            const glm::vec2 w = Barycentric(centre - radius * normal, a, b, c);
            if (w.x >= 0 && w.y >= 0 && w.x + w.y <= 1) {
                hit = {t, centre, normal};
                u = w.x, v = w.y;
                return true;
            }
        } else if (distance <= radius) {
            // The ball already reaches the plane. Over the face it starts in contact, which is no
            // hit; beside it, an edge may still be met.
            const glm::vec2 w = Barycentric(origin - distance * normal, a, b, c);
            if (w.x >= 0 && w.y >= 0 && w.x + w.y <= 1) return false;  // starts touching the face
        }
    }
    bool found = false;
    hit.t = tMax;
    const glm::vec3 corners[3] = {a, b, c};
    for (int e = 0; e < 3; ++e) {
        Contact edge;
        if (RayCapsule(origin, direction, corners[e], corners[(e + 1) % 3], radius, hit.t, edge) &&
            (!found || edge.t < hit.t)) {
            hit = edge;
            found = true;
        }
    }
    if (found) {
        const glm::vec2 w = Barycentric(hit.point - radius * hit.normal, a, b, c);
        // Rounding can push an edge contact slightly outside, so u is clamped first and v to what
        // u leaves.
        u = std::clamp(w.x, 0.0f, 1.0f), v = std::clamp(w.y, 0.0f, 1.0f - u);
    }
    return found;
}

glm::vec3 ClosestPointOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Which corner, edge or the face itself is nearest, region by region.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc <= 0 puts p beyond edge ab, and d1 - d3 equals the squared length of ab. With a =
    // (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 is 4 and d3 -12, giving 4 / 16 and
    // the point (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the face, va, vb and vc are proportional to the corner weights. Despite its name,
    // denom is the reciprocal of their sum.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool TriangleTouchesBox(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 extents) {
    // Separating axes: the box's three, the triangle's normal and the nine edge cross products.
    const glm::vec3 v[3] = {a, b, c};
    const glm::vec3 edges[3] = {b - a, c - b, a - c};
    auto separated = [&](glm::vec3 axis) {
        // An edge parallel to a box axis, or a triangle without area, gives no usable axis.
        if (glm::dot(axis, axis) < kParallel) return false;
        const float p0 = glm::dot(v[0], axis), p1 = glm::dot(v[1], axis), p2 = glm::dot(v[2], axis);
        const float r = glm::dot(extents, glm::abs(axis));
        // The box projects to -r..r. With extents 1, a triangle whose smallest x is 1.5 is apart
        // on x; one at exactly 1 touches.
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis{0};
        axis[i] = 1;
        if (separated(axis)) return false;
    }
    if (separated(glm::cross(edges[0], edges[1]))) return false;
    for (int i = 0; i < 3; ++i)
        for (int e = 0; e < 3; ++e) {
            glm::vec3 unit{0};
            unit[i] = 1;
            if (separated(glm::cross(unit, edges[e]))) return false;
        }
    return true;
}

}  // namespace intersect
}  // namespace engine
