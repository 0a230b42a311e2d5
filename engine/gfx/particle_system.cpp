/*
 * Ties a particle simulation to a scene object: the object's matrix places what is emitted, and
 * game time steps it.
 */
#include "engine/gfx/particle_system.h"

#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/scene_drawing.h"

namespace engine {

ParticleSystem::ParticleSystem(ParticleSettings settings, bool playOnAwake)
    : _simulation(std::move(settings)), _playOnAwake(playOnAwake) {}

void ParticleSystem::Awake() {
    if (_playOnAwake) Play();
}

void ParticleSystem::Update() {
    _simulation.Update(Time::Delta(), GetTransform().LocalToWorld());
}

Mesh* ParticleSystem::Billboards(const glm::mat4& view) {
    if (_simulation.Particles().empty()) return nullptr;
    // Fills in a material only where none is set, once there is something to draw.
    if (!material) material = UnlitMaterial({1, 1, 1, 1});
    if (!_mesh) _mesh = Mesh::Create(MeshUsage::Dynamic);
    // Every call refills the same mesh, so the quads for one camera must be drawn before asking
    // for the next camera's.
    _simulation.WriteBillboards(*_mesh, view);
    return _mesh.get();
}

void ParticleSystem::OnEnable() {
    SceneDrawing::Add(SceneDrawing::particles, this);
}
void ParticleSystem::OnDisable() {
    SceneDrawing::Remove(SceneDrawing::particles, this);
}
ParticleSystem::~ParticleSystem() {
    SceneDrawing::Remove(SceneDrawing::particles, this);
}

}  // namespace engine
