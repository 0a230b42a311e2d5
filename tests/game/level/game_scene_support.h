#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/gfx/window.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture::testing {

// A fresh world on the test clock, a fresh preference store, the build's assets, and the built-in
// configuration and player record.
class GameSceneTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::Resources::UnloadAll();
        GameConfig::Instance().Model = GameConfigModel{};
        PlayerData::Instance().Model = PlayerDataModel{};
    }
    void TearDown() override {
        Frames::TearDown();
        engine::Resources::UnloadAll();
    }

    static GameConfigModel& Config() { return GameConfig::Instance().Model; }
    static PlayerDataModel& Player() { return PlayerData::Instance().Model; }

    kivra::testing::TemporaryStore _store;
    kivra::testing::BuildAssetsInUse _assets;
};

// The same with a headless window of that size, for what needs the GPU or a screen's aspect.
class DrawnSceneTest : public GameSceneTest {
protected:
    static void OpenWindow(glm::ivec2 size) {
        window.reset();
        window = std::make_unique<engine::Window>(engine::WindowOptions{.size = size, .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }

    static inline std::unique_ptr<engine::Window> window;
};

}  // namespace tincture::testing
