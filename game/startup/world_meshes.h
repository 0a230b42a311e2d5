#pragma once

#include <memory>

#include <glm/vec4.hpp>

namespace engine {
class Mesh;
}

namespace tincture {

// A flat rectangle on the table's plane (y = 0), facing up, from (minX, minZ) to (maxX, maxZ), its colour
// fading from near (at minZ) to far (at maxZ).
std::shared_ptr<engine::Mesh> TableMesh(float minX, float maxX, float minZ, float maxZ, glm::vec4 nearColor,
                                        glm::vec4 farColor);
// A drop of candy: a sphere of that radius, squashed to height times its radius, resting on y = 0.
std::shared_ptr<engine::Mesh> DropMesh(float radius, float height);

}  // namespace tincture
