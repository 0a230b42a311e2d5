#pragma once

#include "game/framework/scene_singleton.h"

namespace tincture {

// Runs before the game scene's other objects wake: frame rate and time scale, the screen registry, the
// configuration and player record, and the game's service objects.
class GameIgniter : public SceneSingleton<GameIgniter> {
public:
    void Awake() override;
    void Update() override;

    static constexpr int kTargetFrameRate = 60;
};

}  // namespace tincture
