#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "game/data/color_data.h"

namespace engine {
class Camera;
class Material;
namespace ui {
class Button;
}
}  // namespace engine

namespace tincture {

class FluidSimulation;
class LevelPrefabController;

// What the development scenes share: the game's table, camera and light, its input hub and pacing services,
// a routine host, a strip of buttons for the operations that a scene leaves to its controls, and checks that
// write what a scene did to the log.
namespace stage {

// The game's play pose.
inline constexpr glm::vec3 kPlayCameraPosition{0, 12.57f, -5.69f};
inline constexpr glm::vec3 kPlayCameraRotation{66.263f, 0, 0};
inline constexpr float kPlayFieldOfView = 9.5f;
// Where the level's soft-body solver stands: a piece at local y = -kSolverHeight rests on the table.
inline constexpr float kSolverHeight = 3.31f;
inline constexpr int kPieceLayer = 8;
inline constexpr const char* kPieceTag = "Object";

struct RoomOptions {
    glm::vec3 cameraPosition = kPlayCameraPosition;
    glm::vec3 cameraRotation = kPlayCameraRotation;
    float fieldOfView = kPlayFieldOfView;
};

// The table, the main camera, the sun, the input hub, the haptics and ad pacing and a routine host. The game's
// configuration and player record are read from the store as the game scene reads them.
engine::Camera& BuildRoom(const RoomOptions& options = {});

// The buttons along the top of the screen, each named after the operation it calls, so that a test can tap it.
class ControlStrip : public engine::Component {
public:
    engine::ui::Button& Add(const std::string& operation, std::function<void()> action);
    // A drop of each colour choice, which hands it to pick.
    void AddColors(const std::vector<std::shared_ptr<engine::Material>>& materials,
                   std::function<void(const LevelColor&)> pick);
    void ClearColors();

    engine::Ref<engine::Object> Rows;
    engine::Ref<engine::Object> Colors;
};
ControlStrip& AddControlStrip(const std::string& title);

// The level of that id as the game builds it, or nullptr with an error line when there is none.
engine::Object* InstantiateLevel(int levelId, engine::Object* parent = nullptr);
// Each piece of the level's solver as the tools find it: tag "Object", the piece layer, a mesh collider on its
// soft body's mesh.
void MakePiecesTouchable(engine::Object& solver);
// The soft-body solver object of a level root, or nullptr.
engine::Object* SolverOf(engine::Object& levelRoot);

// The share of the solver's dye texels that hold at least half their dye, 0 before it has any.
float DyeShare(FluidSimulation& fluid);

// Writes "DyeWatch: <solver> holds dye" once for each solver of the scene that has some.
class DyeWatch : public engine::Component {
public:
    void Update() override;

private:
    float _timer = 0;
    std::vector<engine::Ref<FluidSimulation>> _reported;
};

// Writes "FallWatch: every piece rests on the table" once all soft bodies of the scene are on the table and
// still, and again after each new fall.
class FallWatch : public engine::Component {
public:
    void Update() override;

private:
    float _timer = 0;
    bool _resting = true;
};

// Writes "StateWatch: <line>" each time the condition turns true, so that a script can wait for what a scene's
// components only hold in their fields. The first frame takes the state as it finds it and writes nothing.
class StateWatch : public engine::Component {
public:
    std::string Line;
    std::function<bool()> Condition;

    void Update() override;

private:
    bool _seen = false;
    bool _held = false;
};
StateWatch& AddStateWatch(const std::string& line, std::function<bool()> condition);

// The first finger as a mouse-driven scene reads it, less a press that begins over a control of a screen.
struct Pointer {
    static bool Held();
    static bool Down();
    static bool Up();
    // Pixels from the bottom left.
    static glm::vec2 Position();
};
// The ray from the camera through the pointer.
engine::Ray PointerRay(const engine::Camera& camera);

}  // namespace stage
}  // namespace tincture

#include <string_view>

#include "engine/core/scene.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/tool_pose.h"

namespace tincture::stage {

// Hands the parts of one tool to another of a different kind.
void CopyToolParts(const SyringeActor& from, SyringeActor& to);

// The game's prepared tool with its component replaced by T, a tool of the same parts.
template <class T>
T& InstantiateToolAs(std::string_view path = "Actors/SyringeActor") {
    engine::Object& root = engine::Prefabs::Instantiate(path);
    auto* original = root.GetComponent<SyringeActor>();
    engine::WiringBatch batch;
    T& tool = root.AddComponent<T>();
    if (original) {
        CopyToolParts(*original, tool);
        engine::Object::Destroy(*original);
    }
    for (auto* pose : root.GetComponentsInChildren<ToolPose>(true)) pose->Tool = &tool;
    return tool;
}

}  // namespace tincture::stage
