/*
 * Draws turned quads on the canvas, either one for each visible particle or one for a sprite. In
 * both controls the frame step updates the state and marks the control dirty, and Build only reads
 * that state to make triangles. Corners are turned in the control's own units before the canvas
 * transform is applied.
 */
#include "game/ui/canvas_particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/theme.h"

namespace tincture {

// A run emits about 90 + 40 * 0.8 = 122 bits, below the cap of 160. The white colour curve leaves
// the start colour unchanged until 80% of a bit's life, then fades its alpha to zero.
engine::ParticleSettings ConfettiSettings(glm::vec3 direction, std::uint32_t seed) {
    engine::ParticleSettings s;
    s.maxParticles = 160;
    s.burst = 90;
    s.rate = 40;
    s.duration = 0.8f;
    s.lifetime = {2.2f, 3.2f};
    s.speed = {1500, 2500};
    s.direction = direction;
    s.coneAngle = 22;
    s.spawnExtent = {20, 20, 0};
    s.gravity = {0, -1900, 0};
    s.drag = 1.1f;
    s.size = {26, 38};
    s.aspect = {1.0f, 0.55f};
    s.startColors = {engine::ui::HexColor("#ff3854"), engine::ui::HexColor("#ffc233"), engine::ui::HexColor("#33cc6b"),
                     engine::ui::HexColor("#4d9eff"), engine::ui::HexColor("#a06bff"), engine::ui::HexColor("#ff7ac0")};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.spin = {-540, 540};
    s.seed = seed;
    return s;
}
namespace {

constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};

// Turns counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1).
glm::vec2 Turn(glm::vec2 p, float degrees) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

CanvasParticles::CanvasParticles(engine::ParticleSettings settings) : _simulation(std::move(settings)) {
    SetRaycastTarget(false);
}

void CanvasParticles::Update() {
    const bool alive = _simulation.Alive();
    // An idle control costs no rebuild. The step in which the last particle dies still marks the
    // control dirty below, so the emptied picture gets built; _wasAlive allows one more pass when
    // the simulation ended between two updates.
    if (!alive && !_wasAlive) return;
    _simulation.Update(static_cast<float>(engine::Time::UnscaledDelta()));
    _wasAlive = _simulation.Alive();
    SetDirty();
}

void CanvasParticles::Build(engine::ui::CanvasMesh& mesh, const engine::ui::DrawContext& context) {
    const auto& settings = _simulation.Settings();
    std::vector<engine::ui::CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    for (const engine::Particle& p : _simulation.Particles()) {
        // A particle without a lifetime counts as being at its end, which avoids a division by
        // zero.
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        const float size = p.size * engine::Sample(settings.sizeOverLife, life);
        glm::vec4 colour = p.color * engine::Sample(settings.colorOverLife, life);
        colour = context.Shade(colour);
        if (colour.a <= 0 || size <= 0) continue;
        const glm::vec2 half = glm::vec2(size) * settings.aspect * 0.5f;
        // The smaller side times the share: size 30 with aspect {1, 0.55} has a smaller side of
        // 16.5, so a share of 0.2 gives a radius of 3.3.
        const float radius = std::min(half.x, half.y) * 2 * cornerShare;
        const glm::vec2 points[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const glm::vec2& point : points) {
            engine::ui::CanvasVertex v;
            v.position = context.toCanvas.Apply(glm::vec2(p.position) + Turn(point, p.rotation));
            v.color = colour;
            // The shape keeps the unturned corner, so the rounding is worked out in the quad's own
            // frame whatever its rotation.
            v.shape = {point, half};
            v.shape2 = {radius, 0, 0, static_cast<float>(engine::ui::FillKind::Shape)};
            vertices.push_back(v);
        }
        // Offset by the vertices already stored: the second quad drawn starts at 4 and gives 4, 5,
        // 6, 4, 6, 7. Skipped particles add no vertices, so they leave no gap.
        for (uint32_t index : kQuad) indices.push_back(first + index);
    }
    mesh.AddTriangles(vertices, indices, nullptr);
}

void TurnedImage::LateUpdate() {
    // Its own turn and its parents' (a container that rocks turns what it holds).
    const float angle = GetTransform().EulerAngles().z;
    // Compared with the angle last drawn, not last frame's, so a slow turn adds up: at 0.004
    // degrees a frame the third frame redraws.
    if (std::abs(angle - _shownAngle) > 0.01f) {
        _shownAngle = angle;
        SetDirty();
    }
}

void TurnedImage::Build(engine::ui::CanvasMesh& mesh, const engine::ui::DrawContext& context) {
    if (!sprite) return;
    const engine::ui::Rect rect = context.rect;
    const glm::vec2 half = rect.Size() * 0.5f, centre = rect.Center();
    const glm::vec2 scale = context.toCanvas.scale;
    // The texture is requested for the unturned size in pixels, so turning alone does not change
    // the request. A 100 by 50 rect at scale 1.5 and 2 pixels per unit asks for 300 by 150.
    auto texture = _drawing.TextureFor(sprite, rect.Size() * std::max(scale.x, scale.y) * context.pixelsPerUnit);
    if (!texture) return;
    const glm::vec4 colour = context.Shade(Color());
    // The canvas shows textures with v = 0 at the top of a picture.
    const glm::vec2 points[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<engine::ui::CanvasVertex> vertices;
    for (int i = 0; i < 4; ++i) {
        engine::ui::CanvasVertex v;
        v.position = context.toCanvas.Apply(centre + Turn(points[i], _shownAngle));
        v.uv = uvs[i];
        v.color = colour;
        v.shape = {points[i], half};
        v.shape2 = {0, 0, 0, static_cast<float>(engine::ui::FillKind::Texture)};
        vertices.push_back(v);
    }
    mesh.AddTriangles(vertices, {kQuad, kQuad + 6}, texture);
}

}  // namespace tincture
