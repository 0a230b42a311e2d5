/*
 * Steps particles on the CPU and writes them out as quads. Play and Update both create particles
 * through Emit, which draws each one's starting values from the seeded generator and stops at the
 * maximum. Update ages and moves the living before it emits by rate, and WriteBillboards then
 * turns the current state into vertices without changing the particles. The same settings, seed
 * and sequence of calls draw the same random numbers.
 */
#include "engine/gfx/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/gfx/mesh.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;

template <class Key, class Value>
Value SampleKeys(std::span<const Key> keys, float time, Value none, Value Key::*value) {
    if (keys.empty()) return none;
    if (time <= keys.front().time) return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        float span = keys[i].time - keys[i - 1].time;
        float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
        return keys[i - 1].*value + (keys[i].*value - keys[i - 1].*value) * t;
    }
    return keys.back().*value;
}

}  // namespace

glm::vec4 Sample(std::span<const ColorKey> keys, float time) {
    return SampleKeys(keys, time, glm::vec4(1.0f), &ColorKey::color);
}

float Sample(std::span<const FloatKey> keys, float time) {
    return SampleKeys(keys, time, 1.0f, &FloatKey::value);
}

ParticleSimulation::ParticleSimulation(ParticleSettings settings)
    : _settings(std::move(settings)), _random(_settings.seed) {
    _particles.reserve(size_t(std::max(_settings.maxParticles, 0)));
}

float ParticleSimulation::Random(glm::vec2 range) {
    // The top 24 bits fit a float exactly, so unit runs from 0 to just below 1.
    float unit = float(_random() >> 8) * (1.0f / float(1u << 24));
    return range.x + (range.y - range.x) * unit;
}

glm::vec3 ParticleSimulation::RandomDirection() {
    glm::vec3 axis = glm::length(_settings.direction) > 0 ? glm::normalize(_settings.direction) : glm::vec3(0, 1, 0);
    // Even over the cone's cap: cos of the angle off the axis is uniform.
    float cosCone = std::cos(glm::radians(std::clamp(_settings.coneAngle, 0.0f, 180.0f)));
    float cosTheta = Random({cosCone, 1.0f});
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = Random({0.0f, kTwoPi});
    // A cross product with a nearly parallel vector almost vanishes, so an axis close to vertical
    // takes x as its helper.
    glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, axis)), v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleSimulation::Play(const glm::mat4& emitter) {
    _emitting = true;
    _elapsed = 0.0f;
    _owed = 0.0f;
    Emit(_settings.burst, emitter);
    // A burst alone is over once it is out.
    if (_settings.rate <= 0.0f) _emitting = false;
}

void ParticleSimulation::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSimulation::Emit(int count, const glm::mat4& emitter) {
    const auto& s = _settings;
    // In the emitter's own space particles are stored untransformed, and the emitter's matrix is
    // left for drawing.
    glm::mat4 place = s.worldSpace ? emitter : glm::mat4(1.0f);
    for (int i = 0; i < count && int(_particles.size()) < s.maxParticles; ++i) {
        glm::vec3 local{Random({-s.spawnExtent.x, s.spawnExtent.x}), Random({-s.spawnExtent.y, s.spawnExtent.y}),
                        Random({-s.spawnExtent.z, s.spawnExtent.z})};
        glm::vec3 direction = glm::mat3(place) * RandomDirection();
        // Drops the emitter's scale from the direction, so that speed alone sets how fast a
        // particle starts.
        if (glm::length(direction) > 0) direction = glm::normalize(direction);
        glm::vec4 color = s.startColors.empty()
                              ? glm::vec4(1.0f)
                              : s.startColors[std::min(size_t(Random({0.0f, float(s.startColors.size())})),
                                                       s.startColors.size() - 1)];
        Particle p;
        p.position = glm::vec3(place * glm::vec4(local, 1.0f));
        p.velocity = direction * Random(s.speed);
        p.color = color;
        p.age = 0.0f;
        // Keeps the later division of age by lifetime away from zero.
        p.lifetime = std::max(Random(s.lifetime), 1e-3f);
        p.size = Random(s.size);
        p.rotation = Random(s.rotation);
        p.spin = Random(s.spin);
        _particles.push_back(p);
    }
}

void ParticleSimulation::Update(float dt, const glm::mat4& emitter) {
    if (dt <= 0.0f) return;
    const auto& s = _settings;
    // Ages first, so that particles born this step start their lives whole.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the one moved in has yet to be aged.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += s.gravity * dt;
        // The floor at zero stops a long step from reversing the motion: drag 4 over 0.5 s would
        // otherwise give a factor of -1.
        p.velocity *= std::max(0.0f, 1.0f - s.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!_emitting) return;
    float window = dt;
    // Counts only the part of the step inside the duration: with duration 1, 0.95 elapsed and a
    // step of 0.1, the window is 0.05.
    if (!s.loop) window = std::clamp(s.duration - _elapsed, 0.0f, dt);
    _elapsed += dt;
    _owed += s.rate * window;
    // The fraction carries over: a rate of 30 at 60 steps a second owes 0.5 a step, so one is born
    // every second step. Whole ones are paid off before Emit, so those refused at the maximum are
    // not made up later.
    int due = int(_owed);
    _owed -= float(due);
    Emit(due, emitter);
    if (!s.loop && _elapsed >= s.duration) _emitting = false;
}

void ParticleSimulation::WriteBillboards(Mesh& mesh, const glm::mat4& view) {
    // The camera's right and up in the world are the view's first two rows.
    glm::vec3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
    // Room for the most particles, always: the mesh keeps its size and is refilled in place each frame.
    size_t count = size_t(std::max(_settings.maxParticles, 0));
    _positions.resize(count * 4);
    _uvs.resize(count * 4);
    _colors.resize(count * 4);
    // Indices depend only on the count and are sent only when it changes, so one simulation must
    // keep filling the same mesh. Quad 1 uses 4, 5, 6 and 4, 6, 7.
    if (_indices.size() != count * 6) {
        _indices.resize(count * 6);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t quad[] = {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3};
            std::copy(std::begin(quad), std::end(quad), _indices.begin() + i * 6);
        }
        mesh.SetIndices(_indices);
    }
    static const glm::vec2 kCorners[] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    static const glm::vec2 kUvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // Unused quads shrink to a point on a live particle, so that they neither show nor widen the bounds.
    glm::vec3 rest = _particles.empty() ? glm::vec3(0.0f) : _particles.front().position;
    for (size_t i = _particles.size(); i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            _positions[i * 4 + k] = rest;
            _colors[i * 4 + k] = glm::vec4(0.0f);
        }
    for (size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        float life = p.age / p.lifetime;
        float size = p.size * Sample(_settings.sizeOverLife, life);
        glm::vec4 color = p.color * Sample(_settings.colorOverLife, life);
        float c = std::cos(glm::radians(p.rotation)), s = std::sin(glm::radians(p.rotation));
        for (int k = 0; k < 4; ++k) {
            // The aspect applies before the turn, so a long quad keeps its shape: aspect (2, 1) at
            // size 0.1 is 0.2 by 0.1 at any angle.
            glm::vec2 corner = kCorners[k] * _settings.aspect * size;
            glm::vec2 turned{corner.x * c - corner.y * s, corner.x * s + corner.y * c};
            _positions[i * 4 + k] = p.position + right * turned.x + up * turned.y;
            _uvs[i * 4 + k] = kUvs[k];
            _colors[i * 4 + k] = color;
        }
    }
    mesh.SetPositions(_positions);
    mesh.SetUvs(_uvs);
    mesh.SetColors(_colors);
}

}  // namespace engine
