#include "engine/gfx/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "gfx_test.h"

namespace engine {
namespace {

using RendererTest = test::GfxTest;

// A square on y = height, facing up, from -half to half.
std::shared_ptr<Mesh> Square(float half, float height) {
    auto mesh = Mesh::Create();
    mesh->SetPositions(std::vector<glm::vec3>{
        {-half, height, -half}, {-half, height, half}, {half, height, half}, {half, height, -half}});
    mesh->SetIndices(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    return mesh;
}

TEST(CameraMaths, TheWorldIsLeftHanded) {
    CameraView camera;
    camera.view = LookAt({0, 3, -2}, {0, 0, 0});
    struct Case {
        glm::vec3 world;
        bool right, above;
    };
    for (auto c : {Case{{0.5f, 0, 0}, true, false}, Case{{-0.5f, 0, 0}, false, false}, Case{{0, 0, 0.5f}, false, true},
                   Case{{0.3f, 0, 0.5f}, true, true}}) {
        glm::vec3 p = WorldToViewport(camera, 9.0f / 16.0f, c.world);
        EXPECT_EQ(p.x > 0.5f, c.right) << c.world.x << "," << c.world.z;
        EXPECT_EQ(p.y < 0.5f, c.above) << c.world.x << "," << c.world.z;
        EXPECT_GT(p.z, 0.0f);  // in front of the camera
        // And back: the ray through that point passes through the world point.
        Ray ray = ViewportRay(camera, 9.0f / 16.0f, glm::vec2(p));
        glm::vec3 toPoint = c.world - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(toPoint))), 0.0f, 1e-4f);
    }
    EXPECT_NEAR(glm::distance(CameraPosition(camera), glm::vec3(0, 3, -2)), 0.0f, 1e-5f);

