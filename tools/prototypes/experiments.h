#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace tincture {

class FluidSimulation;
class SyringeAnimationController;

// The single-purpose experiments of the prototypes: each reads the mouse (the first finger) directly.

// A colour gradient of keys (time 0 to 1, colour).
struct ColorGradient {
    std::vector<std::pair<float, glm::vec4>> keys;
};

// A fully saturated, fully bright colour of random hue.
glm::vec4 RandomHueColor();

// Click to paint: a press records the texture coordinate under the pointer; while held, the ray down RayChild's
// forward splats the colour into the scene's first solver.
class Clicker : public engine::Component {
public:
    engine::Ref<engine::Object> RayChild;
    glm::vec4 Color{1};
    float tempDeltaX = 0, tempDeltaY = 0;
    glm::vec2 lastTextureCoord{0};

    static constexpr float kRayLength = 25;

    void Start() override { Color = GenerateColor(); }
    void Update() override;
    glm::vec4 GenerateColor() const { return RandomHueColor(); }
};

// A mouse-driven emitter: while on, it splats where the camera's ray toward RayChild meets a piece, pushing
// toward the piece's middle.
class FluidEmitter : public engine::Component {
public:
    engine::Ref<engine::Object> RayChild;
    glm::vec4 Color{1};
    bool isEmitterActive = false;
    std::function<void()> CheckEmitterActive;
    engine::Ref<FluidSimulation> fluidSimulation;
    glm::vec3 raycastDir{0};

    static constexpr float kRayLength = 25;
    static constexpr float kForce = 2;

    void Start() override;
    void Update() override;
    void ActivateEmitter() { isEmitterActive = true; }
    void DeActivateEmitter() { isEmitterActive = false; }
    void ChangedColor(glm::vec4 color) { Color = color; }
    glm::vec4 GenerateColor() const { return RandomHueColor(); }

private:
    bool _isMoved = false;
};

// Follows the pointer over the colliders, keeping its height.
class CyringeController : public engine::Component {
public:
    bool isMovable = false;
    void Update() override;
    void SetData() { isMovable = true; }
};

// Tilts between two rotations while the button is held.
class ClickMovementController : public engine::Component {
public:
    glm::vec3 InitialRotation{-60, 97, -250};
    glm::vec3 PenetratedRotation{-100, 97, -250};
    float animationSpeed = 1;
    float holdTimer = 0;
    bool isMovable = false;

    void OnEnable() override { isMovable = true; }
    void Update() override;
    void Activate() { isMovable = true; }
};

// A holder of emitter objects: its children.
class EmitterObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> emitters;

    void Awake() override;
    // Every child takes the holder's scale and shows; velocity and strength are kept for the emitters to come.
    void SetData(float velocity, float strength);
    void ActivateEmitter() {}
    void DeActivateEmitter() {}
};

// Emitter settings; its operations are placeholders that change nothing.
class EmitterController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> emittersParent;
    float velocity = 1, strength = 6, emitterScale = 1.4f;
    engine::Ref<engine::Object> emitterTarget, offsetEmitter;

    void SetEmittersTarget(const std::vector<engine::Ref<engine::Object>>&) {}
    void EmitterAngle(float) {}
    void SetVelocity(float) {}
    void ActivateEmitter() {}
    void DeActivateEmitter() {}
    void DestroyOldEmitters() {}
};

// Hangs a fallen piece from its attachment again when it reaches the floor.
class Floor : public engine::Component, public engine::TriggerListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

class FluidArea : public engine::Component {};

// A colour source: a syringe that leaves it stops its piston and hands the gradient on.
class RawPaint : public engine::Component, public engine::TriggerListener {
public:
    ColorGradient m_colourGradient;
    std::function<void(const ColorGradient&)> ColorChange;
    void OnTriggerExit(engine::Collider& other) override;
};

// The needle's trigger volume. Its events are for listeners to come: nothing raises them.
class SyringeTriggers : public engine::Component, public engine::TriggerListener {
public:
    engine::Ref<SyringeAnimationController> animator;
    static inline engine::Event<> OnPenetrated;
    static inline engine::Event<> OnRemoved;

    void OnEnable() override;
};

}  // namespace tincture
