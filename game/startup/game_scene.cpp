#include "game/startup/game_scene.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/light.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/accuracy/layers.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/level/color_palette.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/camera_manager.h"
#include "game/presentation/drip_anim_manager.h"
#include "game/presentation/scene_picture.h"
#include "game/sdkglue/debug_options.h"
#include "game/sdkglue/interstitial_notifier.h"
#include "game/startup/game_igniter.h"
#include "game/startup/loading_scene.h"
#include "game/startup/palette_prefab.h"
#include "game/startup/scene_loader.h"
#include "game/startup/world_meshes.h"
#include "game/ui/accuracy_rig_prefab.h"
#include "game/ui/gallery_prefabs.h"
#include "game/ui/screen_prefabs.h"

namespace tincture {
namespace {

// The table: a soft lavender, a little pinker far away than near.
constexpr glm::vec4 kTableNear{0.76f, 0.78f, 0.95f, 1};
constexpr glm::vec4 kTableFar{0.84f, 0.78f, 0.95f, 1};
constexpr float kTableHalfWidth = 4;
constexpr float kTableNearZ = -4, kTableFarZ = 5;
// Where the camera manager puts the floor for accuracy mode 2, in the floor's frame.
constexpr glm::vec3 kFloorComparePosition{0.881f, 2, -1.03f};

constexpr float kCameraMoveTime = 0.8f;

// The sun stands high, a little behind the model and to the left, so that the highlights sit on the pieces'
// upper left and their soft shadows fall just below them, toward the player, even for a piece dropping in.
constexpr glm::vec3 kSunDirection{0.22f, -1.0f, -0.34f};
constexpr float kSunIntensity = 0.62f;
constexpr float kShadowStrength = 0.55f;
constexpr float kShadowSoftness = 0.05f;
constexpr glm::vec3 kShadowCenter{0, 0, 0.06f};
constexpr float kShadowExtent = 1.2f;

// The table is opaque, but drawn after the other opaque things.
constexpr auto kTableQueue = engine::RenderQueue(int(engine::RenderQueue::Opaque) + 1);

// Stops the game's sound output from mixing while the app is paused. It lives on an object that survives
// every change of scene, so that the output pauses whichever scene is open when the app goes away.
class AudioPauser : public engine::Component {
public:
    explicit AudioPauser(engine::Audio& output) : _output(output) {}

    // A shutdown pauses the output before it clears the world, so a pauser of a fresh world starts from the
    // app's own state.
    void Awake() override { OnApplicationPause(engine::Application::IsPaused()); }

