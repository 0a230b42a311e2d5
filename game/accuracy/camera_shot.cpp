/*
 * Gathers the scene's drawable meshes and draws them through one camera on demand, and makes the
 * square targets that such pictures go into.
 */
#include "game/accuracy/camera_shot.h"

#include <vector>

#include "engine/gfx/camera.h"
#include "engine/gfx/light.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/scene_drawing.h"
#include "engine/gfx/sync.h"

namespace tincture {

void RenderOnce(const engine::Camera& camera, engine::Renderer& renderer) {
    std::vector<engine::DrawItem> items;
    for (engine::MeshRenderer* mesh : engine::SceneDrawing::renderers) {
        if (!mesh->IsActiveAndEnabled() || !mesh->mesh || !mesh->DrawnMaterial()) continue;
        const engine::Object& object = mesh->GetObject();
        // The item borrows the mesh by raw pointer, so the list must not outlive this call. The
        // object's layer travels with it because this loop does not filter by the camera's culling
        // mask.
        items.push_back({mesh->mesh.get(), mesh->DrawnMaterial(), object.GetTransform().LocalToWorld(), object.Layer(),
                         mesh->castsShadows});
    }
    engine::Light* sun = engine::Light::Sun();
    // A scene without a sun is still drawn, with a default-constructed light.
    renderer.Render(camera.View(), items, sun ? sun->Describe() : engine::DirectionalLight{});
    engine::FlushGpu();
}

std::shared_ptr<engine::RenderTarget> MakePictureTarget(int size) {
    engine::RenderTargetOptions options;
    options.depth = true;
    options.filter = engine::TextureFilter::Linear;
    options.wrap = engine::TextureWrap::Clamp;
    return engine::RenderTarget::Create({size, size}, options);
}

}  // namespace tincture
