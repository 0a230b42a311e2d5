#include "game/tools/tool_prefabs.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/renderer.h"
#include "engine/physics/collider.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/tools/dropper_actor.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/syringe_auto_actor.h"
#include "game/tools/syringe_epic_fill_actor.h"
#include "game/tools/syringe_no_fill_actor.h"
#include "game/tools/tool_animator.h"
#include "game/tools/tool_meshes.h"
#include "game/tools/tool_models.h"
#include "game/tools/tool_pose.h"

namespace tincture {
namespace {

using engine::Object;
using tool_parts::Child;
using tool_parts::Show;

// Where a tool waits when a level starts: beside the model, toward the player.
constexpr glm::vec3 kStartPosition{0.36f, 0.0f, -0.52f};
// Model units to the table's: the syringe stands about half a unit tall.
constexpr float kSyringeScale = 0.44f;
constexpr float kDropperScale = 0.46f;
// The hand's tilt: the top leans right and away from the player, so that the camera sees the tool side on.
constexpr glm::vec3 kSyringeTilt{56, 0, -25};
constexpr float kRingSize = 0.12f;
// How high the tip hovers over what lies under it: the needle presses in from just above, the dropper dips
// toward the surface from higher up and drips.
constexpr float kHoverGap = 0.012f;
constexpr float kDropperHoverGap = 0.034f;
constexpr float kNeedleColliderRadius = 0.022f;
constexpr glm::vec4 kRingFill{0.52f, 0.42f, 1, 1};
constexpr glm::vec4 kDropperBulb{0.47f, 0.36f, 0.95f, 1};
constexpr glm::vec4 kDropperGlass{0.9f, 0.94f, 1, 0.1f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr float kStickMoment = 0.55f;
constexpr float kEpicMaxRadius = 3;
// The epic syringes fan out round the model, from 80 degrees left to 80 right in the order round it: those at the
// back of the model lean out sideways rather than up into the goal picture above it.
constexpr float kEpicRotationStart = -80;
constexpr float kEpicRotationEnd = -240;

engine::ParticleSettings DripSettings() {
    engine::ParticleSettings drip;
    drip.maxParticles = 6;
    drip.lifetime = {0.35f, 0.45f};
    drip.speed = {0.05f, 0.12f};
    drip.coneAngle = 50;
    drip.gravity = {0, -0.6f, 0};
    drip.size = {0.018f, 0.026f};
    drip.sizeOverLife = {{0, 0.6f}, {0.3f, 1}, {1, 0}};
    drip.colorOverLife = {{0, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
    return drip;
}

// The hold ring around the tip, shown while the tool is held over a piece.
engine::MeshRenderer& Ring(Object& body, std::shared_ptr<engine::Material>& fill) {
    auto& ring = Child(body, "HoldRing");
    ring.GetTransform().SetLocalScale(glm::vec3(kRingSize));
    fill = tool_materials::Ring(kRingFill);
    auto& renderer = Show(ring, tool_shapes::RingQuad(), fill);
    ring.SetActive(false);
    return renderer;
}

// The parts every tool has, under root → Body (its soft pose) → Syringe (moved by the stick) → Model.
struct ToolFrame {
    Object* body;
    Object* syringe;
    Object* model;
};

ToolFrame Frame(Object& root, SyringeActor& tool, float scale, glm::vec3 tilt, float hoverGap = kHoverGap) {
    auto& body = Child(root, "Body");
    // The stick animation moves the syringe in the tilted model's units: along its own needle, by a share of it,
    // so that the needle goes in where it meets the piece.
    auto& frame = Child(body, "Frame");
    frame.GetTransform().SetLocalScale(glm::vec3(scale));
    frame.GetTransform().SetLocalEulerAngles(tilt);
    auto& syringe = Child(frame, "Syringe");
    auto& model = Child(syringe, "Model");

    tool.Syringe = &syringe;
    tool.RayTarget = &Child(body, "RayTarget");
    tool.RefillBounce = &model;

    auto& needle = Child(syringe, "NeedleCollider");
    tool.SoftBodyCollider = &needle.AddComponent<engine::SphereCollider>(kNeedleColliderRadius / scale);
    auto& drip = Child(body, "StickParticle");
    auto& particles = drip.AddComponent<engine::ParticleSystem>(DripSettings(), false);
    particles.material = engine::UnlitMaterial(kWhite);
    tool.StickParticle = &particles;

    tool.ProgressBar = &Ring(body, tool.ProgressBarFill);
    tool.StickAnimCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    tool.PullAnimCurve = engine::Curve::Linear(0, 0, 1, 1);
    tool.StickMoment = kStickMoment;

    auto& pose = body.AddComponent<ToolPose>();
    pose.HoverGap = hoverGap;
    pose.Tool = &tool;
    pose.Ring = &tool.ProgressBar->GetObject();
    return {&body, &syringe, &model};
}

// A syringe of the player's tool model: glass barrel, fittings, dye and piston.
void SyringeParts(SyringeActor& tool, const ToolFrame& frame) {
    auto model = LoadToolModel(kDefaultToolModel);
    auto& base = Child(*frame.model, "Barrel");
    auto& base2 = Child(*frame.model, "Fittings");
    auto& dye = Child(*frame.model, "Dye");
    auto& piston = Child(*frame.model, "Piston", {0, tool_shapes::kDyeBottom + tool_shapes::kDyeTravel, 0});
    // The glass is drawn after the dye and the piston, so that they show through it.
    Show(base, model->BaseModel, model->BaseMaterials.front());
    Show(base2, model->Base2Model, model->Base2Materials.front());
    Show(dye, model->MidModel, tool_materials::DyeBody());
    Show(piston, model->PistonModel ? model->PistonModel : tool_shapes::SyringePiston(), model->Base2Materials.back());
    tool.baseModels = &base;
    tool.base2Models = &base2;
    tool.DyeMesh = &dye;
    tool.PistonMesh = &piston;
}

template <class T>
Object& BuildSyringe(Object* parent, const char* name, glm::vec3 tilt = kSyringeTilt) {
    auto& root = Object::Create(name, parent);
    root.GetTransform().SetPosition(kStartPosition);
    auto& tool = root.AddComponent<T>();
    SyringeParts(tool, Frame(root, tool, kSyringeScale, tilt));
    return root;
}

Object& BuildDropper(Object* parent) {
    auto& root = Object::Create("DropperActor", parent);
    root.GetTransform().SetPosition(kStartPosition);
    auto& tool = root.AddComponent<DropperActor>();
    auto frame = Frame(root, tool, kDropperScale, kSyringeTilt, kDropperHoverGap);

    auto& tube = Child(*frame.model, "Tube");
    auto& dye = Child(*frame.model, "Dye");
    auto& collar = Child(*frame.model, "Collar");
    auto& bulb = Child(*frame.model, "Bulb", {0, 0.585f, 0});
    Show(tube, tool_shapes::DropperTube(), tool_materials::Glass(kDropperGlass));
    Show(dye, tool_shapes::DropperDye(), tool_materials::DyeBody());
    Show(collar, tool_shapes::DropperCollar(), tool_materials::Part(kWhite));
    Show(bulb, tool_shapes::DropperBulb(), tool_materials::Part(kDropperBulb));
    tool.baseModels = &tube;
    tool.base2Models = &collar;
    tool.DyeMesh = &dye;

    auto& animator = root.AddComponent<ToolAnimator>();
    animator.Bulb = &bulb;
    tool.Animator = &animator;
    return root;
}

Object& BuildEpicFill(Object* parent) {
    auto& root = BuildSyringe<SyringeEpicFillActor>(parent, "SyringeEpicFillActor");
    auto* tool = root.GetComponent<SyringeEpicFillActor>();
    tool->RadiusCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    tool->MaxRadius = kEpicMaxRadius;
    tool->RotationStart = kEpicRotationStart;
    tool->RotationEnd = kEpicRotationEnd;
    return root;
}

}  // namespace

void RegisterToolPrefabs() {
    RegisterToolModels();
    engine::Prefabs::Register("Actors/SyringeActor", [](Object* parent) -> Object& {
        return BuildSyringe<SyringeActor>(parent, "SyringeActor");
    });
    engine::Prefabs::Register("Actors/SyringeNoFillActor", [](Object* parent) -> Object& {
        return BuildSyringe<SyringeNoFillActor>(parent, "SyringeNoFillActor");
    });
    engine::Prefabs::Register("Actors/SyringeAutoActor", [](Object* parent) -> Object& {
        return BuildSyringe<SyringeAutoActor>(parent, "SyringeAutoActor");
    });
    engine::Prefabs::Register("Actors/DropperActor", [](Object* parent) -> Object& { return BuildDropper(parent); });
    engine::Prefabs::Register("Actors/SyringeEpicFillActor",
                              [](Object* parent) -> Object& { return BuildEpicFill(parent); });
}

}  // namespace tincture
