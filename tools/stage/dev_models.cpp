/*
 * Builds the development scenes' models in code, as object trees with generated meshes, colliders
 * and, for the hand, an animator. Each function stands alone and returns its root, or pointers to
 * the parts that a controller has to move. Most meshes carry their own colour under a white
 * material. Behaviour is left to the caller: no controller component is added here.
 */
#include "tools/stage/dev_models.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/renderer.h"
#include "engine/physics/collider.h"
#include "game/tools/tool_meshes.h"
#include "game/tools/tool_models.h"

namespace tincture::stage {
namespace {

using engine::Object;
using tool_parts::Child;
using tool_parts::Show;

constexpr glm::vec4 kSkin{1.0f, 0.82f, 0.7f, 1};
constexpr glm::vec4 kNail{1.0f, 0.9f, 0.86f, 1};
constexpr glm::vec4 kSteel{0.8f, 0.82f, 0.86f, 1};
constexpr glm::vec4 kPlunger{0.47f, 0.36f, 0.95f, 1};
constexpr glm::vec4 kGlass{0.9f, 0.94f, 1, 0.18f};
constexpr glm::vec4 kWood{0.78f, 0.58f, 0.38f, 1};
constexpr glm::vec4 kRing{0.52f, 0.42f, 1, 1};
constexpr glm::vec4 kWhite{1};

constexpr float kFingerRadius = 0.022f, kShortFinger = 0.06f, kLongFinger = 0.11f;
constexpr float kHandColliderRadius = 0.05f;

// A rounded rod along y, from 0 up to length.
std::shared_ptr<engine::Mesh> Rod(float radius, float length, glm::vec4 color) {
    // The rounded caps lie outside the given length: radius 0.022 and length 0.11 span y from
    // -0.022 to 0.132. The 0.7 is close to the cosine of 45 degrees, which puts each cap's middle
    // point near a circle.
    MeshBuilder shape;
    shape.Lathe({{0, -radius},
                 {radius * 0.7f, -radius * 0.7f},
                 {radius, 0},
                 {radius, length},
                 {radius * 0.7f, length + radius * 0.7f},
                 {0, length + radius}},
                {.segments = 16, .color = color});
    return shape.Build();
}

}  // namespace

Object& HandModel(Object* parent, bool shortHand) {
    Object& root = Object::Create(shortHand ? "ShortHand" : "LongHand", parent);
    auto& animator = root.AddComponent<engine::Animator>();
    Object& palm = Child(root, "Palm", {0, 0.09f, 0});
    MeshBuilder palmShape;
    palmShape.Lathe({{0, -0.05f}, {0.05f, -0.04f}, {0.065f, 0}, {0.05f, 0.04f}, {0, 0.05f}},
                    {.segments = 24, .color = kSkin, .sectionScale = {1.25f, 0.7f}});
    Show(palm, palmShape.Build(), tool_materials::Part(kWhite));
    const float length = shortHand ? kShortFinger : kLongFinger;
    auto finger = Rod(kFingerRadius, length, kSkin);
    for (int i = 0; i < 4; ++i) {
        // Gives -0.054, -0.018, 0.018 and 0.054, so the fingers are centred on the palm.
        const float x = -0.054f + 0.036f * static_cast<float>(i);
        Object& joint = Child(root, "Finger", {x, 0.05f, 0});
        Object& bone = Child(joint, "Bone");
        // The half turn makes the rod hang down from the joint. It sits on a child because the
        // animator drives the joint's own rotation and would overwrite it there.
        bone.GetTransform().SetLocalEulerAngles({180, 0, 0});
        Show(bone, finger, tool_materials::Part(kWhite));
        animator.AddMotion({.parameter = "_animTimer",
                            .part = &joint,
                            .fromPosition = {x, 0.05f, 0},
                            .toPosition = {x, 0.05f, 0},
                            .fromEuler = {0, 0, 0},
                            .toEuler = {-35, 0, 0}});
    }
    Object& thumb = Child(root, "Thumb", {0.07f, 0.12f, 0});
    Object& thumbBone = Child(thumb, "Bone");
    thumbBone.GetTransform().SetLocalEulerAngles({0, 0, -60});
    Show(thumbBone, Rod(kFingerRadius * 1.1f, length * 0.7f, kNail), tool_materials::Part(kWhite));
    animator.AddMotion({.parameter = "_animTimer",
                        .part = &thumb,
                        .fromPosition = {0.07f, 0.12f, 0},
                        .toPosition = {0.07f, 0.06f, 0},
                        .fromEuler = {0, 0, 0},
                        .toEuler = {0, 0, 25}});
    // Follows the finger length to stay near the fingertips: y is -0.07 for the long hand and
    // -0.02 for the short one, 0.01 below the end of the straight part of a finger.
    Object& press = Child(root, "SoftBodyCollider", {0, 0.04f - length, 0});
    press.AddComponent<engine::SphereCollider>(kHandColliderRadius);
    // Comes last so that the motions of all four fingers and the thumb are already registered.
    animator.Apply();
    return root;
}

PrototypeSyringeParts PrototypeSyringe(Object* parent) {
    PrototypeSyringeParts parts{};
    Object& root = Object::Create("PrototypeSyringe", parent);
    // The syringe's forward is the needle's way in: straight down.
    root.GetTransform().SetEulerAngles({90, 0, 0});
    parts.root = &root;
    Object& model = Child(root, "Model");
    // Cancels the root's quarter turn, so the parts below can be built upright along y while the
    // root's forward still points down.
    model.GetTransform().SetLocalEulerAngles({-90, 0, 0});
    constexpr float kScale = 0.36f;
    model.GetTransform().SetLocalScale(glm::vec3(kScale));

    Object& needle = Child(model, "Needle");
    Show(needle, Rod(0.012f, 0.28f, kSteel), tool_materials::Part(kWhite));
    Object& barrel = Child(model, "Barrel", {0, 0.28f, 0});
    MeshBuilder glass;
    // The profile ends at the rim without returning to the axis, which leaves the top open for the
    // piston.
    glass.Lathe({{0.04f, 0}, {0.16f, 0.04f}, {0.16f, 0.72f}}, {.segments = 32, .color = kWhite});
    // Holds the offset from the barrel's floor, so the fluid's own origin is the bottom of its
    // column. Scaling the fluid in y then lowers its surface and keeps the base in place: 0.5
    // gives a height of 0.33.
    Object& fluidRoot = Child(barrel, "FluidRoot", {0, 0.04f, 0});
    Object& fluid = Child(fluidRoot, "Fluid");
    MeshBuilder column;
    column.Lathe({{0, 0}, {0.145f, 0}, {0.145f, 0.66f}, {0, 0.66f}}, {.segments = 32, .color = kWhite});
    Show(fluid, column.Build(), engine::CandyMaterial(glm::vec4(1)));
    // The height equals SyringeAnimationController::kPistonOut, so the two must change together.
    Object& piston = Child(barrel, "Piston", {0, 0.674f, 0});
    MeshBuilder plunger;
    plunger.Lathe(
        {{0, 0}, {0.15f, 0}, {0.15f, 0.05f}, {0.03f, 0.06f}, {0.03f, 0.6f}, {0.12f, 0.6f}, {0.12f, 0.65f}, {0, 0.65f}},
        {.segments = 24, .color = kPlunger});
    Show(piston, plunger.Build(), tool_materials::Part(kWhite));
    Show(barrel, glass.Build(), tool_materials::Glass(kGlass));
    parts.piston = &piston;
    parts.fluid = &fluid;

    // SyringeController moves the parent of its object, so placed on this child it carries the
    // whole syringe. Hanging from the root and not from the model also keeps the collider radius
    // free of kScale.
    Object& controller = Child(root, "Controller");
    auto& trigger = controller.AddComponent<engine::SphereCollider>(0.05f);
    trigger.SetTrigger(true);
    parts.controller = &controller;
    Object& tip = Child(root, "NeedleTip");
    tip.AddComponent<engine::SphereCollider>(0.02f);
    parts.tip = &tip;

    // Created beside the syringe, not under it, so it does not inherit the syringe's turn or its
    // plunge. It is therefore not part of the root's tree and has to be removed separately.
    Object& ring = Object::Create("HoldRing", parent);
    ring.GetTransform().SetEulerAngles({66, 0, 0});
    // Must stay the first child: SyringeController::SetRingArc writes the arc to the material of
    // child 0.
    Object& face = Child(ring, "Face");
    face.GetTransform().SetLocalScale(glm::vec3(0.14f));
    Show(face, tool_shapes::RingQuad(), tool_materials::Ring(kRing));
    ring.SetActive(false);
    parts.ring = &ring;
    return parts;
}

Object& PaintBoxModel(Object* parent) {
    Object& root = Object::Create("PaintBox", parent);
    MeshBuilder box;
    box.Box({0, 0.03f, 0}, {0.7f, 0.06f, 0.22f}, kWood);
    Show(root, box.Build(), tool_materials::Part(kWhite));
    constexpr glm::vec4 kPots[] = {
        {0.95f, 0.3f, 0.35f, 1}, {1, 0.76f, 0.2f, 1}, {0.3f, 0.62f, 1, 1}, {0.2f, 0.8f, 0.42f, 1}};
    // The count must match kPots. The pots stand at x -0.24, -0.08, 0.08 and 0.24, and with a
    // radius of 0.06 that leaves gaps of 0.04.
    for (int i = 0; i < 4; ++i) {
        Object& pot = Child(root, "Pot", {-0.24f + 0.16f * static_cast<float>(i), 0.06f, 0});
        MeshBuilder shape;
        shape.Lathe({{0, 0}, {0.06f, 0}, {0.06f, 0.04f}, {0, 0.045f}}, {.segments = 20, .color = kPots[i]});
        Show(pot, shape.Build(), tool_materials::Part(kWhite));
    }
    return root;
}

Object& ConfettiBurst(Object* parent, glm::vec4 color) {
    Object& root = Object::Create("Confetti", parent);
    engine::ParticleSettings burst;
    burst.maxParticles = 80;
    burst.burst = 60;
    burst.lifetime = {0.8f, 1.4f};
    burst.speed = {0.8f, 1.6f};
    burst.coneAngle = 35;
    // A piece thrown straight up at 1.6 stops rising after 1.6 / 1.5, about 1.07 seconds, so
    // long-lived ones also start to fall.
    burst.gravity = {0, -1.5f, 0};
    burst.size = {0.02f, 0.035f};
    // The end key repeats the colour with zero alpha, so pieces fade out without shifting in hue.
    burst.colorOverLife = {{0, color}, {1, {color.r, color.g, color.b, 0}}};
    auto& particles = root.AddComponent<engine::ParticleSystem>(burst, false);
    particles.material = engine::UnlitMaterial(kWhite);
    return root;
}

}  // namespace tincture::stage
