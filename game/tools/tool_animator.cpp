/*
 * Keeps a short list of named flags and turns the "animating" one into a pulsing scale of the
 * bulb, eased so that starting and stopping never jump.
 */
#include "game/tools/tool_animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"

namespace tincture {
namespace {

// The bulb squeezes and lets go this often a second while animating, and settles at this rate.
constexpr float kSqueezeRate = 2.4f;
constexpr float kEase = 10;
constexpr float kSqueezeWidth = 0.16f;
constexpr float kSqueezeHeight = 0.1f;

}  // namespace

int ToolAnimator::StringToHash(std::string_view name) {
    // The mask keeps ids non-negative. std::hash values can differ between library
    // implementations, so ids should not be stored.
    return static_cast<int>(std::hash<std::string_view>{}(name)&0x7fffffff);
}

void ToolAnimator::SetBool(int id, bool value) {
    for (auto& parameter : _parameters)
        if (parameter.id == id) {
            parameter.value = value;
            return;
        }
    _parameters.push_back({id, value});
}

bool ToolAnimator::GetBool(int id) const {
    for (const auto& parameter : _parameters)
        if (parameter.id == id) return parameter.value;
    return false;
}

void ToolAnimator::Update() {
    static const int kAnimating = StringToHash("animating");
    float delta = engine::Time::Delta();
    float target = 0;
    if (GetBool(kAnimating)) {
        _phase += delta * kSqueezeRate;
        // Runs from 0 at phase 0 to 1 at phase 0.5 and back to 0 at phase 1.
        target = 0.5f - 0.5f * std::cos(glm::two_pi<float>() * _phase);
    } else {
        _phase = 0;
    }
    // A frame of 0.016 s closes 16% of the gap; the cap stops frames longer than 0.1 s from
    // overshooting.
    _squeeze += (target - _squeeze) * std::min(delta * kEase, 1.0f);
    if (auto* bulb = Bulb.TryGet())
        bulb->GetTransform().SetLocalScale(
            {1 - kSqueezeWidth * _squeeze, 1 - kSqueezeHeight * _squeeze, 1 - kSqueezeWidth * _squeeze});
}

}  // namespace tincture
