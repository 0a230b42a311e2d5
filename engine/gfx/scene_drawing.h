#pragma once

#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

// The scene's drawing: the enabled cameras, renderers, lights and particle systems, and the frame-loop hook
// that draws them all (Stage::Draw, order kSceneDrawOrder: after the screen is cleared, before the canvas).
struct SceneDrawing {
    static constexpr int kSceneDrawOrder = 100;

    static std::vector<Camera*> cameras;
    static std::vector<MeshRenderer*> renderers;
    static std::vector<Light*> lights;
    static std::vector<ParticleSystem*> particles;

    // Installs the hook once; the components call it when they are enabled.
    static void Install();
    // Draws every camera's picture now.
    static void Draw();

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
        Install();
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
};

}  // namespace engine
