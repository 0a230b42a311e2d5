#pragma once

#include "engine/core/object.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/level/level_prefab.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/tools/tool_prefabs.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture::testing {

// A small drawn scene where the build's levels can be played: the fluid, the tools and the levels are registered,
// the accuracy screens are off and the analytics bridge listens.
class LevelPlayTest : public DrawnSceneTest {
protected:
    static void SetUpTestSuite() {
        OpenWindow({90, 160});
        RegisterFluidSimulationPrefab();
        RegisterToolPrefabs();
        RegisterLevelPrefabs(kivra::testing::BuildAssets() / "levels");
    }
    void SetUp() override {
        DrawnSceneTest::SetUp();
        Config().AccuracyMode = 0;
        engine::Object::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    }
};

}  // namespace tincture::testing
