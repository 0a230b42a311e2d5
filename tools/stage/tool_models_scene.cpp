// The "tool-models" scene: every tool model on the table, side by side as the game tilts them, or one of them
// large and turning, to judge their looks.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/tools/tool_models.h"
#include "tools/stage/dev_stage.h"
#include "tools/stage/development_scenes.h"

namespace tincture {
namespace {

constexpr glm::vec3 kTilt{56, 0, -25};
constexpr float kRowScale = 0.44f, kLargeScale = 1.05f;
// The tilt leans each model right and away: the places sit left of and nearer than where the models show.
constexpr float kLeftX = -0.44f, kRightX = 0.2f, kFirstRowZ = 0.3f, kRowStep = 0.5f;
constexpr glm::vec3 kLargePlace{-0.28f, 0, -0.8f};
constexpr float kHoverY = 0.05f;
constexpr float kTurnTime = 9;
constexpr float kDyeShown = 0.75f;
constexpr glm::vec4 kDyeColor{1, 0.42f, 0.62f, 1};

engine::Object& Part(engine::Object& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material, glm::vec3 position = glm::vec3(0)) {
    auto& part = engine::Object::Create(name, &parent);
    part.GetTransform().SetLocalPosition(position);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material)).castsShadows = false;
    return part;
}

// One model as the syringe wears it, tilted as in the hand, on an object that turns it about the table's up.
engine::Object& Display(int id) {
    auto model = LoadToolModel(id);
    auto& turner = engine::Object::Create(fmt::format("Display{}", id));
    auto& frame = engine::Object::Create("Frame", &turner);
    frame.GetTransform().SetLocalEulerAngles(kTilt);
    auto dye = tool_materials::DyeBody();
    dye->SetColor("uColor", kDyeColor);
    dye->SetFloat("_DyeSize", kDyeShown);
    Part(frame, "Barrel", model->BaseModel, model->BaseMaterials.front());
    Part(frame, "Fittings", model->Base2Model, model->Base2Materials.front());
    Part(frame, "Dye", model->MidModel, dye);
    Part(frame, "Piston", model->PistonModel, model->Base2Materials.back(),
         {0, tool_shapes::kDyeBottom + tool_shapes::kDyeTravel * kDyeShown, 0});
    int triangles = model->BaseModel->TriangleCount() + model->Base2Model->TriangleCount() +
                    model->MidModel->TriangleCount() + model->PistonModel->TriangleCount();
    engine::LogInfo("ToolModels: {} \"{}\" has {} triangles", id, ToolModelName(id), triangles);
    engine::LocalRotate(turner, {0, 360, 0}, kTurnTime).SetEase(engine::Ease::Linear).SetLoops(-1);
    return turner;
}

// Shows all models in rows, or only the one asked for, large.
class ToolShowcase : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Displays;

    void ShowAll() {
        for (size_t i = 0; i < Displays.size(); ++i) {
            auto& display = *Displays[i];
            display.SetActive(true);
            float x = i % 2 == 0 ? kLeftX : kRightX;
            float z = kFirstRowZ - kRowStep * static_cast<float>(i / 2);
            display.GetTransform().SetPosition({x, kHoverY, z});
            display.GetTransform().SetLocalScale(glm::vec3(kRowScale));
        }
        engine::LogInfo("ToolModels: all shown");
    }

    void ShowOne(size_t index) {
        for (size_t i = 0; i < Displays.size(); ++i) Displays[i]->SetActive(i == index);
        auto& display = *Displays[index];
        display.GetTransform().SetPosition(kLargePlace + glm::vec3(0, kHoverY, 0));
        display.GetTransform().SetLocalScale(glm::vec3(kLargeScale));
        engine::LogInfo("ToolModels: {} shown", ToolModelName(ToolModelIds()[index]));
    }
};

}  // namespace

void BuildToolModelsScene() {
    stage::BuildRoom();
    auto& showcase = engine::Object::Create("ToolShowcase").AddComponent<ToolShowcase>();
    for (int id : ToolModelIds()) showcase.Displays.push_back(&Display(id));
    showcase.ShowAll();
    auto& strip = stage::AddControlStrip("tool-models");
    strip.Add("ShowAll", [&showcase] { showcase.ShowAll(); });
    for (size_t i = 0; i < ToolModelIds().size(); ++i)
        strip.Add(fmt::format("Show{}", ToolModelIds()[i]), [&showcase, i] { showcase.ShowOne(i); });
}

}  // namespace tincture
