#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace tincture {

// A tool model's look: its middle part (which shows the dye) and its two base parts. One asset per model
// under "UnlockableData/{id}"; the default model is id -1.
struct UnlockableMeshData {
    int Id = -1;
    std::shared_ptr<engine::Mesh> MidModel;
    std::shared_ptr<engine::Mesh> BaseModel;
    std::shared_ptr<engine::Mesh> Base2Model;
    std::vector<std::shared_ptr<engine::Material>> BaseMaterials;
    std::vector<std::shared_ptr<engine::Material>> Base2Materials;
    // The piston that pushes the dye out, its head's face at its origin; none keeps the tool's own.
    std::shared_ptr<engine::Mesh> PistonModel;
    glm::vec3 BaseRotation{0};  // Euler degrees
    glm::vec3 Base2Rotation{0};

    static std::string ResourcePath(int id) { return fmt::format("UnlockableData/{}", id); }

    // A designer's command that the tool models were once prepared with; it changes nothing now.
    void STEALBASE() {}
};

// The data class the level designers' editor worked on; it holds nothing.
struct LevelEditor {};

}  // namespace tincture
