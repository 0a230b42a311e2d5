#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/ui_context.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/screen_prefabs.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture::testing {

// The game's screens as the game scene places them, on the test clock, with a fresh player record and the
// built-in configuration, and no level manager: what the screens ask of the level flow is skipped.
class ScreensTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::Resources::UnloadAll();
        engine::ui::EventSystem::Reset();
        engine::ui::CanvasSystem::SetDrawToScreen(false);
        SetScreen({720, 1280});
        GameConfig::Instance().Model = GameConfigModel{};
        PlayerData::Instance().Reset();
        RewardedAds::Current = {};
    }
    void TearDown() override {
        RewardedAds::Current = {};
        UIContext::Forget();
        engine::ui::EventSystem::Reset();
        Frames::TearDown();
        engine::Resources::UnloadAll();
    }

    static void SetScreen(glm::ivec2 pixels) { engine::ui::Canvas::SetScreenSize(pixels); }

    // Builds the screens and lets them wake.
    void Build() {
        BuildGameCanvas(nullptr);
        UIContext::UpdateElements();
        Run();
    }

    GameConfigModel& Config() { return GameConfig::Instance().Model; }
    PlayerDataModel& Player() { return PlayerData::Instance().Model; }

    // A rewarded ad that is always ready; each show pays out as `grant` says.
    void LoadRewarded(std::function<bool()> grant = [] { return true; }) {
        RewardedAds::Current.isLoaded = [] { return true; };
        RewardedAds::Current.show = [grant](std::function<void(bool)> completion, const std::string&) {
            completion(grant());
        };
    }

    kivra::testing::TemporaryStore _store;
    kivra::testing::BuildAssetsInUse _assets;
};

}  // namespace tincture::testing
