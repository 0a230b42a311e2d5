#include "app/scenes.h"

#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/app.h"
#include "app/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gfx/passes.h"
#include "engine/ui/kit/kit_demo.h"

namespace tincture {
namespace {

// Until the game's scenes stand: a window that answers a click by changing its colour.
struct Welcome : engine::Component {
    engine::Input* input = nullptr;
    glm::vec4 colour{0.78f, 0.72f, 0.95f, 1};
    int hook = 0;
    void Awake() override {
        hook = engine::Engine::AddHook(engine::Stage::Draw, 0, [this] { engine::Clear(nullptr, colour); });
    }
    void Update() override {
        for (const auto& touch : input->Touches())
            if (touch.phase == engine::TouchPhase::Began) {
                engine::LogInfo("Tap at {:.0f}, {:.0f}", touch.position.x, touch.position.y);
                colour = glm::vec4(colour.z, colour.x, colour.y, 1);
            }
    }
    void OnDestroy() override { engine::Engine::RemoveHook(hook); }
};

}  // namespace

void RegisterScenes(App& app, const std::string& scene) {
    engine::Input* input = &app.GetServices().input;
    engine::SceneManager::Register(
        0, "welcome", [input] { engine::Object::Create("Welcome").AddComponent<Welcome>().input = input; });
    engine::ui::RegisterKitDemo(100);
    if (!scene.empty() && !engine::SceneManager::Exists(scene))
        throw std::runtime_error(fmt::format("there is no scene '{}'; there are: {}", scene,
                                             fmt::join(engine::SceneManager::Names(), ", ")));
    if (scene.empty())
        engine::SceneManager::LoadScene(0);
    else
        engine::SceneManager::LoadScene(scene);
}

}  // namespace tincture
