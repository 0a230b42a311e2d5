/*
 * Provides the fixture for tests that play the tools on a table in a headless window. A test adds
 * pieces and a tool, turns world points into finger pixels with ScreenOf, plays frames through
 * Step and its wrappers, then reads the dye back from a piece's solver. The window is shared by
 * the whole suite, while the scene, the input and the game configuration are set up anew for each
 * test. Piece, its mesh and its border mask use one mapping from table to texture, so a touched
 * point can be compared with the dye that was read.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/light.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/data/game_config.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "game/framework/input_manager.h"
#include "game/level/marketing_piece.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/tool_prefabs.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture::test {

// A table seen from the play pose, with the input hub on a finger of our own and round soft-looking pieces
// that the tools can dye, each with a solver of its own.
class ToolScene : public engine::testing::Frames {
public:
    static constexpr glm::ivec2 kScreen{180, 320};
    static constexpr int kPieceLayer = 8;
    static constexpr int kColorLayer = 9;
    static constexpr int kMaskSize = 128;

    static void SetUpTestSuite() {
        window = std::make_unique<engine::Window>(engine::WindowOptions{.size = kScreen, .headless = true});
        RegisterToolPrefabs();
        RegisterFluidSimulationPrefab();
    }
    static void TearDownTestSuite() { window.reset(); }

    // The configuration is replaced as a whole, so a value that one test changed through Config()
    // does not reach the next. The input hub is pointed at _input before the input manager
    // component is added.
    void SetUp() override {
        Frames::SetUp();
        engine::Resources::UnloadAll();
        GameConfig::Instance().Model = GameConfigModel();
        engine::Layers::SetName(kPieceLayer, "Piece");
        engine::Layers::SetName(kColorLayer, "Color");
        InputManager::UseInput(&_input);
        engine::Object::Create("InputManager").AddComponent<DefaultInputManager>();
        auto& camera = engine::Object::Create("Main Camera");
        camera.SetTag("MainCamera");
        // Pitched 66.263 degrees down from a height of 12.57, the view axis meets the table at
        // about z = -0.16, since 12.57 / tan(66.263°) is about 5.53.
        camera.GetTransform().SetPosition({0, 12.57f, -5.69f});
        camera.GetTransform().SetEulerAngles({66.263f, 0, 0});
        _camera = &camera.AddComponent<engine::Camera>();
        _camera->fieldOfView = 9.5f;
        _camera->backgroundColor = {0.86f, 0.82f, 0.97f, 1};
        auto& sun = engine::Object::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>();
    }
    void TearDown() override {
        // _input is a member of the fixture and dies with it, so the static hub must let go of its
        // address here. PieceDisplayMaterial is static too and would otherwise carry over into the
        // next test.
        InputManager::UseInput(nullptr);
        FluidSimulation::PieceDisplayMaterial = nullptr;
        Frames::TearDown();
        engine::Resources::UnloadAll();
    }

    static GameConfigModel& Config() { return GameConfig::Instance().Model; }

    // A round pillow of a piece on the table, its texture square its bounds, with a solver of its own.
    struct Piece {
        // Both pointers are borrowed from the scene, so a Piece is usable only while the objects
        // that AddPiece created are alive.
        engine::Object* object = nullptr;
        FluidSimulation* fluid = nullptr;
        std::shared_ptr<engine::Material> look;
        // Holds world x and z; z becomes the texture's v. With centre (0, 0) and radius 0.5, the
        // table point x = 0.25, z = 0 has the texture coordinate (0.75, 0.5).
        glm::vec2 centre{0};
        float radius = 0;
        // The texture coordinate of a table point.
        glm::vec2 Uv(glm::vec3 p) const { return (glm::vec2(p.x, p.z) - centre + radius) / (2 * radius); }
    };

    // Collider and drawn mesh come from the same arrays, so what a ray hits is what shows. A
    // holeRadius above 0 makes a ring instead of a pillow; it must stay below radius, because the
    // profile divides by their difference.
    Piece AddPiece(const std::string& name, glm::vec2 centre, float radius, float height = 0.12f,
                   float holeRadius = 0) {
        constexpr int kRings = 10, kSegments = 32;
        auto mesh = std::make_shared<engine::TriangleMesh>();
        // Ring 0 lies on the hole's edge and ring kRings on the rim. Without a hole, ring 0
        // shrinks to 32 points at the centre, so half of the innermost triangles have no area.
        auto ringRadius = [&](int ring) { return holeRadius + (radius - holeRadius) * float(ring) / kRings; };
        for (int ring = 0; ring <= kRings; ++ring)
            for (int s = 0; s < kSegments; ++s) {
                float a = glm::two_pi<float>() * float(s) / kSegments, r = ringRadius(ring);
                // Runs from 0 at the crest to 1 at an edge. For a hole of 0.2 in a radius of 0.6,
                // r = 0.4 gives 0 and full height, while 0.2 and 0.6 both give 1. Below, max keeps
                // a rounding error from putting a negative number under the root, and 0.004 holds
                // the edges just above the table.
                float across = holeRadius > 0 ? std::abs(2 * (r - holeRadius) / (radius - holeRadius) - 1) : r / radius;
                glm::vec3 p{centre.x + r * std::cos(a),
                            height * std::sqrt(std::max(1 - across * across, 0.0f)) + 0.004f,
                            centre.y + r * std::sin(a)};
                mesh->positions.push_back(p);
                mesh->uvs.push_back((glm::vec2(p.x, p.z) - centre + radius) / (2 * radius));
            }
        for (int ring = 0; ring < kRings; ++ring)
            for (int s = 0; s < kSegments; ++s) {
                // The modulo joins the last segment to the first, so the seam needs no doubled
                // vertices.
                uint32_t a = ring * kSegments + s, b = ring * kSegments + (s + 1) % kSegments;
                uint32_t c = a + kSegments, d = b + kSegments;
                // The order makes (b - a) x (c - a) point up: at s = 0, b lies towards +z from a
                // and c towards +x.
                mesh->indices.insert(mesh->indices.end(), {a, b, c, b, d, c});
            }
        engine::ComputeNormals(mesh->positions, mesh->indices, mesh->normals);

        Piece piece;
        piece.centre = centre;
        piece.radius = radius;
        auto& object = engine::Object::Create(name);
        object.SetLayer(kPieceLayer);
        object.AddComponent<engine::MeshCollider>(mesh);
        auto drawn = engine::Mesh::Create();
        drawn->SetPositions(mesh->positions);
        drawn->SetNormals(mesh->normals);
        drawn->SetUvs(mesh->uvs);
        drawn->SetIndices(mesh->indices);
        piece.look = PieceLook();
        object.AddComponent<engine::MeshRenderer>(drawn, piece.look);
        // The solver lives on an object of its own, separate from the one with the mesh;
        // MarketingPiece::Fluid below ties the two together.
        auto& fluid = *engine::Prefabs::Instantiate(kFluidSimulationPrefab).GetComponent<FluidSimulation>();
        fluid.GetObject().SetName(name);
        // Must be the same material that the renderer draws with, or the solver's dye would not
        // show on this piece. PieceLook makes a new one on each call, so pieces do not share their
        // dye.
        fluid.DisplayMaterial = piece.look;
        fluid.SetBorder(DiscMask(holeRadius / radius), 0);
        object.AddComponent<MarketingPiece>().Fluid = &fluid;
        piece.object = &object;
        piece.fluid = &fluid;
        return piece;
    }

    // White candy showing the dye laid over it.
    static std::shared_ptr<engine::Material> PieceLook() {
        // Dye colour is stored multiplied by its alpha, so the shader divides it out before
        // mixing; the floor of 0.001 avoids dividing by 0 where there is no dye. Diffuse light
        // wraps past the edge, reaching 0 at a dot product of -0.5 instead of 0.
        static constexpr const char* kSource = R"(#include "lighting.glsl"
#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }
#fragment
VARYING vec3 vWorldPosition; VARYING vec3 vNormal; VARYING vec2 vUv; VARYING vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    vec4 dye = texture(uMainTex, vUv);
    vec3 albedo = mix(vec3(0.97), dye.rgb / max(dye.a, 0.001), clamp(dye.a, 0.0, 1.0));
    float diffuse = max((dot(n, uLightDirection.xyz) + 0.5) / 1.5, 0.0);
    float spec = pow(max(dot(n, normalize(uLightDirection.xyz + v)), 0.0), 60.0) * 0.6;
    fragColor = vec4(albedo * (HemisphereAmbient(n) + uLightColor.rgb * uLightDirection.w * diffuse) + spec, 1.0);
}
)";
        // Pieces alive together share one shader. A weak pointer lets it go with its last owner,
        // where a strong static would keep it beyond the window that TearDownTestSuite destroys.
        static std::weak_ptr<engine::Shader> cached;
        auto shader = cached.lock();
        if (!shader) cached = shader = engine::Shader::FromSource("test_piece.glsl", kSource);
        return engine::Material::Create(shader, {.cull = engine::CullMode::None});
    }

    // Open inside the ring from holeShare to 1 of the square's half side.
    static std::shared_ptr<engine::Texture> DiscMask(float holeShare) {
        std::vector<uint8_t> texels(kMaskSize * kMaskSize);
        for (int y = 0; y < kMaskSize; ++y)
            for (int x = 0; x < kMaskSize; ++x) {
                // Maps texel centres to -1..1: texel 0 gives -0.992 and texel 127 gives 0.992. The
                // square's corners lie beyond 1 and stay closed, and a holeShare of 0 opens the
                // whole disc.
                glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(kMaskSize) * 2.0f - 1.0f;
                float r = glm::length(d);
                texels[y * kMaskSize + x] = r <= 1 && r >= holeShare ? 255 : 0;
            }
        auto mask = engine::Texture::Create({kMaskSize, kMaskSize}, {.format = engine::TextureFormat::R8});
        mask->Upload(texels);
        return mask;
    }

    // The prefab must carry a T, because the returned reference is made from that component. The
    // default path suits only the default T, so pass both for another tool.
    template <class T = SyringeActor>
    T& AddTool(std::string_view path = "Actors/SyringeActor") {
        auto& object = engine::Prefabs::Instantiate(path);
        auto* tool = object.GetComponent<T>();
        EXPECT_NE(tool, nullptr);
        return *tool;
    }

    // Where a world point shows, in the input hub's pixels (from the bottom left).
    glm::vec2 ScreenOf(glm::vec3 world) const {
        // Viewport y counts from the top and is flipped here: 0.25 becomes 0.75 * 320 = 240
        // pixels.
        glm::vec3 v = _camera->WorldToViewportPoint(world);
        return {v.x * kScreen.x, (1 - v.y) * kScreen.y};
    }

    // One frame with these finger events.
    void Step(std::vector<engine::InputEvent> events = {}) {
        // BeginFrame has to come before the events, so that they belong to the frame that Run then
        // plays.
        _input.BeginFrame();
        for (const auto& event : events) _input.Apply(event);
        Run(1);
    }
    void Press(glm::vec2 pixels) { Step({{engine::InputEvent::Type::PointerDown, kFinger, pixels}}); }
    void MoveTo(glm::vec2 pixels) { Step({{engine::InputEvent::Type::PointerMove, kFinger, pixels}}); }
    void Release(glm::vec2 pixels) { Step({{engine::InputEvent::Type::PointerUp, kFinger, pixels}}); }
    // The finger goes to `to` in even steps over the frames.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        // Starts at 1, so the first frame already moves and the last lands on `to`: four frames
        // from 0 to 100 visit 25, 50, 75 and 100. Press and Release are left to the caller.
        for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (float(i) / frames));
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }

    // The mean dye (alpha) of the piece's solver in a disc of texture space.
    static float DyeAround(FluidSimulation& fluid, glm::vec2 uv, float radius) {
        // Before the solver has made its textures there is nothing to read, which counts as no
        // dye. DyeMiddle and DyeColor have no such check and need the textures to exist.
        if (!fluid.IsCreatedTextures) return 0;
        auto pixels = engine::ReadPixels(*fluid.DyeSlab.Read);
        int size = fluid.DyeSlab.Read->Size().x, count = 0;
        float sum = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                glm::vec2 p = (glm::vec2(x, y) + 0.5f) / float(size);
                if (glm::length(p - uv) > radius) continue;
                sum += pixels[(y * size + x) * 4 + 3] / 255.0f;
                ++count;
            }
        // A disc too small to contain a texel centre also gives 0.
        return count ? sum / count : 0;
    }

    // The middle of the dye in texture space, weighted by its amount.
    static glm::vec2 DyeMiddle(FluidSimulation& fluid) {
        auto pixels = engine::ReadPixels(*fluid.DyeSlab.Read);
        int size = fluid.DyeSlab.Read->Size().x;
        glm::vec2 sum(0);
        float weight = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float a = pixels[(y * size + x) * 4 + 3] / 255.0f;
                sum += a * (glm::vec2(x, y) + 0.5f) / float(size);
                weight += a;
            }
        // Without dye the result lies outside the texture square, so it cannot pass for a real
        // position.
        return weight > 0 ? sum / weight : glm::vec2(-1);
    }

    // The mean dye colour (not premultiplied) where the piece holds dye.
    static glm::vec3 DyeColor(FluidSimulation& fluid) {
        auto pixels = engine::ReadPixels(*fluid.DyeSlab.Read);
        glm::vec3 sum(0);
        float weight = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) {
            float a = pixels[i + 3] / 255.0f;
            // Leaves out faint texels, such as the dye's soft edge. The stored colours are already
            // multiplied by alpha, so dividing their sum by the summed alpha restores the plain
            // colour: red 0.6 at alpha 0.6 gives 1. With no texel left the result is black.
            if (a < 0.5f) continue;
            sum += glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
            weight += a;
        }
        return weight > 0 ? sum / weight : glm::vec3(0);
    }

    // Press, MoveTo and Release all use this id, which makes them one continuous touch.
    static constexpr engine::PointerId kFinger{1, 0};
    static inline std::unique_ptr<engine::Window> window;

    engine::Input _input;
    engine::Camera* _camera = nullptr;
    kivra::testing::BuildAssetsInUse _assets;
};

}  // namespace tincture::test
