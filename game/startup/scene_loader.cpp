/*
 * Takes the game from launch to the game scene while the remote fetch and the consent callback run
 * side by side. Start sets both off; the fetch callbacks end in IsReady, the consent callback in
 * _canLoad. Update polls these flags and calls ChangeScene once, which merges the configuration
 * and loads the scene. The callbacks hold the loader through a Ref and test it, so one that
 * arrives after the loader is gone does nothing.
 */
#include "game/startup/scene_loader.h"

#include <chrono>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/data/game_config.h"
#include "game/data/level_packs.h"
#include "game/data/player_data.h"
#include "game/data/remote_config_binding.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/startup/game_scene.h"
#include "platform/remote_config/remote_config.h"

namespace tincture {

void SceneLoader::Awake() {
    GetObject().DontDestroyOnLoad();
}

void SceneLoader::Start() {
    InitializeRemoteConfig();
    engine::Ref<SceneLoader> self(this);
    auto accepted = [self] {
        if (auto* loader = self.TryGet()) loader->OnUserConsentAccepted();
    };
    if (StartSdk)
        StartSdk(accepted);
    else
        accepted();
}

void SceneLoader::InitializeRemoteConfig() {
    if (!RemoteService) {
        // Nothing will be fetched, so Update has only the consent to wait for.
        IsReady = true;
    } else {
        engine::Ref<SceneLoader> self(this);
        RemoteConfigBinding::SetDefaultValuesAsync(*RemoteService, _interstitialNotifySettings, [self] {
            if (auto* loader = self.TryGet()) loader->FetchDataAsync();
        });
    }
    ReportStartupStep(4, "scene_loader_start");
}

void SceneLoader::FetchDataAsync() {
    if (!RemoteService) return;
    engine::Ref<SceneLoader> self(this);
    RemoteService->Fetch(std::chrono::seconds(0), [self](bool fetched) {
        if (auto* loader = self.TryGet()) loader->FetchComplete(fetched);
    });
}

void SceneLoader::FetchComplete(bool fetched) {
    if (_isCompleted) return;
    engine::LogInfo("Completed");
    if (fetched) {
        engine::LogInfo("Success");
        engine::Ref<SceneLoader> self(this);
        RemoteService->Activate([self](bool) {
            auto* loader = self.TryGet();
            if (!loader || loader->_isCompleted) return;
            // Set before IsReady, so that an Update which sees IsReady also merges the values just
            // activated.
            loader->_isRemoteFetched = true;
            loader->IsReady = true;
        });
        return;
    }
    engine::LogInfo("Error");
    IsReady = true;
}

void SceneLoader::OnUserConsentAccepted() {
    _canLoad = true;
}

void SceneLoader::Update() {
    if (!_canLoad || _isCompleted) return;
    // The wait counts from consent on: with consent after 3 s and no answer to the fetch, the
    // scene changes after about 13 s.
    if (!IsReady && _timer <= kRemoteWait) {
        _timer += engine::Time::Delta();
        return;
    }
    ChangeScene();
}

void SceneLoader::ChangeScene() {
    IsReady = false;
    // From here on Update and late fetch callbacks return early, so the merge is not run twice.
    _isCompleted = true;
    if (!MergeGameConfig(RemoteService, _isRemoteFetched) && LogAnalyticsEvent)
        LogAnalyticsEvent("corrupt_remote_data");
    engine::SceneManager::LoadScene(kGameSceneIndex);
}

bool MergeGameConfig(const platform::RemoteConfig* remote, bool isRemoteFetched) {
    auto& prefs = engine::Preferences();
    try {
        GameConfigModel model;
        // Deleting the configuration here makes stored false below, so the remote values are taken
        // even if this start's fetch did not finish.
        if (prefs.HasKey(PlayerData::kPreferenceKey)) {
            const auto player = PlayerDataModel::FromJson(prefs.GetString(PlayerData::kPreferenceKey));
            // A record of an older app version is rebuilt from the remote values.
            if (player.CurrentVersion != engine::Application::Version()) prefs.Delete(GameConfig::kPreferenceKey);
        }
        const bool stored = prefs.HasKey(GameConfig::kPreferenceKey);
        if (stored) model = GameConfigModel::FromJson(prefs.GetString(GameConfig::kPreferenceKey));
        // Over a stored record the remote values are laid only after a finished fetch. With
        // neither a record nor a service the model keeps its defaults.
        if ((isRemoteFetched || !stored) && remote) {
            RemoteConfigBinding::SetDataToConfigModel(*remote, model);
            LevelPacks::Instance().Packs = LevelPacks::Parse(remote->GetString(RemoteConfigBinding::kLevelPacksKey));
            LevelPacks::SaveData();
        }
        engine::LogInfo("AndroidInterstitialNotifyShow [{}]", model.AndroidInterstitialNotifyShow);
        engine::LogInfo("IOSInterstitialNotifyShow [{}]", model.IOSInterstitialNotifyShow);
        engine::LogInfo("InterstitialNotifyShowTime [{}]", model.InterstitialNotifyShowTime);
        // Reached only if nothing above has thrown, so a value that does not parse leaves this key
        // unwritten.
        prefs.SetString(GameConfig::kPreferenceKey, model.ToJson());
        return true;
    } catch (const std::exception& e) {
        engine::LogError("SceneLoader: the remote data is corrupt");
        engine::LogError("{}", e.what());
        return false;
    }
}

}  // namespace tincture
