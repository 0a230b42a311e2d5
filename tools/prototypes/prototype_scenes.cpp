// The prototype scenes' content: what a scene's author would place and set.
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/particle_attachment.h"
#include "engine/physics/soft_body.h"
#include "engine/ui/kit/widgets.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/level/color_palette.h"
#include "game/level/level_prefab.h"
#include "game/level/level_prefab_controller.h"
#include "game/startup/palette_prefab.h"
#include "tools/prototypes/experiments.h"
#include "tools/prototypes/injection.h"
#include "tools/prototypes/scene_controller.h"
#include "tools/prototypes/syringe_animation_controller.h"
#include "tools/prototypes/syringe_controller.h"
#include "tools/stage/dev_models.h"
#include "tools/stage/dev_stage.h"
#include "tools/stage/development_scenes.h"
#include "tools/stage/whole_model.h"
#include "tools/template/level_end_confetti.h"

namespace tincture {
namespace {

// Both the prototype scene and the injection scene build this level.
constexpr int kPrototypeLevel = 25;
constexpr int kExperimentsLevel = 44;
constexpr glm::vec3 kSyringeStart{0.25f, 0.16f, -0.35f};
constexpr glm::vec4 kEmitterColor{0.35f, 0.55f, 1, 0.9f};

// Steps the scene's first solver, which the experiments splat into.
class FluidStepper : public engine::Component {
public:
    void Start() override {
        // The solver is initialised once from its own empty texture, before the first Update steps
        // it.
        if (auto* fluid = engine::FindObjectOfType<FluidSimulation>()) fluid->Init(fluid->EmptyTex, 0);
    }
    void Update() override {
        if (auto* fluid = engine::FindObjectOfType<FluidSimulation>()) {
            // The textures are asked for ahead of each step, because the step works on them.
            fluid->CreateTextures();
            fluid->Step();
        }
    }
};

// Moves the paint box out of its place at the start, so that the run can send it home.
class ShoveAway : public engine::Component {
public:
    glm::vec3 By{0.7f, 0, 0};
    // PaintBox records its home when it is enabled, and this shift waits for Start, so the
    // recorded place is the unshifted one. A box built at x 0 is pushed to 0.7 and later slides
    // back to 0.
    void Start() override { GetTransform().SetPosition(GetTransform().Position() + By); }
};

// Builds a drip on a child of the given object and hands it back without calling Play; whoever
// receives it decides when it runs.
engine::ParticleSystem& Drip(engine::Object& parent) {
    engine::Object& object = engine::Object::Create("Emitter", &parent);
    engine::ParticleSettings drip;
    // At 30 particles a second living at most 0.5 seconds, about 15 exist at once, so the cap of
    // 40 does not thin the stream.
    drip.maxParticles = 40;
    drip.rate = 30;
    drip.duration = 100;
    drip.lifetime = {0.3f, 0.5f};
    drip.speed = {0.05f, 0.15f};
    drip.coneAngle = 40;
    drip.gravity = {0, -0.5f, 0};
    drip.size = {0.015f, 0.025f};
    // Both keys share one colour and differ in alpha, so a drop fades out without changing hue.
    drip.colorOverLife = {{0, kEmitterColor}, {1, {kEmitterColor.r, kEmitterColor.g, kEmitterColor.b, 0}}};
    auto& particles = object.AddComponent<engine::ParticleSystem>(drip, false);
    particles.material = engine::UnlitMaterial(glm::vec4(1));
    return particles;
}

// A level whose pieces hang from their points on the table, as the all-pieces builds hang them.
engine::Object* HangLevelOnTable(int levelId) {
    // Returns null if the level could not be built. A root without a solver or a level controller
    // comes back as it is, with nothing hung.
    engine::Object* root = stage::InstantiateLevel(levelId);
    engine::Object* solver = root ? stage::SolverOf(*root) : nullptr;
    auto* level = root ? root->GetComponent<LevelPrefabController>() : nullptr;
    if (!solver || !level) return root;
    // The solver is moved before the pieces are attached and reset, so their particles start from
    // its final place.
    solver->GetTransform().SetLocalPosition(glm::vec3(0));
    stage::MakePiecesTouchable(*solver);
    for (int i = 0; i < solver->ChildCount(); ++i) {
        engine::Object& piece = *solver->Child(i);
        // Piece and attachment point are paired by index. With five pieces and four points the
        // fifth gets no attachment, though its particles are still reset.
        if (i < static_cast<int>(level->attachmentPoints.size()))
            piece.AddComponent<engine::ParticleAttachment>(level->attachmentPoints[i].TryGet(), 0);
        if (auto* body = piece.GetComponent<engine::SoftBody>()) body->ResetParticles();
    }
    return root;
}

}  // namespace

// Builds the room, palette, syringe and controls, then leaves the level itself to SceneController,
// whose Start builds it and searches for the SyringeController made here.
void BuildPrototypeScene() {
    stage::BuildRoom();
    auto& palette = MakeColorPalette();
    for (auto* color : palette.GetObject().GetComponentsInChildren<ColorActor>(true))
        color->GetObject().SetTag("Color");

    auto parts = stage::PrototypeSyringe(nullptr);
    parts.root->GetTransform().SetPosition(kSyringeStart);
    auto& animator = parts.root->AddComponent<SyringeAnimationController>();
    // The piston and the fluid are the two parts the animator moves together; the fluid's height
    // doubles as the amount left.
    animator.piston = parts.piston;
    animator.fluid = parts.fluid;
    auto& syringe = parts.controller->AddComponent<SyringeController>();
    syringe.syringeAnimationController = &animator;
    syringe.progressBar = parts.ring;
    // The tip serves three purposes: it is the ray's origin object, it carries the collider and it
    // is the parent of the drip.
    syringe.RayChild = parts.tip;
    syringe.softBodyCollider = parts.tip->GetComponent<engine::Collider>();
    syringe.emitter = &Drip(*parts.tip);
    // This has to agree with where the root was placed above, so both use the same constant.
    syringe.lastPosition = kSyringeStart;
    // The watches hold a reference instead of a pointer, so they answer false once the syringe is
    // gone.
    engine::Ref<SyringeController> needle(&syringe);
    stage::AddStateWatch("the needle is in", [needle] {
        auto* watched = needle.TryGet();
        return watched && watched->isNeedleInside;
    });
    stage::AddStateWatch("the needle is out", [needle] {
        auto* watched = needle.TryGet();
        // An animation still running keeps this false, so neither watch holds while the needle is
        // outside but still moving.
        return watched && !watched->isNeedleInside && !watched->animationActive;
    });

    auto& scene = engine::Object::Create("SceneController").AddComponent<SceneController>();
    // The level and the palette are set here because Start reads them when it builds the level.
    scene.level = kPrototypeLevel;
    scene.colorPalette = &palette;
    auto& strip = stage::AddControlStrip("prototype");
    auto& panel = engine::ui::Card(strip.GetObject(), "Settings", {.at = engine::ui::Centre(1100), .size = {800, 400}});
    engine::ui::Label(panel.GetObject(), "SettingsText", {.text = "Settings", .at = engine::ui::Middle()});
    // The panel starts hidden; the two settings buttons below show and hide it through the scene
    // controller.
    panel.GetObject().SetActive(false);
    scene.settings = &panel.GetObject();
    // The buttons capture components by reference, so those components must live as long as the
    // strip.
    strip.Add("NextPiece", [&scene] { scene.NextPiece(); });
    strip.Add("RotateActiveToggle", [&syringe] { syringe.RotateActiveToggle(); });
    strip.Add("OpenSettings", [&scene] { scene.OpenSettings(); });
    strip.Add("CloseSettings", [&scene] { scene.CloseSettings(); });
    strip.Add("SyringeColliderActive", [&scene] { scene.SyringeColliderActive(); });
}

// Sets up one solver that either of two brushes can paint into, with the pieces of a hung level as
// its canvas. The strip chooses the brush, shows the emitters and drops the pieces.
void BuildExperimentsScene() {
    stage::BuildRoom();
    engine::Object& fluidObject = engine::Prefabs::Instantiate(kFluidSimulationPrefab);
    fluidObject.SetName("Experiments");
    auto* fluid = fluidObject.GetComponent<FluidSimulation>();
    auto display = MakePieceDisplayMaterial();
    // The solver and the piece renderers share this one material, so what the solver sets on it
    // shows on the whole model.
    fluid->DisplayMaterial = display;
    if (engine::Object* root = HangLevelOnTable(kExperimentsLevel)) {
        engine::Object* solver = stage::SolverOf(*root);
        // The mapping comes before the loop, so the colliders are given their meshes after it has
        // been applied.
        stage::MapOverWholeModel(*solver);
        for (int i = 0; i < solver->ChildCount(); ++i) {
            engine::Object& piece = *solver->Child(i);
            // A piece with a mesh collider must have a soft body as well, since the collider takes
            // that body's mesh.
            if (auto* collider = piece.GetComponent<engine::MeshCollider>())
                collider->SetMesh(piece.GetComponent<engine::SoftBody>()->Mesh());
            if (auto* renderer = piece.GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(display);
        }
    }
    engine::Object::Create("FluidStepper").AddComponent<FluidStepper>();
    engine::Object::Create("FluidArea").AddComponent<FluidArea>();

    engine::Object& brush = engine::Object::Create("Brush");
    brush.GetTransform().SetPosition({0, 0.5f, 0});
    // The controller starts out not movable; SetData is what lets the brush follow the pointer.
    brush.AddComponent<CyringeController>().SetData();
    engine::Object& ray = engine::Object::Create("RayChild", &brush);
    // A quarter turn about x points the child's forward down from the brush, toward the pieces on
    // the table.
    ray.GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto& clicker = brush.AddComponent<Clicker>();
    clicker.RayChild = &ray;
    clicker.tempDeltaX = 40;
    clicker.tempDeltaY = 20;
    auto& emitter = brush.AddComponent<FluidEmitter>();
    emitter.RayChild = &ray;
    // There is no needle or fluid level to consult in this scene, so the check simply switches the
    // emitter on.
    emitter.CheckEmitterActive = [&emitter] { emitter.ActivateEmitter(); };
    // The clicker is the brush in use at first. The strip's buttons enable one and disable the
    // other, so a press does not paint twice.
    emitter.SetEnabled(false);
    auto parts = stage::PrototypeSyringe(&brush);
    parts.root->GetTransform().SetLocalPosition({0, -0.3f, 0});
    parts.root->AddComponent<ClickMovementController>();

    engine::Object& holder = engine::Object::Create("Emitters");
    holder.GetTransform().SetLocalScale(glm::vec3(0.5f));
    auto& emitters = holder.AddComponent<EmitterObject>();
    for (int i = 0; i < 3; ++i) {
        engine::Object& child = engine::Object::Create("Emitter", &holder);
        // The three emitters stand at x -0.3, 0 and 0.3.
        child.GetTransform().SetPosition({-0.3f + 0.3f * static_cast<float>(i), 0.05f, -0.7f});
        stage::ConfettiBurst(&child, kEmitterColor);
        // Each stays hidden until the SetData button shows it and gives it the holder's scale of
        // 0.5.
        child.SetActive(false);
    }
    engine::Object::Create("EmitterController").AddComponent<EmitterController>();

    engine::Object& floor = engine::Object::Create("Floor");
    auto& volume = floor.AddComponent<engine::BoxCollider>(glm::vec3(3, 0.06f, 3), glm::vec3(0, 0.01f, 0));
    // As a trigger the floor does not stop a falling piece; it reports the contact to the Floor
    // component, which hangs the piece up again.
    volume.SetTrigger(true);
    floor.AddComponent<Floor>();
    engine::Object::Create("DyeWatch").AddComponent<stage::DyeWatch>();

    auto& strip = stage::AddControlStrip("experiments");
    strip.Add("Clicker", [&clicker, &emitter] {
        clicker.SetEnabled(true);
        emitter.SetEnabled(false);
    });
    strip.Add("FluidEmitter", [&clicker, &emitter] {
        clicker.SetEnabled(false);
        emitter.SetEnabled(true);
    });
    // These are the same velocity and strength that EmitterController has as defaults.
    strip.Add("SetData", [&emitters] { emitters.SetData(1, 6); });
    strip.Add("DropPieces", [] {
        for (auto* attachment : engine::FindObjectsOfType<engine::ParticleAttachment>()) {
            // The attachment is disabled and not removed, so the floor can still hang the piece
            // from it. The body is woken because one that has come to rest might not start to
            // fall.
            attachment->SetEnabled(false);
            if (auto* body = attachment->GetComponent<engine::SoftBody>()) body->WakeUp();
        }
    });
}

// Builds the injection run. The point and the box come before the controller that searches for
// them, and the run then starts by itself after the manager's delay.
void BuildInjectionScene() {
    stage::BuildRoom();
    HangLevelOnTable(kPrototypeLevel);

    engine::Object& box = stage::PaintBoxModel(nullptr);
    // The box must stand in its place before PaintBox is added, because that component takes the
    // position at its enabling as home.
    box.GetTransform().SetPosition({0, 0, -0.75f});
    box.AddComponent<PaintBox>();
    box.AddComponent<ShoveAway>();

    engine::Object& target = engine::Object::Create("Target");
    target.GetTransform().SetPosition({0, 0, 0.1f});
    engine::Object& point = engine::Object::Create("CyringePoint");
    point.GetTransform().SetPosition({0.1f, 0.3f, -0.2f});
    auto parts = stage::PrototypeSyringe(&point);
    auto& cyringe = point.AddComponent<CyringePoint>();
    // The syringe model under the point is what turns toward the target; the point object itself
    // is not rotated.
    cyringe.parent = parts.root;
    cyringe.target = &target;
    auto& drip = Drip(*parts.tip);
    cyringe.ActivateEmitters = [&drip] {
        // The point calls this every frame while fully pushed in, so the test keeps a running drip
        // from being started over and over.
        if (!drip.IsAlive()) drip.Play();
    };
    cyringe.DeActivateEmitters = [&drip] { drip.Stop(); };
    // The negated angle counters the syringe's turn: when the model is turned by 30 degrees, the
    // drip is set to -30 about z.
    cyringe.EmitterAngle = [&drip](float angle) { drip.GetTransform().SetLocalEulerAngles({0, 0, -angle}); };
    engine::Ref<CyringePoint> pushing(&cyringe);
    stage::AddStateWatch("the syringe point is pushed in", [pushing] {
        auto* watched = pushing.TryGet();
        // Both parts are needed: after a release the push amount shrinks gradually, but the active
        // flag drops at once.
        return watched && watched->isActiveCyringe && watched->holdTimer >= 1;
    });

    engine::Object& decor = engine::Object::Create("Flower");
    decor.AddComponent<Flower>();
    decor.AddComponent<Rotator>().direction = 2;
    decor.GetTransform().SetPosition({0.45f, 0, -0.75f});
    stage::ConfettiBurst(&decor, {1, 0.8f, 0.3f, 1});

    engine::Object& end = engine::Object::Create("LevelEndCamera");
    end.GetTransform().SetPosition({0, 11.67f, -4.27f});
    end.GetTransform().SetEulerAngles(stage::kPlayCameraRotation);
    engine::Object& run = engine::Object::Create("Simulation");
    auto& controller = run.AddComponent<FluidSimulationController>();
    // The manager looks for the controller on its own object as soon as it is enabled, so the
    // controller has to be added first.
    auto& manager = run.AddComponent<SimulationManager>();
    // The pose can be set after the manager is enabled, because it is read when an injection
    // completes.
    manager.LevelEndCameraTransform = &end;

    engine::Object& confetti = engine::Object::Create("LevelEndConfetti");
    auto& player = confetti.AddComponent<Wobbix3D::LevelEndConfetti>();
    // The bursts stand mirrored to the left and right, and the player is given the particle system
    // of each.
    for (glm::vec3 at : {glm::vec3(-0.5f, 0, 0.3f), glm::vec3(0.5f, 0, 0.3f)}) {
        engine::Object& burst = stage::ConfettiBurst(&confetti, {1, 0.45f, 0.6f, 1});
        burst.GetTransform().SetPosition(at);
        player._particles.emplace_back(burst.GetComponent<engine::ParticleSystem>());
    }

    auto& strip = stage::AddControlStrip("injection");
    strip.Add("StartSimulation", [&controller] { controller.StartSimulation(); });
    strip.Add("StartLeaking", [&controller] { controller.StartLeaking(); });
    strip.Add("FinishSimulation", [&controller] { controller.FinishSimulation(); });
}

}  // namespace tincture
