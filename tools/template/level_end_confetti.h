#pragma once

#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace tincture::Wobbix3D {

// The template's confetti: hidden until an injection completes, then shown and restarted half a second later.
class LevelEndConfetti : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;

    static constexpr float kPlayDelay = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void Stop();
    void OnInjectionCompleted();
};

}  // namespace tincture::Wobbix3D
