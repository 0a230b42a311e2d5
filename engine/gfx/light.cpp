/*
 * Keeps enabled lights in a list shared with scene drawing, from which Sun picks.
 */
#include "engine/gfx/light.h"

#include "engine/gfx/scene_drawing.h"

namespace engine {

DirectionalLight Light::Describe() const {
    // A copy, so that writing the object's direction into it leaves the settings as they were.
    DirectionalLight described = settings;
    described.direction = GetTransform().Forward();
    return described;
}

Light* Light::Sun() {
    for (Light* light : SceneDrawing::lights)
        if (light->IsActiveAndEnabled()) return light;
    return nullptr;
}

void Light::OnEnable() {
    SceneDrawing::Add(SceneDrawing::lights, this);
}
void Light::OnDisable() {
    SceneDrawing::Remove(SceneDrawing::lights, this);
}
Light::~Light() {
    SceneDrawing::Remove(SceneDrawing::lights, this);
}

}  // namespace engine
