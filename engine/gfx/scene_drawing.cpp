/*
 * Draws a frame by gathering the drawable mesh renderers once, then, for each active camera,
 * adding the particle meshes turned towards it and passing the whole list to the renderer. The
 * static lists hold plain pointers, so an item must be removed before it dies. Adding an item also
 * installs the hook that calls Draw. The working lists outlive the frame, so Draw clears them
 * before filling them.
 */
#include "engine/gfx/scene_drawing.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/light.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/renderer.h"

namespace engine {
namespace {

struct DrawState {
    int hook = 0;
    Renderer renderer;
    std::vector<DrawItem> items;  // kept between frames: drawing allocates nothing once it has grown
    std::vector<Camera*> order;
};

DrawState& State() {
    static DrawState state;
    return state;
}

}  // namespace

std::vector<Camera*> SceneDrawing::cameras;
std::vector<MeshRenderer*> SceneDrawing::renderers;
std::vector<Light*> SceneDrawing::lights;
std::vector<ParticleSystem*> SceneDrawing::particles;

void SceneDrawing::Install() {
    DrawState& state = State();
    // Zero means no hook yet, so repeated calls through Add install just one.
    if (state.hook) return;
    state.hook = Engine::AddHook(Stage::Draw, kSceneDrawOrder, [] { Draw(); });
}

void SceneDrawing::Draw() {
    if (cameras.empty() || !gl::Alive(gl::Generation())) return;
    DrawState& state = State();
    state.order.clear();
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled()) state.order.push_back(camera);
    // Ascending depth draws a higher camera later, and equal depths keep their registration order:
    // cameras registered with depths 1, 0, 0 are drawn second, third, first.
    std::stable_sort(state.order.begin(), state.order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    Light* sun = Light::Sun();
    DirectionalLight light = sun ? sun->Describe() : DirectionalLight{};

    state.items.clear();
    for (MeshRenderer* renderer : renderers) {
        if (!renderer->IsActiveAndEnabled() || !renderer->mesh || !renderer->DrawnMaterial()) continue;
        const Object& object = renderer->GetObject();
        state.items.push_back({renderer->mesh.get(), renderer->DrawnMaterial(), object.GetTransform().LocalToWorld(),
                               object.Layer(), renderer->castsShadows});
    }
    // Items before this mark serve every camera; the resize in the loop drops the previous
    // camera's particles and keeps these.
    size_t fixed = state.items.size();
    for (Camera* camera : state.order) {
        CameraView view = camera->View();
        // Particles turn to face each camera in turn.
        state.items.resize(fixed);
        for (ParticleSystem* system : particles) {
            if (!system->IsActiveAndEnabled()) continue;
            Mesh* mesh = system->Billboards(view.view);
            if (!mesh) continue;
            const Object& object = system->GetObject();
            // World-space particles already hold world positions, so the object's transform must
            // not be applied to them again.
            glm::mat4 world =
                system->Simulation().Settings().worldSpace ? glm::mat4(1.0f) : object.GetTransform().LocalToWorld();
            state.items.push_back({mesh, system->material.get(), world, object.Layer(), false});
        }
        state.renderer.Render(view, state.items, light);
    }
}

}  // namespace engine
