#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Mesh;

struct ColorKey {
    float time;  // 0 at birth, 1 at death
    glm::vec4 color;
};
struct FloatKey {
    float time;
    float value;
};
// Linear between keys, held past the ends; no keys read as 1 (white).
glm::vec4 Sample(std::span<const ColorKey> keys, float time);
float Sample(std::span<const FloatKey> keys, float time);

// How an emitter behaves, as plain data. Units are the world's in 3D and the canvas's in 2D (where y points down,
// so gravity that falls is positive y).
struct ParticleSettings {
    int maxParticles = 200;
    int burst = 0;          // emitted at once by Play
    float rate = 0.0f;      // a second, while emitting
    float duration = 1.0f;  // seconds of emitting by rate
    bool loop = false;
    glm::vec2 lifetime{1.0f, 1.5f};  // seconds, from the first to the second at random; so for each range below
    glm::vec2 speed{1.0f, 2.0f};
    glm::vec3 direction{0, 1, 0};  // the cone's axis, in the emitter's space
    float coneAngle = 25.0f;       // degrees off the axis
    glm::vec3 spawnExtent{0.0f};   // half the box that particles start in
    glm::vec3 gravity{0, -9.81f, 0};
    float drag = 0.0f;  // share of the speed lost a second
    glm::vec2 size{0.05f, 0.08f};
    glm::vec2 aspect{1.0f, 1.0f};  // the quad's width and height as shares of its size (confetti is long)
    std::vector<FloatKey> sizeOverLife;
    std::vector<glm::vec4> startColors;   // one picked at random per particle; none: white
    std::vector<ColorKey> colorOverLife;  // multiplies the start colour
    glm::vec2 rotation{0.0f, 360.0f};     // degrees at birth
    glm::vec2 spin{-180.0f, 180.0f};      // degrees a second
    bool worldSpace = true;               // particles stay where they were born when the emitter moves
    uint32_t seed = 1;
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;  // at birth
    float age, lifetime, size, rotation, spin;
};

// Simulates one emitter's particles on the CPU and turns them into quads: camera-facing ones in a mesh for the
// 3D renderer, or flat ones for the canvas. Allocates nothing once it has held its most particles.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleSettings settings = {});

    // Starts emitting, the burst at once, at the emitter's place.
    void Play(const glm::mat4& emitter = glm::mat4(1.0f));
    // Stops emitting; the particles alive live on unless cleared.
    void Stop(bool clear = false);
    void Emit(int count, const glm::mat4& emitter = glm::mat4(1.0f));
    // Advances by dt seconds with the emitter where it is now.
    void Update(float dt, const glm::mat4& emitter = glm::mat4(1.0f));

    bool Emitting() const { return _emitting; }
    // Emitting, or with particles still alive.
    bool Alive() const { return _emitting || !_particles.empty(); }
    std::span<const Particle> Particles() const { return _particles; }
    const ParticleSettings& Settings() const { return _settings; }
    ParticleSettings& Settings() { return _settings; }

    // Fills a dynamic mesh with quads facing the camera whose view is given; draw it with an unlit material and,
    // for particles in the emitter's space, the emitter's matrix.
    void WriteBillboards(Mesh& mesh, const glm::mat4& view);

private:
    float Random(glm::vec2 range);
    glm::vec3 RandomDirection();

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::mt19937 _random;
    bool _emitting = false;
    float _elapsed = 0.0f;
    float _owed = 0.0f;  // particles due by rate but not yet whole
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec4> _colors;
    std::vector<uint32_t> _indices;
};

}  // namespace engine
