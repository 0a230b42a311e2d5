#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/gfx/particles.h"

namespace engine {

class Material;
class Mesh;

// Particles in the scene: emitted at the object's place, stepped each frame on game time, and drawn as quads
// facing each camera with an unlit material (alpha-blended white by default; set one with a texture for sparkles).
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, bool playOnAwake = true);

    ParticleSimulation& Simulation() { return _simulation; }
    const ParticleSimulation& Simulation() const { return _simulation; }
    void Play() { _simulation.Play(GetTransform().LocalToWorld()); }
    void Stop(bool clear = false) { _simulation.Stop(clear); }
    void Emit(int count) { _simulation.Emit(count, GetTransform().LocalToWorld()); }
    bool IsAlive() const { return _simulation.Alive(); }

    std::shared_ptr<Material> material;

    // For the scene's drawing: fills the quads for a camera and returns the mesh, or null with nothing to draw.
    Mesh* Billboards(const glm::mat4& view);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

private:
    ParticleSimulation _simulation;
    bool _playOnAwake;
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
