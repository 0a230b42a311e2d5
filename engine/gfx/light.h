#pragma once

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"

namespace engine {

// The scene's sun: it shines along its object's +z. The first enabled one lights every camera's picture;
// its settings' direction is ignored for the object's.
class Light : public Component {
public:
    DirectionalLight settings;

    // The settings with the direction from the object, as the renderer takes them.
    DirectionalLight Describe() const;
    // The enabled light that lights the scene, or null (the renderer then uses DirectionalLight's defaults).
    static Light* Sun();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
