#pragma once

#include <memory>

namespace engine {
class Camera;
class RenderTarget;
class Renderer;
}  // namespace engine

namespace tincture {

// Draws what the camera sees into its target now, whether or not the camera is enabled: the photograph and
// reference cameras stay off and draw only when asked.
// The renderer keeps its buffers (and its own shadow) between shots.
void RenderOnce(const engine::Camera& camera, engine::Renderer& renderer);

// A square picture target with depth, for a camera to photograph into.
std::shared_ptr<engine::RenderTarget> MakePictureTarget(int size);

}  // namespace tincture
