#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/data/interstitial_notify_settings.h"

namespace platform {
class RemoteConfig;
}

namespace tincture {

// The loader scene's controller: registers the remote defaults and fetches the remote values, waits for
// consent and then briefly for those values, merges the configuration record once per start and loads
// the game scene. It survives the change of scene.
class SceneLoader : public engine::Component {
public:
    // The remote fetch has ended (activated, or ended in any other way).
    std::atomic<bool> IsReady = false;
    InterstitialNotifySettings _interstitialNotifySettings;

    // The game's remote configuration; the app sets it. Without one the merge runs on the stored record and
    // the built-in defaults.
    static inline platform::RemoteConfig* RemoteService = nullptr;
    // Starts the SDK and calls back once the user's consent is settled; the app sets it. A loader run without the
    // SDK takes consent as given at once.
    static inline std::function<void(std::function<void()> consentAccepted)> StartSdk;
    // An event straight to the analytics service, not through the SDK's facade.
    static inline std::function<void(const std::string& name)> LogAnalyticsEvent;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(bool fetched);
    void OnUserConsentAccepted();
    // The merge; loads the game scene in every case.
    void ChangeScene();

    bool IsCompleted() const { return _isCompleted; }

    // Frame time waited after consent for the remote values.
    static constexpr float kRemoteWait = 10;

private:
    float _timer = 0;
    bool _isCompleted = false;
    bool _isRemoteFetched = false;
    bool _canLoad = false;
};

// The merge of the stored records, the remote values and the built-in defaults into the configuration
// record "GameConfig" (and the gallery collections into "LevelPacks"). False, with the error logged and
// nothing stored, when a stored record or a remote value does not parse.
bool MergeGameConfig(const platform::RemoteConfig* remote, bool isRemoteFetched);

}  // namespace tincture
