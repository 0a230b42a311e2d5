#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace tincture {

// The level's screens: the main canvas (HUD, colour swatch, win screen, both results screens and the ad space)
// and, beside it, the new-model reveal under its model camera.
inline constexpr std::string_view kScreensPrefab = "Prefabs/GameCanvas";

// Registers the prepared objects that the game scene places: the level's screens (the main canvas with the
// HUD, colour swatch, win screen, both results screens and the ad space, and beside it the new-model reveal
// under its model camera), and the accuracy rig (game/ui/accuracy_rig_prefab.h).
// Safe to call more than once.
void RegisterScreenPrefabs();

engine::Object& BuildGameCanvas(engine::Object* parent);

}  // namespace tincture
