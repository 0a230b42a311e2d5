#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/window.h"
#include "game/data/game_config.h"
#include "game/fluid/fluid_simulation.h"
#include "game/fluid/fluid_simulation_prefab.h"
#include "tests/sdk/core/support.h"

namespace tincture::test {

// A headless window for the suite, a fresh world and configuration per test, and a disc-shaped piece.
class FluidTest : public testing::Test {
public:
    static constexpr int kMaskSize = 256;  // the dye's, so that a dye texel is inside exactly when its mask texel is
    static constexpr glm::vec2 kDiscCentre{0.5f, 0.5f};
    static constexpr float kDiscRadius = 0.42f;

    static void SetUpTestSuite() {
        window = std::make_unique<engine::Window>(
            engine::WindowOptions{.size = glm::ivec2(kWindowSize, kWindowSize), .headless = true});
        RegisterFluidSimulationPrefab();
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        engine::Engine::Restart();
        engine::Time::Reset();
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        engine::World::Clear();
        engine::Resources::UnloadAll();
        FluidSimulation::PieceDisplayMaterial = nullptr;
    }

    // The configuration, fresh for each test.
    static GameConfigModel& Model() { return GameConfig::Instance().Model; }

    static bool InDisc(glm::vec2 uv, float margin = 0.0f) {
        glm::vec2 d = uv - kDiscCentre;
        return std::sqrt(d.x * d.x + d.y * d.y) <= kDiscRadius + margin;
    }

    // The disc, or of it only what `keep` keeps.
    static std::shared_ptr<engine::Texture> DiscMask(bool (*keep)(glm::vec2) = nullptr) {
        std::vector<uint8_t> texels(kMaskSize * kMaskSize);
        for (int y = 0; y < kMaskSize; ++y)
            for (int x = 0; x < kMaskSize; ++x) {
                const glm::vec2 uv = TexelCentre(x, y, kMaskSize);
                texels[y * kMaskSize + x] = InDisc(uv) && (!keep || keep(uv)) ? 255 : 0;
            }
        auto mask = engine::Texture::Create({kMaskSize, kMaskSize}, {.format = engine::TextureFormat::R8});
        mask->Upload(texels);
        return mask;
    }

    static glm::vec2 TexelCentre(int x, int y, int size) { return {(x + 0.5f) / size, (y + 0.5f) / size}; }

    // A solver from the prepared object on the disc, with its targets, as a tool finds it.
    FluidSimulation& Solver() {
        auto& fluid = *engine::Prefabs::Instantiate(kFluidSimulationPrefab).GetComponent<FluidSimulation>();
        fluid.SetBorder(DiscMask(), 0);
        fluid.CreateTextures();
        return fluid;
    }

    // One frame of a syringe held at `at`: the splat turns, its force falls and its radius grows over the
    // first second, as the dye tool does it.
    struct Syringe {
        glm::vec2 at{0.5f, 0.5f};
        glm::vec4 color{1, 0, 0, 1};
        float timer = 0;
    };
    static void InjectFrame(FluidSimulation& fluid, Syringe& syringe) {
        constexpr float kFrame = 1.0f / 60.0f, kTurn = 220.0f, kForceStart = 160.0f, kForceEnd = 20.0f,
                        kFullTime = 2.5f, kVelocityDissipation = 3.0f, kDegrees = 3.14159265f / 180.0f;
        syringe.timer += kFrame;
        float angle = kTurn * syringe.timer * kDegrees;
        float force = kForceStart + (kForceEnd - kForceStart) * std::min(syringe.timer / kFullTime, 1.0f);
        float radius = fluid.Config->SplatRadius * std::min(syringe.timer, 1.0f);
        fluid.Config->VelocityDissipation = kVelocityDissipation;
        fluid.CreateTextures();
        fluid.Splat(syringe.at.x, syringe.at.y, std::cos(angle), std::sin(angle), syringe.color, force, radius);
        fluid.Step();
    }
    // A full syringe: 2.5 s of injection.
    static void Inject(FluidSimulation& fluid, Syringe syringe, int frames = kFullSyringeFrames) {
        for (int i = 0; i < frames; ++i) InjectFrame(fluid, syringe);
    }
    static void Settle(FluidSimulation& fluid, int frames) {
        for (int i = 0; i < frames; ++i) fluid.Step();
    }

    // The dye's share of the disc (alpha at least one half) and of it close to `color` (the dye is premultiplied).
    struct Coverage {
        float dyed = 0, ofColor = 0;
        int leaked = 0;  // dyed texels clearly outside the disc
        int white = 0;   // dyed texels gone pale in every channel, as colours added up would
    };
    // The solver's own dye, also where it lies in a group's target.
    static std::vector<uint8_t> Dye(const FluidSimulation& fluid) {
        std::vector<uint8_t> pixels(size_t(fluid.DyeArea.width) * fluid.DyeArea.height * 4);
        engine::ReadPixels(*fluid.DyeSlab.Read, fluid.DyeArea, pixels);
        return pixels;
    }
    static Coverage Measure(FluidSimulation& fluid, glm::vec4 color) {
        constexpr float kLeakMargin = 2.0f / 96.0f;  // two simulation cells
        constexpr int kNear = 60;
        auto pixels = Dye(fluid);
        int size = fluid.DyeArea.width, inside = 0, dyed = 0, ofColor = 0;
        Coverage result;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint8_t* p = &pixels[(y * size + x) * 4];
                glm::vec2 uv = TexelCentre(x, y, size);
                if (!InDisc(uv)) {
                    if (!InDisc(uv, kLeakMargin) && p[3] > 0) ++result.leaked;
                    continue;
                }
                ++inside;
                if (p[3] < 128) continue;
                ++dyed;
                constexpr int kPale = 210;
                if (std::min({p[0], p[1], p[2]}) * 255 / p[3] > kPale) ++result.white;
                bool near = true;
                for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] * 255 / p[3] - int(color[c] * 255)) < kNear;
                if (near) ++ofColor;
            }
        result.dyed = float(dyed) / inside;
        result.ofColor = float(ofColor) / inside;
        return result;
    }

    kivra::testing::BuildAssetsInUse _assets;

    static constexpr int kWindowSize = 64;
    static constexpr int kFullSyringeFrames = 150;
    static inline std::unique_ptr<engine::Window> window;
};

}  // namespace tincture::test
