#pragma once

#include <string_view>

namespace tincture {

// The scenes of the app by build index: the loader first, then the game.
inline constexpr int kLoaderSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;
inline constexpr std::string_view kLoaderSceneName = "loader";
inline constexpr std::string_view kGameSceneName = "game";

// The game scene places the accuracy rig and the screens (game/ui/screen_prefabs.h), each when it is
// registered, after the table, the camera and the light and before the level flow.

// The world's layers are those of game/accuracy/layers.h: the pieces that the tools' rays hit, the 3D
// palette's colours, the goal copy that only the reference camera sees, and the floor.

// Registers the loader and the game scenes and the level prepared objects "Levels/Level{0}".
void RegisterGameScenes();

}  // namespace tincture
