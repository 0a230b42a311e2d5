#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace tincture {

// The level's screens: the main canvas (HUD, colour swatch, win screen, both results screens and the ad space)
// and, beside it, the new-model reveal under its model camera.
inline constexpr std::string_view kScreensPrefab = "Prefabs/GameCanvas";
// The accuracy rig: the pixel compare, the reference camera and the photograph camera.
inline constexpr std::string_view kAccuracyRigPrefab = "Prefabs/AccuracyRig";

// Registers the prepared objects that the game scene places: the level's screens (the main canvas with the
// HUD, colour swatch, win screen, both results screens and the ad space, and beside it the new-model reveal
// under its model camera), and the accuracy rig (the pixel compare, the reference and photograph cameras).
// Safe to call more than once.
void RegisterScreenPrefabs();

engine::Object& BuildGameCanvas(engine::Object* parent);
engine::Object& BuildAccuracyRig(engine::Object* parent);

}  // namespace tincture