    // A camera placed by pose looks along its own +z.
    camera.view = ViewFromPose({0, 0, -5}, glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(WorldToViewport(camera, 1.0f, {0, 0, 0}).x, 0.5f, 1e-5f);
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 2.0f;
    EXPECT_NEAR(WorldToViewport(camera, 1.0f, {1, 1, 0}).x, 0.75f, 1e-5f);
    EXPECT_NEAR(WorldToViewport(camera, 1.0f, {1, 1, 0}).y, 0.25f, 1e-5f);
}

TEST_F(RendererTest, AnObjectOverTheTableCastsASoftShadow) {
    auto table = Square(2.0f, 0.0f);
    auto piece = Square(0.2f, 0.1f);
    auto white = MatteMaterial({1, 1, 1, 1});
    auto candy = CandyMaterial({1, 0.2f, 0.3f, 1});
    auto target = RenderTarget::Create({64, 64}, {.depth = true});
    CameraView camera{.projection = Projection::Orthographic, .orthographicSize = 0.5f, .target = target.get()};
    camera.view = LookAt({0, 5, 0}, {0, 0, 0}, {0, 0, 1});
    DirectionalLight light{.direction = {0, -1, 0}, .shadowStrength = 1.0f, .shadowSoftness = 0.05f};
    std::vector<DrawItem> items{{table.get(), white.get()}, {piece.get(), candy.get(), glm::mat4(1.0f), 1}};

    // Looking down with the piece hidden by the mask: only its shadow shows.
    camera.layerMask = 1u << 0;
    Renderer renderer;
    renderer.Render(camera, items, light);
    EXPECT_EQ(renderer.DrawnItems(), 1);
    Image picture = ReadImage(target.get());
    int lit = picture.At(2, 32).r, under = picture.At(32, 32).r, edge = picture.At(32 + 13, 32).r;
    EXPECT_GT(lit, 220);
    EXPECT_LT(under, lit / 2);
    EXPECT_GT(edge, under);  // the edge of the shadow is soft
    EXPECT_LT(edge, lit);

    // The kept shadow follows its caster: moved away, or reshaped into nothing.
    items[1].world = glm::translate(glm::mat4(1.0f), glm::vec3(0.25f, 0, 0));
    renderer.Render(camera, items, light);
    EXPECT_GT(ReadImage(target.get()).At(20, 32).r, 200);
    items[1].world = glm::scale(glm::mat4(1.0f), {1, 1, 5});  // a bar along z: its box is wide at the far end
    renderer.Render(camera, items, light);
    EXPECT_EQ(ReadImage(target.get()).At(32, 32).r, under);
    std::vector<glm::vec3> flat(4, glm::vec3(0, 0.1f, 0));
    piece->SetPositions(flat);
    renderer.Render(camera, items, light);
    EXPECT_GT(ReadImage(target.get()).At(32, 32).r, 200);
    piece = Square(0.2f, 0.1f);
    items[1].mesh = piece.get();

    light.shadows = false;
    renderer.Render(camera, items, light);
    EXPECT_NEAR(ReadImage(target.get()).At(32, 32).r, lit, 2);

    camera.layerMask = ~0u;
    light.direction = {0.5f, -1.0f, 0.0f};  // the highlight off to the side
    renderer.Render(camera, items, light);
    glm::u8vec4 top = ReadImage(target.get()).At(32, 32);
    EXPECT_GT(top.r, top.g);  // the candy piece is seen now
}

TEST_F(RendererTest, TheTablesShadowFadesOutPastItsCasterWithoutASeam) {
    // The part of the table that no shadow reaches is drawn without looking the shadow up: the penumbra must stay
    // on the side that does.
    constexpr int kSide = 128, kRow = kSide / 2;
    auto table = Square(2.0f, 0.0f);
    auto piece = Square(0.2f, 0.1f);
    auto white = MatteMaterial({1, 1, 1, 1});
    auto candy = CandyMaterial({1, 0.2f, 0.3f, 1});
    auto target = RenderTarget::Create({kSide, kSide}, {.depth = true});
    CameraView camera{.projection = Projection::Orthographic, .orthographicSize = 0.5f, .target = target.get()};
    camera.view = LookAt({0, 5, 0}, {0, 0, 0}, {0, 0, 1});
    camera.layerMask = 1u << 0;
    DirectionalLight light{.direction = {0, -1, 0}, .shadowStrength = 1.0f, .shadowSoftness = 0.05f};
    std::vector<DrawItem> items{{table.get(), white.get(), glm::mat4(1.0f), 0, false},
                                {piece.get(), candy.get(), glm::mat4(1.0f), 1}};
    Renderer renderer;
    renderer.Render(camera, items, light);
    Image picture = ReadImage(target.get());

    int lit = picture.At(2, kRow).r, previous = picture.At(kSide / 2, kRow).r;
    EXPECT_LT(previous, lit / 2);
    bool penumbra = false;
    for (int x = kSide / 2; x < kSide; ++x) {
        int value = picture.At(x, kRow).r;
        EXPECT_GE(value, previous - 2) << x;
        EXPECT_LE(value, previous + lit / 4) << "a step in the shadow's edge at " << x;
        penumbra = penumbra || (value > previous + 2 && value < lit - 8);
        previous = value;
    }
    EXPECT_TRUE(penumbra);
    EXPECT_EQ(previous, lit);
}

TEST_F(RendererTest, AMovedCasterLeavesNoShadowBehind) {
    // The table's shadow is drawn only where a shadow can fall. Seen aslant, the box on the screen where the table
    // looks it up takes in some of the table beside that, which must show the light and not an old shadow.
    constexpr int kSide = 128;
    auto table = Square(2.0f, 0.0f);
    auto piece = Square(0.06f, 0.1f);
    auto white = MatteMaterial({0.6f, 0.6f, 0.6f, 1});
    auto candy = CandyMaterial({1, 0.2f, 0.3f, 1});
    auto target = RenderTarget::Create({kSide, kSide}, {.depth = true});
    CameraView camera{.target = target.get()};
    camera.view = LookAt({0, 0.8f, -1.0f}, {0, 0, 0.3f});
    camera.layerMask = 1u << 0;
    DirectionalLight light{.direction = {0, -1, 0}, .shadowStrength = 1.0f};
    const glm::vec3 beside{0.36f, 0, 0.35f}, far{-0.7f, 0, 0.35f};
    auto red = [&](glm::vec3 world) {
        glm::vec3 at = WorldToViewport(camera, 1.0f, world);
        return int(ReadImage(target.get()).At(int(at.x * kSide), int(at.y * kSide)).r);
    };
    Renderer renderer;
    std::vector<DrawItem> items{{table.get(), white.get(), glm::mat4(1.0f), 0, false},
                                {piece.get(), candy.get(), glm::translate(glm::mat4(1.0f), {0.43f, 0, 0.35f}), 1}};
    renderer.Render(camera, items, light);
    ASSERT_LT(red(beside), red(far) - 8);                     // in the shadow at first
    items[1].world = glm::scale(glm::mat4(1.0f), {1, 1, 5});  // a bar along z: its box is wide at the far end
    renderer.Render(camera, items, light);
    EXPECT_EQ(red(beside), red(far));
}

TEST_F(RendererTest, AMatteSurfaceTakesItsTexturesColour) {
    auto table = Square(2.0f, 0.0f);
    Image green(1, 1, {40, 200, 80, 255});
    auto plain = MatteMaterial({1, 1, 1, 1});
    auto textured = MatteMaterial({1, 1, 1, 1}, Texture::FromImage(green));
    auto target = RenderTarget::Create({8, 8}, {.depth = true});
    CameraView camera{.projection = Projection::Orthographic, .orthographicSize = 0.5f, .target = target.get()};
    camera.view = LookAt({0, 5, 0}, {0, 0, 0}, {0, 0, 1});
    // Dim enough that white is not clipped.
    DirectionalLight light{.direction = {0, -1, 0}, .intensity = 0.3f};
    Renderer renderer;
    std::vector<DrawItem> items{{table.get(), plain.get()}};
    renderer.Render(camera, items, light);
    glm::vec4 white = glm::vec4(ReadImage(target.get()).At(4, 4));
    items[0].material = textured.get();
    renderer.Render(camera, items, light);
    glm::vec4 tinted = glm::vec4(ReadImage(target.get()).At(4, 4));
    EXPECT_GT(white.r, 150);
    EXPECT_NEAR(tinted.r, white.r * 40 / 255, 2);
    EXPECT_NEAR(tinted.g, white.g * 200 / 255, 2);
    EXPECT_NEAR(tinted.b, white.b * 80 / 255, 2);
}

TEST_F(RendererTest, TransparentItemsDrawAfterOpaqueOnesWhateverTheOrder) {
    auto near = Square(0.3f, 0.5f);
    auto far = Square(0.3f, 0.0f);
    auto glass = UnlitMaterial({0, 0, 1, 0.5f});
    auto red = UnlitMaterial({1, 0, 0, 1}, nullptr, BlendMode::Opaque);
    auto target = RenderTarget::Create({16, 16}, {.depth = true, .samples = 4});
    CameraView camera{.projection = Projection::Orthographic, .target = target.get()};
    camera.view = LookAt({0, 5, 0}, {0, 0, 0}, {0, 0, 1});
    Renderer renderer;
    std::vector<DrawItem> items{{near.get(), glass.get()}, {far.get(), red.get()}};
    renderer.Render(camera, items, {.shadows = false});
    glm::u8vec4 mixed = ReadImage(target.get()).At(8, 8);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);

