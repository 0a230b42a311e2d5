/*
 * Ties a set of particle systems to the fluid controller's injection event. Enabling hides them
 * and subscribes; the event starts a delay that leads to Play, which switches the objects on at
 * once and restarts the systems after the next fixed update. Both deferred steps hold a Ref and
 * look it up when they run, so they do nothing once the component is gone.
 */
#include "tools/template/level_end_confetti.h"

#include "engine/gfx/particle_system.h"
#include "tools/prototypes/injection.h"
#include "tools/routines/routine_host.h"

namespace tincture::Wobbix3D {

void LevelEndConfetti::OnEnable() {
    Stop();
    FluidSimulationController::OnInjectionCompleted.Subscribe(*this, [this] { OnInjectionCompleted(); });
}

void LevelEndConfetti::OnDisable() {
    FluidSimulationController::OnInjectionCompleted.Unsubscribe(*this);
}

void LevelEndConfetti::OnInjectionCompleted() {
    engine::Ref<LevelEndConfetti> self(this);
    RoutineHost::DoAfterGivenTime(kPlayDelay, [self] {
        if (auto* confetti = self.TryGet()) confetti->Play();
    });
}

void LevelEndConfetti::Play() {
    for (auto& particles : _particles)
        if (auto* system = particles.TryGet()) system->GetObject().SetActive(true);
    engine::Ref<LevelEndConfetti> self(this);
    RoutineHost::DoAfterFixedUpdate([self] {
        auto* confetti = self.TryGet();
        if (!confetti) return;
        for (auto& particles : confetti->_particles)
            if (auto* system = particles.TryGet()) {
                // Stopping first makes a system that is still playing from an earlier injection
                // begin again.
                system->Stop(true);
                system->Play();
            }
    });
}

void LevelEndConfetti::Stop() {
    for (auto& particles : _particles)
        if (auto* system = particles.TryGet()) system->GetObject().SetActive(false);
}

}  // namespace tincture::Wobbix3D
