/*
 * Starts the game's services in dependency order, drives the frames and shuts everything down. The
 * constructor fills one Services object step by step, since later steps read what earlier ones
 * opened, and hooks input and presentation into the engine's stages. Run() paces calls to Frame(),
 * whose engine frame comes back into PumpEvents(), where system events pause, resume or quit the
 * app. The quit and minimised flags in Services steer Run(), and Quit() does its work once however
 * often it is called.
 */
#include "app/app.h"

#include <chrono>
#include <thread>

#include "app/scenes.h"
#include "app/services.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image.h"
#include "engine/gfx/window.h"
#include "engine/ui/event_system.h"
#include "game/framework/input_manager.h"
#include "platform/device/device.h"
#include "sdk/core/auto_initialize.h"
#include "sdk/core/kivra_prefab.h"
#include "sdk/core/platform.h"
#include "sdk/optin/optin_prefab.h"
#include "sdk/ui/sdk_ui_prefabs.h"

namespace tincture {
namespace {

// Falls back to the current directory when the link cannot be read.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// The assets beside the program, else those of an installed copy.
std::filesystem::path FindAssets() {
    // For a program in /opt/t/bin this tries /opt/t/bin/assets, then
    // /opt/t/bin/../share/tincture/assets. A folder counts only if it holds settings.json, and the
    // error_code overload makes a missing one a plain false instead of an exception.
    for (auto candidate : {ProgramFolder() / "assets", ProgramFolder() / "../share/tincture/assets"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate / "settings.json", error)) return candidate;
    }
    throw std::runtime_error("cannot find the game's assets beside the program");
}

constexpr int kIconSize = 128;

void SetWindowIcon(engine::Window& window, const std::filesystem::path& assets) {
    // The icon is optional: an ImageError is logged and startup goes on, while other exceptions
    // still reach the constructor's caller.
    try {
        window.SetIcon(engine::RasterizeSvgFile(assets / "icon.svg", kIconSize, kIconSize));
    } catch (const engine::ImageError& error) {
        engine::LogWarning("The window keeps the desktop's icon: {}", error.what());
    }
}

}  // namespace

// Settings begins as an empty object because the real file can only be located once the assets
// path is known.
App::App(const Options& options) : _services(new Services{platform::Settings(nlohmann::json::object())}) {
    auto& s = *_services;
    engine::MainThreadQueue::MarkMainThread();
    engine::Application::SetPlaying(true);
    engine::Application::SetAssetsPath(FindAssets());
    s.settings = platform::Settings::Load(engine::Application::AssetsPath() / "settings.json",
                                          options.settingsFile.value_or(std::filesystem::path{}));
    engine::Application::SetDevelopmentBuild(s.settings.Bool("development"));

    s.dataFolder = std::make_unique<engine::DataFolder>(options.dataFolder.empty() ? engine::DataFolder::DefaultPath()
                                                                                   : options.dataFolder);
    engine::Application::SetDataPath(s.dataFolder->Path());
    // The database lives in the data folder, so the folder has to be opened first.
    s.prefs = std::make_unique<engine::Prefs>(s.dataFolder->File("prefs.db"));
    engine::SetPreferences(s.prefs.get());

    s.window =
        std::make_unique<engine::Window>(engine::WindowOptions{.size = options.size, .headless = options.headless});
    SetWindowIcon(*s.window, engine::Application::AssetsPath());
    s.pump = std::make_unique<engine::EventPump>(s.input);
    InputManager::UseInput(&s.input);
    engine::ui::EventSystem::UseInput(&s.input);
    InputManager::IsPointerOverControl = [](int finger) {
        return engine::ui::EventSystem::IsFingerOverControl(finger);
    };
    s.remoteConfig = std::make_unique<platform::RemoteConfig>(
        s.settings.String("remote_config"),
        [](std::function<void()> work) { engine::PostToMainThread(std::move(work)); });

    engine::Time::Reset();
    engine::Engine::AddHook(engine::Stage::Input, 0, [this] { PumpEvents(); });
    engine::Engine::AddHook(engine::Stage::Draw, 1000, [this] { _services->window->Present(); });

    auto device = platform::Device::OptionsFrom(s.settings);
    // The renderer's name comes from the window, so this has to follow its creation.
    device.graphicsDeviceName = s.window->Renderer();
    kivra::Platform::Use({.settings = &s.settings,
                          .remoteConfig = s.remoteConfig.get(),
                          .device = std::make_shared<platform::Device>(device)});
    kivra::RegisterKivraPrefab();
    kivra::RegisterSdkUiPrefabs();
    kivra::RegisterOptinPrefab();
    RegisterScenes(*this, options.scene);
    // The SDK starts before the game's first scene; the development scenes go without it.
    if (options.scene.empty()) kivra::AutoInitialize::OnLoadBeforeScene();
}

App::~App() {
    Quit();
    engine::SetPreferences(nullptr);
}

App::Services& App::GetServices() {
    return *_services;
}

void App::PumpEvents() {
    auto& s = *_services;
    for (const engine::AppEvent& event : s.pump->Pump()) {
        using Type = engine::AppEvent::Type;
        switch (event.type) {
            case Type::QuitRequested: engine::Application::Quit(); break;
            // Both events pause the engine and checkpoint the preferences, but only Minimised sets
            // the flag that keeps Run() in its idle loop.
            case Type::Minimised:
            case Type::Paused:
                s.minimised = event.type == Type::Minimised;
                engine::Engine::SetPaused(true);
                s.prefs->Checkpoint();
                break;
            case Type::Restored:
            case Type::Resumed:
                s.minimised = false;
                engine::Engine::SetPaused(false);
                break;
            case Type::Resized: s.window->UpdateSize(); break;
            default: break;
        }
    }
}

bool App::Frame() {
    if (_services->quit) return false;
    if (!engine::Engine::Frame()) {
        Quit();
        return false;
    }
    return true;
}

void App::Run() {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!_services->quit) {
        // A minimised app draws nothing and sleeps until the system has news for it.
        while (_services->minimised && !engine::Application::QuitRequested()) {
            _services->pump->Wait(0.5);
            // No engine frame runs here, so the Input hook does not fire and events are pumped by
            // hand. A quit request ends this loop and goes on to Frame().
            PumpEvents();
        }
        if (!Frame()) break;
        // At a target of 60 a frame gets about 16.7 ms: one that took 10 ms sleeps the other 6.7,
        // and one that took 40 ms moves the deadline to now. The max keeps a rate of 0 from
        // dividing by zero.
        const auto frame = std::chrono::duration<double>(1.0 / std::max(engine::Application::TargetFrameRate(), 1));
        next += std::chrono::duration_cast<Clock::duration>(frame);
        const auto now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;  // late: do not try to catch up
    }
}

void App::Quit() {
    auto& s = *_services;
    if (s.quit) return;
    // Set before the work, so the destructor's call returns above when Frame() has already quit.
    s.quit = true;
    engine::Engine::Shutdown();
    engine::ShutdownJobs();
    s.remoteConfig.reset();
    if (s.prefs) s.prefs->Checkpoint();
}

}  // namespace tincture
