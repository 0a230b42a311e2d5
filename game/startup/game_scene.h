#pragma once

#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class Audio;
}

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

// The camera as the scene places it; wide screens (aspect above 0.5) take their own pose when the camera starts, but
// the end rotation. The play pose of narrow screens is the wide one with a wider view, so that the model keeps its
// width.
inline constexpr glm::vec3 kNarrowCameraPosition{0, 12.57f, -5.69f};
inline constexpr glm::vec3 kNarrowCameraRotation{66.263f, 0, 0};
inline constexpr float kNarrowFieldOfView = 11;
// At a level's end the camera looks down a little more steeply, so that the finished model stands lower, under the
// win screen's emoji. On a narrow screen it also stays back as far as in play, so that the whole model shows between
// the emoji and the results' Next button, clear of the screen's sides.
inline constexpr glm::vec3 kEndRotation{68.6f, 0, 0};
inline constexpr glm::vec3 kNarrowEndPosition{0, 12.62f, -4.72f};

// The game's sound output, made at its first use. It stops mixing while the app is paused, whichever scene
// is open then.
engine::Audio& GameAudio();

// Registers the loader and the game scenes and the level prepared objects "Levels/Level{0}".
void RegisterGameScenes();

}  // namespace tincture
