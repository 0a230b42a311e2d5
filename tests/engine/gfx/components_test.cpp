/*
 * Draws small scenes of game objects into a 32 by 32 headless window and checks single pixels,
 * camera conversions and particle counts. One window serves the whole suite. A drawing test places
 * a camera and its objects, calls Run() for a frame and then reads the window back, so a change to
 * the scene needs another Run() before its pixel is read. Pixel rows count from the top, and blue
 * sky shows wherever nothing is drawn.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/light.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/window.h"
#include "tests/engine/core/frames.h"

namespace engine {
namespace {

constexpr glm::vec4 kSky{0, 0, 1, 1};

// Frames of a real world, drawn into a small headless window.
class SceneTest : public testing::Frames {
public:
    static void SetUpTestSuite() {
        window = std::make_unique<Window>(WindowOptions{.size = glm::ivec2(32, 32), .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }
    static inline std::unique_ptr<Window> window;

protected:
    // A camera 5 above the table looking straight down, x to the right and z up the screen.
    Camera& LookDown() {
        Object& object = Object::Create("camera");
        object.GetTransform().SetPosition({0, 5, 0});
        object.GetTransform().SetEulerAngles({90, 0, 0});
        auto& camera = object.AddComponent<Camera>();
        camera.projection = Projection::Orthographic;
        camera.backgroundColor = kSky;
        return camera;
    }
    static std::shared_ptr<Mesh> Square(float half) {
        auto mesh = Mesh::Create();
        // The corners run clockwise seen from above, so the square faces a camera overhead. Both
        // triangles share the diagonal from corner 0 to corner 2.
        mesh->SetPositions(
            std::vector<glm::vec3>{{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
        mesh->SetIndices(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
        return mesh;
    }
    Object& Piece(glm::vec3 at, std::shared_ptr<Material> material, float half = 0.5f) {
        Object& object = Object::Create("piece");
        object.GetTransform().SetPosition(at);
        object.AddComponent<MeshRenderer>(Square(half), std::move(material));
        return object;
    }
    static glm::u8vec4 Pixel(int x, int y) { return ReadImage(nullptr).At(x, y); }
};

TEST_F(SceneTest, CamerasDrawTheRenderersTheySeeUntilTheyGo) {
    Camera& camera = LookDown();
    auto red = UnlitMaterial({1, 0, 0, 1}, nullptr, BlendMode::Opaque);
    Object& piece = Piece({0, 0, 0}, red);
    Run();
    EXPECT_EQ(Pixel(16, 16), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(1, 1), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(Camera::Main(), &camera);

    // Placed to the right (+x), it shows on the right.
    piece.GetTransform().SetPosition({0.6f, 0, 0});
    Run();
    EXPECT_EQ(Pixel(28, 16), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(4, 16), glm::u8vec4(0, 0, 255, 255));

    piece.SetLayer(3);
    // Clears bit 3 alone: a renderer on layer n is seen while bit n of the mask is set.
    camera.cullingMask = ~(1u << 3);
    Run();
    EXPECT_EQ(Pixel(28, 16), glm::u8vec4(0, 0, 255, 255));
    // Layer 3 is let back in, so that the sky found next comes from Destroy() and not from the
    // mask.
    camera.cullingMask = ~0u;

    Object::Destroy(piece);
    Run();
    EXPECT_EQ(Pixel(28, 16), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(SceneTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    LookDown();
    auto shared = UnlitMaterial({1, 0, 0, 1}, nullptr, BlendMode::Opaque);
    // Spans x from -0.9 to -0.1, and its neighbour 0.1 to 0.9, so neither covers the pixel sampled
    // for the other.
    Object& left = Piece({-0.5f, 0, 0}, shared, 0.4f);
    Piece({0.5f, 0, 0}, shared, 0.4f);
    left.GetComponent<MeshRenderer>()->OwnMaterial().SetColor("uColor", {0, 1, 0, 1});
    Run();
    EXPECT_EQ(Pixel(8, 16), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(Pixel(24, 16), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(shared->GetVector("uColor"), glm::vec4(1, 0, 0, 1));
}

TEST_F(SceneTest, TheMainCameraCastsRaysThroughTouches) {
    Camera& down = LookDown();
    Object& other = Object::Create("other");
    other.GetTransform().SetPosition({0, 0, -5});
    auto& front = other.AddComponent<Camera>();
    // With no camera tagged, this depth makes the second camera the main one although it was added
    // later. The tag set below then outranks depth.
    front.depth = -1;
    EXPECT_EQ(Camera::Main(), &front);
    down.GetObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &down);

    // Looking along its +z from z = -5, the camera sees the origin in the middle.
    Ray ray = front.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
    EXPECT_NEAR(front.WorldToViewportPoint({0, 0, 0}).x, 0.5f, 1e-5f);
    // The z of a viewport point is its distance along the view: from z = -5 to the origin, 5.
    EXPECT_NEAR(front.WorldToViewportPoint({0, 0, 0}).z, 5.0f, 1e-4f);

    Object& sun = Object::Create("sun");
    // A pitch of 90 degrees turns forward from +z to -y, as it does for the camera in LookDown().
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    EXPECT_NEAR(Light::Sun()->Describe().direction.y, -1.0f, 1e-5f);
}

TEST_F(SceneTest, ScreenPointsAreInPixelsFromTheBottomLeftAndComeBackToTheWorld) {
    Object& object = Object::Create("tilted");
    object.GetTransform().SetPosition({0.3f, 4, -3});
    object.GetTransform().SetEulerAngles({50, 10, 0});
    auto& camera = object.AddComponent<Camera>();
    const glm::vec2 size = glm::vec2(ScreenSize());
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(0.4f, 0.2f, -0.3f), glm::vec3(-0.5f, 0, 0.6f)}) {
        glm::vec3 screen = camera.WorldToScreenPoint(world);
        glm::vec3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_NEAR(screen.x, viewport.x * size.x, 1e-3f);
        // Screen y grows upwards and viewport y downwards, hence the flip: in a height of 32,
        // viewport y 0.25 is screen y 24.
        EXPECT_NEAR(screen.y, (1 - viewport.y) * size.y, 1e-3f);
        // The screen point carries its depth in z. Without it a pixel would stand for a whole ray
        // and could not lead back to one point.
        glm::vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f) << world.x << " " << world.y << " " << world.z;
    }
    // The middle of the screen at depth 2 lies 2 along the view.
    glm::vec3 ahead = camera.ScreenToWorldPoint({size.x / 2, size.y / 2, 2});
    EXPECT_NEAR(glm::distance(ahead, object.GetTransform().Position() + 2.0f * object.GetTransform().Forward()), 0,
                1e-3f);
}

TEST_F(SceneTest, ParticleSystemsPlayOnGameTimeAndShow) {
    LookDown();
    Object& sparkles = Object::Create("sparkles");
    // With no speed or gravity the particles stay at the origin, over the middle pixel, and with
    // equal lifetime bounds they die together at 0.5 seconds.
    auto& system = sparkles.AddComponent<ParticleSystem>(ParticleSettings{
        .burst = 20, .lifetime = {0.5f, 0.5f}, .speed = {0, 0}, .gravity = {0, 0, 0}, .size = {0.4f, 0.4f}});
    Run();
    EXPECT_EQ(system.Simulation().Particles().size(), 20u);
    EXPECT_EQ(Pixel(16, 16), glm::u8vec4(255, 255, 255, 255));
    // Takes the system past the 0.5 second lifetime. The burst does not repeat, so the sky is back
    // in the middle.
    RunSeconds(0.6);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(Pixel(16, 16), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace
}  // namespace engine
