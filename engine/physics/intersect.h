#pragma once

#include <glm/glm.hpp>

// Ray and ball tests on single shapes, in whatever space the caller works in. Directions need not be unit
// length: t is the parameter of origin + t * direction, so it survives a change of space. A cast finds the
// surfaces it reaches, not those it starts inside of.
namespace engine::intersect {

struct Contact {
    float t = 0;
    glm::vec3 point{0};   // on the shape's surface
    glm::vec3 normal{0};  // unit, away from the shape toward the ray (the ball's centre at contact)
};

// A ray against a triangle from either side; u and v weigh b and c (a gets 1 - u - v).
bool RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c, float tMax, float& t,
                 float& u, float& v);

bool RaySphere(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, float radius, float tMax, Contact& hit);
// The round-ended cylinder around segment p-q.
bool RayCapsule(glm::vec3 origin, glm::vec3 direction, glm::vec3 p, glm::vec3 q, float radius, float tMax,
                Contact& hit);
// A box centred at center with half sizes extents, grown by radius (a ball cast when radius > 0).
bool RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 center, glm::vec3 extents, float radius, float tMax,
            Contact& hit);
// A ball of that radius swept along the ray against a triangle. u and v locate the contact as in RayTriangle.
bool SphereCastTriangle(glm::vec3 origin, glm::vec3 direction, float radius, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                        float tMax, Contact& hit, float& u, float& v);

glm::vec3 ClosestPointOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c);
glm::vec3 ClosestPointOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);
// Whether a triangle touches the box centred at the origin with half sizes extents.
bool TriangleTouchesBox(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 extents);
// Barycentric weights (of b and c) of the point p lying in the triangle's plane.
glm::vec2 Barycentric(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c);

}  // namespace engine::intersect
