#pragma once

#include "engine/core/object.h"

namespace tincture {

// The loader scene's controller: registers the remote defaults and fetches the remote values, waits for
// consent and then briefly for those values, merges the configuration record once per start and loads
// the game scene. It survives the change of scene.
class SceneLoader : public engine::Component {
public:
    // The remote fetch has ended (activated, or ended in any other way). Set from the fetch's thread.
    bool IsReady = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitializeRemoteConfig();
    void FetchDataAsync();
    void OnUserConsentAccepted();
    // The merge; loads the game scene in every case.
    void ChangeScene();

    bool IsCompleted() const { return _isCompleted; }

    // Frame time waited after consent for the remote values.
    static constexpr float kRemoteWait = 10;
    static constexpr int kGameSceneIndex = 1;

private:
    float _timer = 0;
    bool _isCompleted = false;
    bool _isRemoteFetched = false;
    bool _canLoad = false;
};

// The pure merge of the stored records and the remote values; returns whether it stored the model.
bool MergeGameConfig(bool isRemoteFetched);

}  // namespace tincture
