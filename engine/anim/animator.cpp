/*
 * Stores named parameters and blends model parts between two local poses by them. Apply() looks
 * each motion's parameter up by name, so parameters and motions may be added in either order.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& parameter : _parameters)
        if (parameter.name == name) {
            parameter.value = value;
            return;
        }
    _parameters.push_back({std::string(name), value});
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& parameter : _parameters)
        if (parameter.name == name) return parameter.value;
    return 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(_parameters.begin(), _parameters.end(), [&](const Parameter& p) { return p.name == name; });
}

void Animator::AddMotion(Motion motion) {
    _motions.push_back(std::move(motion));
}

// A parameter at 0.25 puts a part a quarter of the way, so x from 0 to 4 gives 1. An unset
// parameter reads 0 and holds the starting pose. If two motions share a part, the one added later
// wins.
void Animator::Apply() {
    for (const Motion& motion : _motions) {
        Object* part = motion.part.TryGet();
        if (!part) continue;
        const float t = std::clamp(GetFloat(motion.parameter), 0.0f, 1.0f);
        Transform& transform = part->GetTransform();
        transform.SetLocalPosition(motion.fromPosition + (motion.toPosition - motion.fromPosition) * t);
        glm::quat from = Transform::QuatFromEuler(motion.fromEuler);
        glm::quat to = Transform::QuatFromEuler(motion.toEuler);
        transform.SetLocalRotation(glm::slerp(from, to, t));
    }
}

}  // namespace engine
