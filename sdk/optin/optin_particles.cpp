/*
 * Steps a burst of particles and draws each visible one as a turned quad on the UI canvas. Update
 * advances the simulation and marks the graphic dirty; Build then reads the same simulation's
 * particles and settings and writes the geometry afresh, keeping no vertices between builds. The
 * two static presets only fill settings for the constructor.
 */
#include "sdk/optin/optin_particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/image.h"

namespace kivra {
namespace {

constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
constexpr int kPictureSize = 96;

glm::vec2 Turn(glm::vec2 p, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

engine::ParticleSettings OptinParticles::Confetti() {
    engine::ParticleSettings s;
    s.maxParticles = 160;
    s.burst = 140;
    s.lifetime = {1.4f, 2.2f};
    s.speed = {900, 1700};
    s.direction = {0, 1, 0};
    s.coneAngle = 55;
    s.gravity = {0, -1800, 0};
    s.drag = 1.2f;
    s.size = {26, 40};
    // Stretches size per axis: a 40 unit piece is 40 by 22, so Build gets half extents of 20 and
    // 11 and, with cornerShare 0.2, a corner radius of 4.4.
    s.aspect = {1.0f, 0.55f};
    s.startColors = {{0.208f, 0.812f, 0.447f, 1}, {1.0f, 0.655f, 0.2f, 1}, {0.518f, 0.408f, 0.98f, 1},
                     {1.0f, 0.31f, 0.38f, 1},     {0.3f, 0.62f, 1.0f, 1},  {1.0f, 0.76f, 0.2f, 1}};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.spin = {-540, 540};
    return s;
}

engine::ParticleSettings OptinParticles::Shower() {
    engine::ParticleSettings s;
    s.maxParticles = 40;
    s.burst = 26;
    s.lifetime = {1.2f, 1.8f};
    s.speed = {600, 1200};
    s.coneAngle = 50;
    s.gravity = {0, -1500, 0};
    s.size = {70, 110};
    s.sizeOverLife = {{0, 0.3f}, {0.15f, 1}, {1, 0.8f}};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.75f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.rotation = {-25, 25};
    s.spin = {-90, 90};
    return s;
}

OptinParticles::OptinParticles(engine::ParticleSettings settings) : _simulation(std::move(settings)) {
    SetRaycastTarget(false);
}

void OptinParticles::Update() {
    const bool alive = _simulation.Alive();
    // The step that kills the last particle still marks the graphic dirty, so the mesh empties
    // before updates go idle. _wasAlive covers a simulation emptied from outside through
    // Simulation().
    if (!alive && !_wasAlive) return;
    _simulation.Update(static_cast<float>(engine::Time::UnscaledDelta()));
    _wasAlive = _simulation.Alive();
    SetDirty();
}

void OptinParticles::Build(engine::ui::CanvasMesh& mesh, const engine::ui::DrawContext& context) {
    const auto& settings = _simulation.Settings();
    std::shared_ptr<engine::Texture> texture;
    if (sprite) texture = sprite->TextureFor(glm::ivec2(kPictureSize));
    std::vector<engine::ui::CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    for (const engine::Particle& p : _simulation.Particles()) {
        // A zero lifetime counts as fully aged, which avoids the division and, with both presets'
        // fade to alpha 0, skips the particle.
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        const float size = p.size * engine::Sample(settings.sizeOverLife, life);
        const glm::vec4 colour = context.Shade(p.color * engine::Sample(settings.colorOverLife, life));
        if (colour.a <= 0 || size <= 0) continue;
        const glm::vec2 half = glm::vec2(size) * settings.aspect * 0.5f;
        const float radius = std::min(half.x, half.y) * 2 * cornerShare;
        const glm::vec2 points[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Taken before the four corners are pushed: the third quad drawn starts at 8 and gets
        // indices 8, 9, 10, 8, 10, 11.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            engine::ui::CanvasVertex v;
            v.position = context.toCanvas.Apply(glm::vec2(p.position) + Turn(points[i], p.rotation));
            v.color = colour;
            v.uv = uvs[i];
            // The shape keeps the unturned corner, so rounding is measured along the quad's own
            // axes; only the position is rotated.
            v.shape = {points[i], half};
            v.shape2 = {texture ? 0 : radius, 0, 0,
                        static_cast<float>(texture ? engine::ui::FillKind::Texture : engine::ui::FillKind::Shape)};
            vertices.push_back(v);
        }
        for (uint32_t index : kQuad) indices.push_back(first + index);
    }
    mesh.AddTriangles(vertices, indices, texture);
}

}  // namespace kivra
