/*
 * Awake prepares the game scene in a fixed order: frame rate and time scale, the screen registry,
 * the configuration and player data, then the service objects. The services are added after both
 * loads, so loaded data is there for them from their first moment. Update afterwards only polls
 * the development keys.
 */
#include "game/startup/game_igniter.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/input_manager.h"
#include "game/framework/ui_context.h"
#include "game/presentation/haptic_manager.h"
#include "game/presentation/performance_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/ui/ui_ingame.h"

namespace tincture {

void GameIgniter::Awake() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Time scale is engine-wide, so this undoes a 0 that the Space key may have left.
    engine::Time::SetScale(1);
    UIContext::UpdateElements();
    ReportStartupStep(7, "game_loaded");
    GameConfig::LoadData();
    PlayerData::LoadData();

    // The five objects all exist before the first component is added, so a component that wakes
    // early can already find the others' objects, though not yet their components.
    engine::Object& input = engine::Object::Create("InputManager");
    engine::Object& analytics = engine::Object::Create("AnalyticsManager");
    engine::Object& haptics = engine::Object::Create("HapticManager");
    engine::Object& ads = engine::Object::Create("AdManager");
    engine::Object& performance = engine::Object::Create("PerformanceManager");
    input.AddComponent<DefaultInputManager>();
    analytics.AddComponent<AnalyticsManager>();
    ads.AddComponent<AdManager>();
    haptics.AddComponent<HapticManager>();
    performance.AddComponent<PerformanceManager>();
}

// Development keys: Space stops and starts time, R acts as the HUD's Next.
void GameIgniter::Update() {
    const auto* input = InputManager::CurrentInput();
    if (!input) return;
    // Whatever positive scale was set becomes 0, and 0 becomes 1: a scale of 0.5 comes back as 1.
    if (input->KeyPressed("Space")) engine::Time::SetScale(engine::Time::Scale() > 0 ? 0.0f : 1.0f);
    if (input->KeyPressed("R"))
        if (auto* hud = UIContext::GetElement<UIIngame>()) hud->OnNextButton();
}

}  // namespace tincture
