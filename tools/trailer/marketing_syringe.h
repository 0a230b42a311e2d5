#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "game/tools/syringe_actor.h"

namespace tincture {

// The game's syringe under its own name, for trailer scenes.
class MarketingSyringe : public SyringeActor {};

// The trailer syringe: it glides over the pieces, leaning to their surface, and injects after a hold like the
// game's tool, but never picks a colour by moving or tapping and sends no reports.
class Syringe3DMarketingActor : public SyringeActor {
public:
    // Extra rotation on top of the lean to the surface, Euler degrees.
    glm::vec3 ROTATIONOFFSET{0};

    static constexpr float kFollow = 0.2f;

    void OnInput(glm::vec2 position) override;
    void OnInputUp(glm::vec2 position) override;
    void Move() override;
    void StopDying() override;
};

// The vector with each given component replaced.
struct Vector3Extensions {
    static glm::vec3 But(glm::vec3 vector, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                         std::optional<float> z = std::nullopt) {
        return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
    }
};

}  // namespace tincture
