#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "platform/store_review/store_review.h"
#include "sdk/analytics/analytics_types.h"
#include "sdk/core/auto_singleton_component.h"
#include "sdk/core/kivra_command_buffer.h"

namespace engine {
class Object;
}

namespace kivra {

// The SDK's facade. Its start runs before the first scene (it sits on the prepared object "Prefabs/Kivra"); the loader
// scene then calls Init, which hands control to the consent module and fetches the game configuration as soon as the
// device is online. Once consent is settled it starts the ads and raises UserConsentAccepted. It samples connectivity
// and frame rate, may show an interstitial when the app returns from the background and passes the quit on.
class Kivra final : public AutoSingletonComponent<Kivra> {
public:
    // Raised once consent is settled, right after the ads began to start.
    engine::Event<> UserConsentAccepted;
    // Raised when the game-config request has ended, with success or failure.
    engine::Event<> OnSDKInitComplete;
    // The tracking-permission flow is done; the tracker waits for it.
    std::atomic<bool> IsAttFlowCompleted = false;
    std::string UserCountryCode;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Starts the game-config store's shutdown. The facade keeps its registration through quit.
    void OnApplicationQuit() override;

    // The start by the game, from the loader scene.
    void Init();
    // The thread that ran the facade's start.
    std::thread::id MainThread() const { return _mainThread; }

    // Asks for the advertising id; callback gets it at a coming frame on the main thread, while the owner lives. An
    // empty id becomes the all-zero GUID.
    static void RequestAdvertisingIdentifier(engine::LifeToken owner, std::function<void(std::string)> callback);
    // The settings' ad-unit id; any other value than the four units throws std::invalid_argument("Invalid Ad Unit").
    static std::string GetAdUnitId(AdUnitType unit);
    KivraCommandBuffer& GetCommandBuffer() { return _cmdBuffer; }
    void OnAppOpenShowing();
    void OnAppOpenClosing();
    void InvokeATTFlowCompleted() {}

    // The resume interstitial.
    void TryShowAOAdsAfterBecomingActive();
    // The store review: run as a routine on the facade.
    engine::Routine GetReviewInfoAndroid();
    engine::Routine StartReview();

private:
    void HandleGdpr();
    void OnConsentSettled();
    void OnConnectedToInternet();
    void GameConfigFetched();
    void OnSdkInitComplete();
    engine::Routine CheckInternetConnection();
    engine::Routine InternetConnectionRoutine();
    engine::Routine GameDataRoutine();

    std::thread::id _mainThread;
    KivraCommandBuffer _cmdBuffer;
    std::optional<platform::ReviewInfo> _reviewInfo;
};

// A persistent "Loading" overlay whose dots count up every 0.3 s while the component is enabled.
class KivraAppOpenScreen final : public AutoSingletonComponent<KivraAppOpenScreen> {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void Hide();
    bool IsShowing() const;

    // The overlay's object and the setter of its label's text, both wired on the prepared object.
    engine::Ref<engine::Object> Canvas;
    std::function<void(const std::string&)> LoadingText;
    int dotsCount = 1;
    int maxDotsCount = 5;

    static constexpr double kDotSeconds = 0.3;

private:
    engine::Routine LoadingTextRoutine();
};

// Starts the social SDK and reports the app's activation at start and on every return from the background.
class SocialSdkInitializer final : public AutoSingletonComponent<SocialSdkInitializer> {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void Init();
    void InitCallback();
    bool DidInit() const { return _didInit; }

private:
    bool _didInit = false;
};

// Starts the engine's game-services core when it is created.
class KivraGameServices final : public KivraBehaviour {
public:
    void Awake() override;

    static constexpr std::string_view environment = "production";
};

}  // namespace kivra
