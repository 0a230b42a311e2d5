#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/gfx/particles.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine::ui {
class Sprite;
}

namespace tincture {

// The game's confetti: a burst of paper bits in the theme's six colours, thrown toward the direction (canvas units,
// y up), falling and fading as they spin. The seed makes two cannons differ.
engine::ParticleSettings ConfettiSettings(glm::vec3 direction, std::uint32_t seed);

// Particles on the canvas: confetti, sparkles and bursts over the screens. They live in the control's own
// units, y up, born at its pivot; each is a rounded quad (round when its corner radius is half its size)
// turned by its rotation, stepped on unscaled time so that they fly over a paused level too.
class CanvasParticles final : public engine::ui::Graphic {
public:
    explicit CanvasParticles(engine::ParticleSettings settings = {});

    engine::ParticleSimulation& Simulation() { return _simulation; }
    // A share of each particle's smaller side that rounds its corners (0.5: a disc).
    float cornerShare = 0.2f;

    void Play() { _simulation.Play(); }
    void Stop(bool clear = false) { _simulation.Stop(clear), SetDirty(); }
    bool IsAlive() const { return _simulation.Alive(); }

    void Update() override;
    void Build(engine::ui::CanvasMesh& mesh, const engine::ui::DrawContext& context) override;

private:
    engine::ParticleSimulation _simulation;
    bool _wasAlive = false;
};

// An image turned by its object's rotation about z in the world, its parents' included (the canvas itself does
// not turn controls).
class TurnedImage final : public engine::ui::Graphic {
public:
    std::shared_ptr<engine::ui::Sprite> sprite;

    void Build(engine::ui::CanvasMesh& mesh, const engine::ui::DrawContext& context) override;
    void LateUpdate() override;

private:
    float _shownAngle = 0;
    engine::ui::SpriteDrawing _drawing;  // a popping or rocking picture is not drawn again at every size
};

}  // namespace tincture
