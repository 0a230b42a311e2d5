/*
 * Builds the game's page of debug console options and connects the console to the SDK's start-up.
 * Small factories turn an action, a configuration field or a player field into an option whose
 * callbacks look up the current record at each use. ConnectDebugConsole sets the SDK's hooks and
 * waits for a scene load to add the options, so it has to run before the first scene for them to
 * appear with it. DevToolsInitializer is a second way to start the console, in development builds,
 * and also opens the ad debugger.
 */
#include "game/sdkglue/debug_options.h"

#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/prefs/prefs.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "platform/ads/ad_mediation.h"
#include "platform/debug_console/debug_console.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/core/auto_initialize.h"
#include "sdk/core/kivra.h"
#include "sdk/core/platform.h"
#include "sdk/optin/idfa_optin_ui.h"
#include "sdk/ui/gdpr_ui.h"

namespace tincture {
namespace {

using platform::DebugOption;
using platform::DebugOptionKind;

kivra::KivraAds& Ads() {
    return kivra::KivraAds::Instance();
}

// The completions that the ad actions pass: made once, the same one on every press.
const std::function<void()>& NoInterstitialCompletion() {
    // An empty lambda rather than an empty std::function: calling it does nothing, whereas calling
    // an empty std::function throws.
    static const std::function<void()> completion = [] {};
    return completion;
}
const std::function<void(bool)>& NoRewardCompletion() {
    static const std::function<void(bool)> completion = [](bool) {};
    return completion;
}
const std::function<void(float)>& NoBannerCallback() {
    static const std::function<void(float)> callback = [](float) {};
    return callback;
}

// Fills in just the name, category and callback; the other fields keep the option type's defaults.
DebugOption Action(std::string name, std::string category, std::function<void()> invoke) {
    return {.name = std::move(name), .category = std::move(category), .invoke = std::move(invoke)};
}

// A field of the configuration record in force, saved under "GameConfig" after each write.
template <class T>
DebugOption ConfigValue(std::string name, std::string category, T GameConfigModel::*field) {
    // The option's kind follows the field's type: int gives Int, and whatever else the field may
    // be is shown as Float.
    constexpr auto kind = std::is_same_v<T, int> ? DebugOptionKind::Int : DebugOptionKind::Float;
    // The callbacks capture the member pointer, not the address of a record, so they reach the
    // model in force at the time of the call.
    return {.name = std::move(name),
            .category = std::move(category),
            .kind = kind,
            .read = [field] { return static_cast<double>(GameConfig::Instance().Model.*field); },
            .write =
                [field](double value) {
                    // The console hands over doubles. For an int field the cast cuts off the
                    // fraction, so 2.9 is stored as 2.
                    GameConfig::Instance().Model.*field = static_cast<T>(value);
                    GameConfig::SaveData();
                }};
}

// A field of the player record, saved under "PlayerData" after each write, kept within what its readers use.
DebugOption PlayerValue(std::string name, int PlayerDataModel::*field, double min, std::optional<double> max) {
    // The limits travel with the option as min and max; the write callback itself does not clamp
    // what it is given. A max of nullopt means there is no upper limit.
    return {.name = std::move(name),
            .category = "Player",
            .kind = DebugOptionKind::Int,
            .read = [field] { return static_cast<double>(PlayerData::Instance().Model.*field); },
            .write =
                [field](double value) {
                    PlayerData::Instance().Model.*field = static_cast<int>(value);
                    PlayerData::SaveData();
                },
            .min = min,
            .max = max};
}

void ToggleAppOpenLoadingScreen() {
    // The screen may not exist at the moment of the press, and then the press does nothing.
    auto* screen = kivra::KivraAppOpenScreen::Instance();
    if (!screen) return;
    if (screen->IsShowing())
        screen->Hide();
    else
        screen->Show();
}

// Clears the stored preferences only. The configuration and player records already in memory are
// not touched here, so the game goes on with their values.
void DeleteAll() {
    auto& prefs = engine::Preferences();
    for (const auto& key : prefs.Keys()) prefs.Delete(key);
    // One checkpoint after the loop covers all the deletions.
    prefs.Checkpoint();
    engine::LogInfo("DebugOptions: every preference deleted");
}

void Restart() {
    // Tweens are killed before the reload, so that none goes on animating objects of the scene
    // being left. With complete false they stop where they are instead of jumping to their end
    // values.
    engine::Tweens::KillAll(/*complete=*/false);
    engine::SceneManager::LoadScene(engine::SceneManager::Active().Name());
}

}  // namespace

// Each call builds a new container, but the options in it act on the same shared state: the two
// records, the static mini-game settings and the SDK's singletons.
std::shared_ptr<platform::DebugOptionContainer> MakeDebugOptions() {
    auto options = std::make_shared<platform::DebugOptionContainer>();
    using M = GameConfigModel;
    // Values pass through the console as doubles, whatever their kind: a Bool reads as 1 or 0, and
    // any value other than 0 is written as true. Config and player entries save at each write,
    // whereas the mini-game entries and LEVELID are written by plain assignments without a save.
    options->Options = {
        Action("TryShowInter", "Ads",
               [] {
                   // The ad is asked for with its conditions ignored, so a press does not depend
                   // on the waits that apply in play.
                   Ads().ShowInterstitial(NoInterstitialCompletion(), "sr_option", /*ignoreConditions=*/true,
                                          /*isAppOpen=*/false);
               }),
        Action("TryShowRewarded", "Ads", [] { Ads().ShowRewardedVideo(NoRewardCompletion(), "test_sr_options"); }),
        Action("HideBanner", "Ads", [] { Ads().HideBanner(); }),
        Action("ShowMediationDebugger", "Ads", [] { kivra::AdServices::Mediation().ShowMediationDebugger(); }),
        Action("DestroyBanner", "Ads", [] { Ads().DestroyBanner(); }),
        Action("ShowBanner", "Ads", [] { Ads().ShowBanner(NoBannerCallback()); }),
        Action("ShowGDPRSettings", "GDPR",
               [] {
                   // The settings panel belongs to a screen object that may be absent, hence the
                   // test.
                   if (auto* screens = kivra::GDPRUI::Instance()) screens->ActivateSettingsPanel();
               }),
        Action("ToggleAppOpenLoadingScreen", "AppOpen", ToggleAppOpenLoadingScreen),
        Action("Clear", "Optin", kivra::IDFAOptinUI::ClearStoredState),
        {.name = "LoadCustomMiniGame",
         .category = "Level",
         .kind = DebugOptionKind::Bool,
         .read = [] { return MiniGameSettings::ShouldLoadSpecificGame ? 1.0 : 0.0; },
         .write = [](double value) { MiniGameSettings::ShouldLoadSpecificGame = value != 0; }},
        {.name = "CustomMiniGameIndex",
         .category = "Level",
         .kind = DebugOptionKind::Int,
         .read = [] { return static_cast<double>(MiniGameSettings::MiniGameIndex); },
         .write = [](double value) { MiniGameSettings::MiniGameIndex = static_cast<int>(value); }},
        Action("NextLevel", "Level", [] {}),
        Action("DeleteAll", "Data", DeleteAll),
        Action("Restart", "Utilities", Restart),
        Action("LOADLEVEL", "Utilities", [] { GameConfig::LOADLEVEL(); }),
        {.name = "LOADLEVELID",
         .category = "Utilities",
         .kind = DebugOptionKind::Int,
         .read = [] { return static_cast<double>(GameConfig::Instance().LEVELID); },
         .write = [](double value) { GameConfig::Instance().LEVELID = static_cast<int>(value); }},
        ConfigValue("FillMode", "GameMode", &M::FillMode),
        ConfigValue("RefMode", "GameMode", &M::RefMode),
        ConfigValue("PlayMode", "GameMode", &M::PlayMode),
        ConfigValue("NoBorderMode", "GameMode", &M::NoBorderMode),
        PlayerValue("CurrentLevel", &PlayerDataModel::CurrentLevel, 1, std::nullopt),
        PlayerValue("PerformanceMode", &PlayerDataModel::PerformanceMode, 0, 2),
        ConfigValue("MoveSpeed", "Gameplay", &M::MoveSpeed),
        ConfigValue("DyeForceStart", "Gameplay", &M::DyeForceStart),
        ConfigValue("DyeForceEnd", "Gameplay", &M::DyeForceEnd),
        ConfigValue("DyeRotateSpeed", "Gameplay", &M::DyeRotateSpeed),
        ConfigValue("FullDyeTime", "Gameplay", &M::FullDyeTime),
        ConfigValue("SyringeStickMovement", "Gameplay", &M::SyringeStickMovement),
        ConfigValue("AutoFillStartPercent", "Gameplay", &M::AutoFillStartPercent),
        ConfigValue("HoldTimerToDye", "Gameplay", &M::HoldTimerToDye),
        ConfigValue("HapticIntensityMax", "Gameplay", &M::HapticIntensityMax),
        ConfigValue("HapticIntensityMin", "Gameplay", &M::HapticIntensityMin),
        ConfigValue("HapticSharpnessMax", "Gameplay", &M::HapticSharpnessMax),
        ConfigValue("HapticSharpnessMin", "Gameplay", &M::HapticSharpnessMin),
    };
    return options;
}

void ConnectDebugConsole() {
    auto& console = platform::DebugConsole::Instance();
    // Both callbacks refer to the console singleton, not to a local object, so they can be called
    // after this function has returned.
    kivra::AutoInitialize::RegisterDebugConsole = [&console] { console.RegisterServices(); };
    // The game-config reply starts the console and switches its trigger on.
    kivra::Platform::Current().startDebugConsole = [&console] {
        console.Start();
        console.SetTriggerEnabled(true);
    };
    // The subscription's owner is static because this is a free function with no component to tie
    // it to; a local owner would be destroyed on return.
    static engine::Entity owner;
    static bool installed = false;
    engine::SceneManager::SceneLoaded().Subscribe(owner, [](engine::Scene&) {
        // exchange returns the old value while setting the flag: the first load gets false and
        // adds the options, later loads get true and leave. The flag is shared by the whole
        // process, so a second call of ConnectDebugConsole does not add them twice either.
        if (std::exchange(installed, true)) return;
        platform::DebugConsole::Instance().AddOptionContainer(MakeDebugOptions());
    });
}

void DevToolsInitializer::Awake() {
    if (!engine::Application::IsDevelopmentBuild()) return;
    // Starts the console without waiting for the game-config reply, but does not switch its
    // trigger on; that is left to the reply's callback.
    platform::DebugConsole::Instance().Start();
    auto& mediation = kivra::AdServices::Mediation();
    // The mediation may have finished initializing before this object woke. Its debugger is then
    // opened at once, since waiting for an event that has already fired could leave it closed.
    if (mediation.IsInitialized()) {
        mediation.ShowMediationDebugger();
        return;
    }
    // Otherwise the debugger opens when initialization is reported. This component is passed as
    // the owner, and the callback fetches the mediation anew instead of capturing the local
    // reference.
    mediation.Initialized.Subscribe(
        *this, [](const platform::MediationConfiguration&) { kivra::AdServices::Mediation().ShowMediationDebugger(); });
}

}  // namespace tincture