    void OnApplicationPause(bool paused) override {
        if (paused)
            _output.Pause();
        else
            _output.Resume();
    }

private:
    engine::Audio& _output;
};

void AddCamera(engine::Object& table) {
    engine::Object& object = engine::Object::Create("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition(kNarrowCameraPosition);
    object.GetTransform().SetEulerAngles(kNarrowCameraRotation);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = kNarrowFieldOfView;
    camera.backgroundColor = kTableFar;
    camera.cullingMask = ~Layers::Mask(Layers::Ref);
    object.AddComponent<ScenePicture>();
    auto& manager = object.AddComponent<CameraManager>();
    manager.Floor = &table;
    manager.GameEndPosition = kNarrowEndPosition;
    manager.GameEndRotation = kEndRotation;
    manager.AnimTimer = kCameraMoveTime;
}

void AddLight() {
    engine::Object& object = engine::Object::Create("Directional Light");
    object.GetTransform().LookAt(kSunDirection);
    auto& light = object.AddComponent<engine::Light>();
    light.settings.intensity = kSunIntensity;
    light.settings.shadowStrength = kShadowStrength;
    light.settings.shadowSoftness = kShadowSoftness;
    light.settings.shadowCenter = kShadowCenter;
    light.settings.shadowExtent = kShadowExtent;
}

engine::Object& AddTable() {
    // The floor's frame puts the floor's own place of the comparing camera pose at the world's origin.
    engine::Object& frame = engine::Object::Create("FloorFrame");
    frame.GetTransform().SetPosition(-kFloorComparePosition);
    engine::Object& table = engine::Object::Create("Floor", &frame);
    table.SetLayer(Layers::Floor);
    table.GetTransform().SetLocalPosition(kFloorComparePosition);
    auto mesh = TableMesh(-kTableHalfWidth, kTableHalfWidth, kTableNearZ, kTableFarZ, kTableNear, kTableFar);
    auto material = engine::MatteMaterial(glm::vec4(1));
    // Drawn after the model and the tools, so that the part of the table they cover is never shaded.
    material->SetQueue(kTableQueue);
    auto& renderer = table.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    renderer.castsShadows = false;
    return table;
}

void AddSounds() {
    engine::Object& object = engine::Object::Create("AudioManager");
    auto& sounds = object.AddComponent<AudioManager>();
    engine::Audio& audio = GameAudio();
    auto source = [&audio](const engine::Samples& samples) {
        auto made = std::make_shared<engine::AudioSource>(audio);
        made->SetClip(audio.MakeClip(samples));
        return made;
    };
    sounds.Fill = source(engine::synth::BubblePop());
    sounds.Refill = source(engine::synth::SoftPluck());
    sounds.SlimeDrop = source(engine::synth::Plop());
    sounds.Click = source(engine::synth::Tick());
    // Drawing the needle out: the bubble of the fill, backwards.
    engine::Samples out = engine::synth::BubblePop();
    std::reverse(out.data.begin(), out.data.end());
    sounds.StickOut = source(out);
    sounds.LongFillClip = audio.MakeClip(engine::synth::BubblingLoop());
}

void BuildGameScene() {
    engine::Object::Create("GameIgniter").AddComponent<GameIgniter>();
    engine::Object& table = AddTable();
    AddCamera(table);
    AddLight();
    // The screens and the accuracy rig start before the level flow, which shows the first level as it starts.
    for (auto path : {kAccuracyRigPrefab, kScreensPrefab})
        if (engine::Prefabs::Exists(path)) engine::Prefabs::Instantiate(path);
    // The shared dye solver comes before the level flow, whose tools take it when they are made.
    WireFluidSimulation(engine::Object::Create(std::string(kSharedFluidName)).AddComponent<FluidSimulation>());
    engine::Object& levelObject = engine::Object::Create("LevelManager");
    auto& manager = levelObject.AddComponent<LevelManager>();
    manager.Palette = &MakeColorPalette();
    AddSounds();
    engine::Object::Create("DripAnimManager").AddComponent<DripAnimManager>();
    engine::Object::Create("InterstitialNotifier").AddComponent<InterstitialNotifier>();
    if (engine::Prefabs::Exists(kGalleryPrefab)) engine::Prefabs::Instantiate(kGalleryPrefab);
}

void BuildLoaderScene() {
    engine::Object& object = engine::Object::Create("Loader Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.backgroundColor = kTableFar;
    camera.cullingMask = 0;
    BuildLoadingScreen();
    engine::Object& loader = engine::Object::Create("SceneLoader");
    loader.AddComponent<SceneLoader>();
    loader.AddComponent<DevToolsInitializer>();
}

}  // namespace

engine::Audio& GameAudio() {
    static engine::Audio audio;
    // The pauser goes with the world when the engine shuts down; a restarted engine gets one again.
    static engine::Ref<engine::Object> pauser;
    if (!pauser) {
        engine::Object& object = engine::Object::Create("AudioPauser");
        object.DontDestroyOnLoad();
        object.AddComponent<AudioPauser>(audio);
        pauser = object;
    }
    return audio;
}

void RegisterGameScenes() {
    engine::Layers::SetName(Layers::Piece, "Piece");
    engine::Layers::SetName(Layers::Color, "Color");
    engine::Layers::SetName(Layers::Ref, "Reference");
    engine::Layers::SetName(Layers::Floor, "Floor");
    RegisterLevelPrefabs(engine::Application::AssetsPath() / "levels");
    RegisterScreenPrefabs();
    RegisterGalleryPrefabs();
    engine::SceneManager::Register(kLoaderSceneIndex, std::string(kLoaderSceneName), BuildLoaderScene);
    engine::SceneManager::Register(kGameSceneIndex, std::string(kGameSceneName), BuildGameScene);
}

}  // namespace tincture
