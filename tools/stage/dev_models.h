#pragma once

#include <memory>

#include <glm/vec4.hpp>

namespace engine {
class Animator;
class Material;
class Object;
}  // namespace engine

namespace tincture::stage {

// The models of the development scenes, made of the tools' mesh shapes.

// A cartoon hand: palm, four fingers and a thumb. Its Animator's "_animTimer" presses the thumb down and
// curls the fingers. A short hand has stubby fingers. The hand's soft-body collider sits under the fingertips.
engine::Object& HandModel(engine::Object* parent, bool shortHand);

// The prototype syringe: the root is the syringe object (its forward points down), with the controller's
// object, the model with its piston and barrel fill, the needle tip's collider, the ray point and the ring.
struct PrototypeSyringeParts {
    engine::Object* root;
    engine::Object* controller;
    engine::Object* piston;
    engine::Object* fluid;
    engine::Object* tip;
    engine::Object* ring;
};
PrototypeSyringeParts PrototypeSyringe(engine::Object* parent);

// A wooden paint box with pots of the colours.
engine::Object& PaintBoxModel(engine::Object* parent);

// A short-lived burst of confetti.
engine::Object& ConfettiBurst(engine::Object* parent, glm::vec4 color);

}  // namespace tincture::stage
