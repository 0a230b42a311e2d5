#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Object;
}  // namespace engine

namespace tincture {

struct UnlockableMeshData;

// The tools' shapes, in model units: a syringe stands with its needle's tip at the origin and its axis along +y,
// about 1.2 tall with the piston drawn out; its prepared object scales it to the table. The dye column runs from
// kDyeBottom (empty) to kDyeBottom + kDyeTravel (full), where the piston's face sits.
namespace tool_shapes {
constexpr float kDyeBottom = 0.33f;
constexpr float kDyeTravel = 0.34f;
constexpr float kBarrelRadius = 0.095f;
constexpr float kBoreRadius = 0.083f;
constexpr float kBarrelTop = 0.745f;

std::shared_ptr<engine::Mesh> SyringeDye();
// The rubber head with its rod and thumb rest; its origin is the head's face.
std::shared_ptr<engine::Mesh> SyringePiston();
std::shared_ptr<engine::Mesh> DropperTube();
std::shared_ptr<engine::Mesh> DropperDye();
std::shared_ptr<engine::Mesh> DropperBulb();
std::shared_ptr<engine::Mesh> DropperCollar();
// A unit square facing -z with texture coordinates, for the hold ring.
std::shared_ptr<engine::Mesh> RingQuad();
}  // namespace tool_shapes

// The tools' materials. Parts are glossy candy drawn in their vertex colours times the colour given.
namespace tool_materials {
std::shared_ptr<engine::Material> Part(glm::vec4 color);
// The surfaces a model's parts are made of. One Finished material draws them all: each vertex carries its
// finish in the alpha of its colour.
enum class Finish { Pearl, Wood, Matte, Metal, Candy };
glm::vec4 Paint(glm::vec3 color, Finish finish);
std::shared_ptr<engine::Material> Finished(glm::vec4 color = glm::vec4(1));
std::shared_ptr<engine::Material> Glass(glm::vec4 tint);
// Opaque, both faces: the inside of the column shows through its cut top as the liquid's surface.
std::shared_ptr<engine::Material> DyeBody();
// Drawn over everything.
std::shared_ptr<engine::Material> Ring(glm::vec4 fill);
}  // namespace tool_materials

// How the tools' prepared objects are put together.
namespace tool_parts {
engine::Object& Child(engine::Object& parent, const char* name, glm::vec3 position = glm::vec3(0));
// The tools float over the table and cast no shadow: a shadow would smudge the pieces away from where they point.
engine::MeshRenderer& Show(engine::Object& object, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material);
}  // namespace tool_parts

// The tool models: the default one (-1) and the models the player unlocks in order (0 to 5).
constexpr int kDefaultToolModel = -1;
const std::vector<int>& ToolModelIds();
// The name the player knows the model by; an unknown id gives the default model's.
std::string_view ToolModelName(int id);
// A fresh model of that id, or nullptr when there is none. Its piston is drawn with the second of
// Base2Materials.
std::shared_ptr<UnlockableMeshData> BuildToolModel(int id);
// The model of "UnlockableData/{id}"; an unknown id logs an error and gives the default model.
std::shared_ptr<UnlockableMeshData> LoadToolModel(int id);
// Lets Resources load "UnlockableData/{id}".
void RegisterToolModels();

}  // namespace tincture
