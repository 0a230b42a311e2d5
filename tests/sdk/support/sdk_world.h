#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/jobs.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "platform/device/device.h"
#include "platform/remote_config/remote_config.h"
#include "platform/settings/settings.h"
#include "sdk/core/kivra.h"
#include "sdk/core/kivra_prefab.h"
#include "sdk/core/platform.h"
#include "sdk/core/settings.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace kivra::testing {

// The SDK started as the app starts it, on a data folder of its own and the test clock. Start() is one start of the
// app and Quit() its end; a second Start() after Quit() is the next run on the same data folder.
class SdkWorld : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::Application::SetPlaying(true);
        engine::MainThreadQueue::MarkMainThread();
        engine::Application::SetDataPath(_store.Folder());
        Settings::Forget();
        RegisterKivraPrefab();
        // The player has answered the consent popup before, so starts go straight on; the consent tests
        // take the answer back.
        engine::Preferences().SetInt("cons", 1);
    }

    void TearDown() override {
        if (_started) Quit();
        Platform::Forget();
        Settings::Forget();
        _remoteConfig.reset();
        Frames::TearDown();
    }

    // Members of the build's settings for this test, merged over the shipped ones ("endpoints", "sdk", ...).
    nlohmann::json _settings = nlohmann::json::object();
    platform::Device::Options _device{
        .locale = "en_US", .network = "wifi", .advertisingId = "3f1e2d4c-5b6a-4798-8a7b-6c5d4e3f2a1b"};

    void Start(bool init = true) {
        nlohmann::json merged = {{"endpoints", {{"game_config", ""}, {"tracker", ""}}},
                                 {"device", {{"locale", ""}, {"network", ""}}},
                                 {"sdk", {{"LumoGameId", "tincture-test"}, {"LogLevel", 3}}}};
        platform::DeepMerge(merged, _settings);
        _buildSettings = std::make_unique<platform::Settings>(merged);
        if (!_remoteConfig)
            _remoteConfig = std::make_unique<platform::RemoteConfig>(
                "", [](std::function<void()> work) { engine::PostToMainThread(std::move(work)); });
        _deviceObject = std::make_shared<platform::Device>(_device);
        Platform::Use({.settings = _buildSettings.get(), .remoteConfig = _remoteConfig.get(), .device = _deviceObject});
        engine::Prefabs::Instantiate("Prefabs/Kivra");
        _started = true;
        if (init) Kivra::Instance()->Init();
    }

    // The end of the run: pause, quit, and the world gone. It must not take a second.
    void Quit() {
        const auto begin = std::chrono::steady_clock::now();
        engine::Engine::Shutdown();
        _quitTook = std::chrono::steady_clock::now() - begin;
        engine::Engine::Restart();
        engine::Application::SetPlaying(true);
        _started = false;
    }

    // The next run of the app on the same data folder.
    void Restart(bool init = true) {
        Quit();
        _store.Reopen();
        Platform::Forget();
        Start(init);
    }

    // Runs frames, without moving the test clock, until the condition holds or kPatience seconds of wall time have
    // passed: a loaded machine (the levels run beside these tests) can take many seconds over a TLS handshake.
    static constexpr int kPatience = 30;
    bool RunUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kPatience);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Sets values of the game's remote configuration, which the override getters read.
    void SetRemoteValues(const std::map<std::string, platform::RemoteConfig::Value>& values) {
        bool done = false;
        _remoteConfig->SetDefaults(values, [&done] { done = true; });
        RunUntil([&done] { return done; });
    }

    platform::Device& Device() { return *_deviceObject; }

    TemporaryStore _store;
    std::unique_ptr<platform::Settings> _buildSettings;
    std::unique_ptr<platform::RemoteConfig> _remoteConfig;
    std::shared_ptr<platform::Device> _deviceObject;
    std::chrono::steady_clock::duration _quitTook{};
    bool _started = false;
};

}  // namespace kivra::testing
