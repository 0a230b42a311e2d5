#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box. An empty box (the default) has min above max and grows by Encapsulate.
struct Aabb {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    static Aabb FromCenterExtents(glm::vec3 center, glm::vec3 extents) { return {center - extents, center + extents}; }

    bool Empty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    // Half the size on each axis.
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    glm::vec3 Size() const { return max - min; }

    void Encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Aabb& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    void Expand(float amount) {
        min -= glm::vec3(amount);
        max += glm::vec3(amount);
    }
    bool Contains(glm::vec3 p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
    bool Intersects(const Aabb& b) const {
        return glm::all(glm::lessThanEqual(min, b.max)) && glm::all(glm::greaterThanEqual(max, b.min));
    }
    float SquaredDistance(glm::vec3 p) const {
        const glm::vec3 d = glm::max(glm::max(min - p, p - max), glm::vec3(0));
        return glm::dot(d, d);
    }

    // The box around this one carried by a transform (its eight corners).
    Aabb Transformed(const glm::mat4& m) const;

    // Entry parameter of the ray origin + t * direction in [0, tMax], or a negative number when it misses.
    // inverseDirection is 1 / direction per axis (infinite where direction is 0).
    float RayEntry(glm::vec3 origin, glm::vec3 inverseDirection, float tMax) const;
};

}  // namespace engine
