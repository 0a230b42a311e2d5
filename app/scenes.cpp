/*
 * Connects the game's static hooks to the app's services, registers prefabs and scenes, and loads
 * the first scene. It needs the window and the remote configuration to exist already, because it
 * takes raw pointers to both from Services.
 */
#include "app/scenes.h"

#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/app.h"
#include "app/services.h"
#include "engine/core/scene.h"
#include "engine/ui/kit/kit_demo.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/presentation/performance_manager.h"
#include "game/presentation/scene_picture.h"
#include "game/sdkglue/sdk_connection.h"
#include "game/startup/game_scene.h"
#include "game/startup/scene_loader.h"
#include "game/tools/tool_prefabs.h"
#include "sdk/optin/optin_showcase.h"
#include "tools/stage/development_scenes.h"

namespace tincture {

void RegisterScenes(App& app, const std::string& scene) {
    auto& services = app.GetServices();
    SceneLoader::RemoteService = services.remoteConfig.get();
    ConnectSdk();
    // Static storage lets the lambdas below use the window without capturing it.
    static engine::Window* window = services.window.get();
    PerformanceManager::WindowSize = [] { return window->DrawableSize(); };
    PerformanceManager::SetRenderResolution = [](glm::ivec2 resolution) { ScenePicture::SetCap(resolution); };
    ScenePicture::ScreenSize = [] { return window->DrawableSize(); };
    PerformanceManager::LowerFluidSettings = [] {
        // Changes the simulations that exist at the time of the call; one created later keeps its
        // own Config.
        for (auto* fluid : engine::FindObjectsOfType<FluidSimulation>()) fluid->Config = fluid->LowConfig;
    };
    RegisterFluidSimulationPrefab();
    RegisterToolPrefabs();
    RegisterGameScenes();
    engine::ui::RegisterKitDemo(100);
    RegisterDevelopmentScenes(101);
    kivra::RegisterOptinShowcase(130);
    // This check has to follow the registrations, since it looks the name up among the registered
    // scenes and lists them in the error.
    if (!scene.empty() && !engine::SceneManager::Exists(scene))
        throw std::runtime_error(fmt::format("there is no scene '{}'; there are: {}", scene,
                                             fmt::join(engine::SceneManager::Names(), ", ")));
    if (scene.empty())
        engine::SceneManager::LoadScene(kLoaderSceneIndex);
    else
        engine::SceneManager::LoadScene(scene);
}

}  // namespace tincture
