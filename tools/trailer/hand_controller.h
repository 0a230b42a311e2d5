#pragma once

#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

// A hand with a soft-body collider that the mouse moves over the pieces of the hand-wiggle scene, at the height
// of the model's top. It waits for the scene's level.
class HandController : public engine::Component {
public:
    bool useShortHand = false;
    engine::Ref<engine::Object> shortHand, longHand;
    glm::vec3 initialPosition{0};
    // Screen x and y and depth.
    glm::vec3 screenPoint{0};
    bool isActive = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnLevelGenerated();
    void UpdatePosition();
    void UpdateHandObject();

private:
    void SetColliders(bool enabled);
};

}  // namespace tincture
