/*
 * Steps particle simulations by hand at a fixed 1/60 second and checks counts, motion, key
 * sampling and drawing. Play() emits the burst at once, and Update() then moves, ages and emits.
 * The first tests need no window; the last one writes billboards into a mesh and renders them
 * through a camera.
 */
#include "engine/gfx/particles.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/gfx/mesh.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "gfx_test.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(Particles, BurstAndRateEmitTheirCountsAndAllDie) {
    ParticleSimulation burst({.maxParticles = 50, .burst = 30, .lifetime = {0.5f, 1.0f}});
    burst.Play();
    EXPECT_EQ(burst.Particles().size(), 30u);
    // 70 steps are about 1.17 seconds, past the longest lifetime of 1.
    for (int i = 0; i < 70; ++i) burst.Update(kStep);
    EXPECT_FALSE(burst.Alive());

    ParticleSimulation rate({.rate = 30.0f, .duration = 1.0f, .lifetime = {5.0f, 5.0f}});
    rate.Play();
    // Two seconds at 30 a second would give 60, but emission ends after the duration of 1 second.
    // The lifetime of 5 keeps those 30 from dying before the count.
    for (int i = 0; i < 120; ++i) rate.Update(kStep);
    EXPECT_EQ(rate.Particles().size(), 30u);
    EXPECT_FALSE(rate.Emitting());

    ParticleSimulation capped({.maxParticles = 10, .burst = 20, .rate = 100.0f, .loop = true});
    capped.Play();
    // The rate alone would add 50 here; the cap of 10 holds for burst and rate together.
    capped.Update(0.5f);
    EXPECT_EQ(capped.Particles().size(), 10u);
}

TEST(Particles, FlyWithinTheConeAndFallWithGravity) {
    ParticleSettings settings{.burst = 100,
                              .lifetime = {10, 10},
                              .speed = {2, 2},
                              .direction = {1, 0, 0},
                              .coneAngle = 20.0f,
                              .gravity = {0, -10, 0}};
    ParticleSimulation system(settings);
    glm::mat4 emitter = glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0));
    system.Play(emitter);
    for (const Particle& p : system.Particles()) {
        EXPECT_EQ(p.position, glm::vec3(0, 5, 0));
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // The cone's axis is +x, so the x of the unit velocity is the cosine of its angle to the
        // axis. The angle is measured from the axis to the side, not across the cone.
        EXPECT_GE(glm::normalize(p.velocity).x, std::cos(glm::radians(20.0f)) - 1e-4f);
    }
    float start = system.Particles()[0].velocity.y;
    for (int i = 0; i < 60; ++i) system.Update(kStep);
    // One second: the vertical speed lost to gravity is 10, the drop about half of that.
    EXPECT_NEAR(system.Particles()[0].velocity.y, start - 10.0f, 1e-3f);
    // The exact height is 5 + start - 10 / 2. Moving in steps of 1/60 can be off by 10 / 60 / 2,
    // about 0.083, hence the wide tolerance.
    EXPECT_NEAR(system.Particles()[0].position.y, 5.0f + start - 5.0f, 0.1f);

    // Seeded: the same settings fly the same way.
    ParticleSimulation twin(settings), other(settings);
    twin.Play(emitter);
    other.Play(emitter);
    EXPECT_EQ(twin.Particles()[7].velocity, other.Particles()[7].velocity);
}

TEST(Particles, SampleKeysLinearlyAndHoldTheEnds) {
    std::vector<FloatKey> keys{{0.2f, 1.0f}, {0.6f, 3.0f}};
    struct Case {
        float time, value;
    };
    // Time 0.4 is halfway between the keys and gives 2; times outside them take the nearest key's
    // value.
    for (auto c : {Case{0.0f, 1.0f}, Case{0.4f, 2.0f}, Case{0.6f, 3.0f}, Case{1.0f, 3.0f}})
        EXPECT_FLOAT_EQ(Sample(keys, c.time), c.value) << c.time;
    // Without keys a colour samples as opaque white.
    EXPECT_EQ(Sample(std::span<const ColorKey>(), 0.5f), glm::vec4(1.0f));
}

using ParticleDrawTest = test::GfxTest;

TEST_F(ParticleDrawTest, BillboardsFaceTheCameraAndShow) {
    ParticleSimulation system(
        {.maxParticles = 8, .burst = 3, .speed = {0, 0}, .size = {0.5f, 0.5f}, .startColors = {{1, 0, 0, 1}}});
    system.Play();
    CameraView camera{.projection = Projection::Orthographic, .clearColor = {0, 0, 0, 1}};
    camera.view = LookAt({2, 3, -4}, {0, 0, 0});
    auto mesh = Mesh::Create(MeshUsage::Dynamic);
    system.WriteBillboards(*mesh, camera.view);
    // Sized for the maximum of 8 particles at 4 corners each, though 3 are alive.
    ASSERT_EQ(mesh->VertexCount(), 8 * 4);
    auto q = mesh->Positions();
    glm::vec3 facing = glm::normalize(glm::cross(q[1] - q[0], q[2] - q[0]));
    // The camera looks at the origin, so its position is also the direction towards it. The dot
    // product's sign is dropped because either winding will do.
    glm::vec3 toCamera = glm::normalize(CameraPosition(camera));
    EXPECT_NEAR(std::abs(glm::dot(facing, toCamera)), 1.0f, 1e-4f);

    auto target = RenderTarget::Create({32, 32}, {.depth = true});
    camera.target = target.get();
    auto material = UnlitMaterial({1, 1, 1, 1});
    std::vector<DrawItem> items{{mesh.get(), material.get()}};
    Renderer().Render(camera, items, {.shadows = false});
    // The material is white, so the red comes from the particles' start colour.
    EXPECT_EQ(ReadImage(target.get()).At(16, 16), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine
