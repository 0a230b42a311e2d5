#pragma once

#include <memory>

#include "engine/gfx/particles.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
class Sprite;
}

namespace kivra {

// A burst of particles over a popup, in the control's units with y up, born at its pivot: rounded paper quads, or
// a picture each when a sprite is set (the emoji shower). Stepped on unscaled time.
class OptinParticles final : public engine::ui::Graphic {
public:
    explicit OptinParticles(engine::ParticleSettings settings = {});

    std::shared_ptr<engine::ui::Sprite> sprite;
    float cornerShare = 0.2f;

    void Play() { _simulation.Play(); }
    bool IsAlive() const { return _simulation.Alive(); }
    engine::ParticleSimulation& Simulation() { return _simulation; }

    void Update() override;
    void Build(engine::ui::CanvasMesh& mesh, const engine::ui::DrawContext& context) override;

    static engine::ParticleSettings Confetti();
    static engine::ParticleSettings Shower();

private:
    engine::ParticleSimulation _simulation;
    bool _wasAlive = false;
};

}  // namespace kivra
