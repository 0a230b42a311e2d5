#pragma once

#include <string_view>

namespace tincture {

// The scenes of the app by build index: the loader first, then the game.
inline constexpr int kLoaderSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;
inline constexpr std::string_view kLoaderSceneName = "loader";
inline constexpr std::string_view kGameSceneName = "game";

// Prepared objects that the game scene places, each when it is registered, after its own world (table,
// camera, light, palette, managers) and in this order:
// - the screens of the level: the HUD, the swatch, the win and results screens, the reveal, the gallery and
//   the settings, each a UIElement (or scene singleton) found through UIContext;
inline constexpr std::string_view kGameCanvasPrefab = "Prefabs/GameCanvas";
// - the accuracy rig: the photograph and reference cameras and the pixel compare (SSCamManager,
//   RefCamManager, PixelCalculatorWithJob).
inline constexpr std::string_view kAccuracyRigPrefab = "Prefabs/AccuracyRig";

// The world's layers: the pieces that the tools' rays hit, the 3D palette's colours, and the goal copy that
// only the reference camera sees.
inline constexpr int kPieceLayer = 8;
inline constexpr int kColorLayer = 9;
inline constexpr int kReferenceLayer = 10;

// Registers the loader and the game scenes and the level prepared objects "Levels/Level{0}".
void RegisterGameScenes();

}  // namespace tincture