    // Out of the view's bounds: not drawn at all.
    items.push_back({far.get(), red.get(), glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0))});
    renderer.Render(camera, items, {.shadows = false});
    EXPECT_EQ(renderer.DrawnItems(), 2);
}

TEST_F(RendererTest, ACameraClearsAndDrawsOnlyItsViewport) {
    auto target = RenderTarget::Create({20, 10}, {.depth = true});
    Clear(target.get(), {0, 0, 0, 1});
    Renderer renderer;
    CameraView camera{.target = target.get(), .clearColor = {0, 1, 0, 1}, .viewport = {0.5f, 0.0f, 0.5f, 0.5f}};
    renderer.Render(camera, {}, {});
    Image picture = ReadImage(target.get());
    EXPECT_EQ(picture.At(15, 2), glm::u8vec4(0, 255, 0, 255));  // top right quarter
    EXPECT_EQ(picture.At(15, 7), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(picture.At(5, 2), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(RendererTest, AKeptPictureDrawsAgainOnlyWhatChangedAndShowsWhatAWholeDrawWould) {
    // Two pieces casting onto the table, a pane of glass over one of them.
    auto table = Square(2.0f, 0.0f);
    auto piece = Square(0.15f, 0.1f);
    auto pane = Square(0.25f, 0.3f);
    auto matte = MatteMaterial({0.6f, 0.6f, 0.6f, 1});
    auto left = CandyMaterial({1, 0.2f, 0.3f, 1});
    auto right = CandyMaterial({0.2f, 0.4f, 1, 1});
    auto glass = UnlitMaterial({0.9f, 0.9f, 1, 0.4f});
    for (bool toScreen : {false, true}) {
        SCOPED_TRACE(toScreen ? "on the screen" : "in a target");
        DirectionalLight light{.direction = {0.3f, -1, 0.2f}, .shadowStrength = 1.0f, .shadowSoftness = 0.15f};
        auto target = toScreen ? nullptr : RenderTarget::Create({kSize, kSize}, {.depth = true});
        auto whole = RenderTarget::Create({kSize, kSize}, {.depth = true});
        CameraView camera{.target = target.get(), .clearColor = {0.1f, 0.1f, 0.1f, 1}};
        camera.view = LookAt({0, 1.5f, -1.5f}, {0, 0, 0});
        std::vector<DrawItem> items{
            {table.get(), matte.get(), glm::mat4(1.0f), 0, false},
            {piece.get(), left.get(), glm::translate(glm::mat4(1.0f), {-0.4f, 0, 0})},
            {piece.get(), right.get(), glm::translate(glm::mat4(1.0f), {0.4f, 0, 0})},
            {pane.get(), glass.get(), glm::translate(glm::mat4(1.0f), {-0.4f, 0, 0}), 0, false}};
        Renderer kept;
        // Draws the frame with the kept renderer and with a fresh one, and gives the kept one's draw calls.
        auto drawBoth = [&](const char* step) {
            SCOPED_TRACE(step);
            ResetFrameStats();
            kept.Render(camera, items, light);
            int64_t calls = Stats().drawCalls;
            Image picture = ReadImage(target.get());
            CameraView fresh = camera;
            fresh.target = whole.get();
            Renderer{}.Render(fresh, items, light);
            Image expected = ReadImage(whole.get());
            EXPECT_EQ(picture.pixels, expected.pixels);
            return calls;
        };
        const int64_t first = drawBoth("the first frame");
        right->SetVector("uColor", glm::vec4(0.2f, 1, 0.4f, 1));
        const int64_t green = drawBoth("a piece turns green");
        EXPECT_LT(green, first);
        items[3].world = glm::translate(glm::mat4(1.0f), {-0.3f, 0, 0.1f});
        EXPECT_LT(drawBoth("the glass, which casts no shadow, moves"), first);
        // Nothing changes: the screen's picture is copied, a target's is left as it is.
        EXPECT_EQ(drawBoth("the same again"), 0);
        // Something else draws into the target: all of it again.
        if (target) Clear(target.get(), {0, 0, 0, 1});
        const int64_t cleared = drawBoth("the target cleared");
        if (target)
            EXPECT_GT(cleared, green);
        else
            EXPECT_EQ(cleared, 0);
        // A caster's shadow moves with it, over the table and the glass.
        items[1].world = glm::translate(glm::mat4(1.0f), {-0.5f, 0, 0.1f});
        EXPECT_LT(drawBoth("a piece moves, and its shadow with it"), first);
        light.direction = {-0.3f, -1, 0.2f};
        EXPECT_EQ(drawBoth("the light turns"), first);
    }
}

}  // namespace
}  // namespace engine
