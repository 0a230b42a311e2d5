#include "game/fluid/fluid_simulation.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "fluid_test.h"

namespace tincture {
namespace {

using test::FluidTest;

constexpr glm::vec4 kRed{0.9f, 0.15f, 0.2f, 1.0f};
constexpr glm::vec4 kBlue{0.15f, 0.35f, 0.95f, 1.0f};
constexpr glm::vec2 kNearTheMiddle{0.45f, 0.55f};
constexpr glm::vec2 kOutsideTheDisc{0.04f, 0.04f};
// The radius the game plays with.
constexpr float kDyeRadius = 0.4f;
// The level's fill transition: 101 frames of three passes.
constexpr int kFillTransitionPasses = 303;

glm::u8vec4 DyeAt(FluidSimulation& fluid, glm::vec2 uv) {
    int size = fluid.DyeSlab.Read->Size().x;
    std::vector<uint8_t> texel(4);
    engine::ReadPixels(*fluid.DyeSlab.Read, {int(uv.x * size), int(uv.y * size), 1, 1}, texel);
    return {texel[0], texel[1], texel[2], texel[3]};
}

TEST_F(FluidTest, OneSyringeCoversTheDiscAndNothingLeavesIt) {
    Model().DyeRadius = kDyeRadius;
    FluidSimulation& fluid = Solver();
    Inject(fluid, {.at = kNearTheMiddle, .color = kRed});
    Settle(fluid, kFullSyringeFrames);

    auto coverage = Measure(fluid, kRed);
    EXPECT_GT(coverage.dyed, 0.93f);
    EXPECT_GT(coverage.ofColor, 0.93f);
    EXPECT_EQ(coverage.leaked, 0);
}

TEST_F(FluidTest, ASecondColourSwirlsIntoTheFirstAndCoversIt) {
    Model().DyeRadius = kDyeRadius;
    FluidSimulation& fluid = Solver();
    Inject(fluid, {.at = kNearTheMiddle, .color = kRed});
    Settle(fluid, 60);
    Inject(fluid, {.at = {0.6f, 0.4f}, .color = kBlue});
    Settle(fluid, 60);

    auto blue = Measure(fluid, kBlue);
    EXPECT_GT(blue.dyed, 0.97f);
    EXPECT_GT(blue.ofColor, 0.8f);
    EXPECT_LT(Measure(fluid, kRed).ofColor, 0.1f);
    EXPECT_EQ(blue.white, 0);
    EXPECT_EQ(blue.leaked, 0);
}

TEST_F(FluidTest, ADoneSolverIgnoresStepsAndSplatsButStillFills) {
    FluidSimulation& fluid = Solver();
    Inject(fluid, {.at = kNearTheMiddle, .color = kBlue}, 30);
    EXPECT_EQ(fluid.EndSimulation(), fluid.DyeSlab.Read);
    EXPECT_TRUE(fluid.IsDone);
    auto dye = engine::ReadPixels(*fluid.DyeSlab.Read);
    auto velocity = engine::ReadPixelsFloat(*fluid.VelocitySlab.Read);

    fluid.Splat(0.5f, 0.5f, 1, 0, kRed, 100, kDyeRadius);
    fluid.Step();
    EXPECT_EQ(engine::ReadPixels(*fluid.DyeSlab.Read), dye);
    EXPECT_EQ(engine::ReadPixelsFloat(*fluid.VelocitySlab.Read), velocity);
    EXPECT_EQ(fluid.lastColor, kBlue);

    fluid.Fill();
    EXPECT_NE(engine::ReadPixels(*fluid.DyeSlab.Read), dye);
    for (int i = 1; i < kFillTransitionPasses; ++i) fluid.Fill();
    // The whole piece has the last colour, and the table around it nothing.
    auto filled = Measure(fluid, kBlue);
    EXPECT_EQ(filled.dyed, 1.0f);
    EXPECT_EQ(filled.ofColor, 1.0f);
    EXPECT_EQ(DyeAt(fluid, kDiscCentre), glm::u8vec4(glm::vec4(kBlue) * 255.0f + 0.5f));
    EXPECT_EQ(DyeAt(fluid, kOutsideTheDisc), glm::u8vec4(0));
}

TEST_F(FluidTest, OneFillOfSeveralPassesMovesTheDyeAsFarAsThePassesWould) {
    constexpr int kCalls = 40;
    for (int passes : {2, 3}) {
        SCOPED_TRACE(passes);
        FluidSimulation& single = Solver();
        FluidSimulation& joined = Solver();
        for (FluidSimulation* fluid : {&single, &joined}) Inject(*fluid, {.at = kNearTheMiddle, .color = kBlue}, 20);
        ASSERT_EQ(engine::ReadPixels(*single.DyeSlab.Read), engine::ReadPixels(*joined.DyeSlab.Read));
        const float injected = Measure(joined, kBlue).dyed;

        for (int call = 0; call < kCalls; ++call) {
            for (int pass = 0; pass < passes; ++pass) single.Fill();
            joined.FillPasses(passes);
        }
        // Away from the front the two agree to a step or two; at it the joined fill lags by a texel a call.
        auto a = engine::ReadPixels(*single.DyeSlab.Read), b = engine::ReadPixels(*joined.DyeSlab.Read);
        int close = 0, texels = 0;
        for (size_t i = 3; i < a.size(); i += 4) {
            if (a[i] == 0 && b[i] == 0) continue;
            ++texels;
            close += std::abs(int(a[i]) - int(b[i])) <= 3;
        }
        EXPECT_GT(close, texels * 9 / 10);
        EXPECT_GT(Measure(joined, kBlue).dyed, injected + 0.1f);

        // It ends where the single passes end: the whole piece in the last colour, nothing beyond it.
        for (int call = 0; call < kFillTransitionPasses / passes; ++call) joined.FillPasses(passes);
        auto filled = Measure(joined, kBlue);
        EXPECT_EQ(filled.dyed, 1.0f);
        EXPECT_EQ(filled.ofColor, 1.0f);
        EXPECT_EQ(filled.leaked, 0);
        engine::World::Clear();
    }
}

// A solver stepped in a group beside its twin stepped alone, and where and in what colour both are dyed.
struct Pair {
    FluidSimulation* together;
    FluidSimulation* alone;
    glm::vec2 at;
    glm::vec4 color;
};

// The bytes of the twins' dyes that lie more than a step apart.
int BytesApart(const Pair& pair) {
    auto together = FluidTest::Dye(*pair.together), alone = FluidTest::Dye(*pair.alone);
    int apart = 0;
    for (size_t i = 0; i < alone.size(); ++i) apart += std::abs(int(together[i]) - int(alone[i])) > 1;
    return apart;
}

TEST_F(FluidTest, SolversSteppedTogetherDyeAsEachWouldAlone) {
    Model().DyeRadius = kDyeRadius;
    std::vector<Pair> pairs;
    for (auto [at, color] : {std::pair{kNearTheMiddle, kRed},
                             {glm::vec2(0.6f, 0.4f), kBlue},
                             {glm::vec2(0.3f, 0.35f), glm::vec4(0.2f, 0.8f, 0.3f, 1)},
                             {glm::vec2(0.55f, 0.7f), glm::vec4(1, 0.85f, 0.2f, 1)},
                             {glm::vec2(0.5f, 0.3f), glm::vec4(0.6f, 0.3f, 0.9f, 1)}})
        pairs.push_back({&Solver(), &Solver(), at, color});
    // One of them on a piece of its own shape, so that each field of the group must keep to its own mask.
    const auto leftHalf = DiscMask([](glm::vec2 uv) { return uv.x < 0.5f; });
    for (FluidSimulation* fluid : {pairs[2].together, pairs[2].alone}) fluid->SetBorder(leftHalf, 0);
    auto onTheDisc = [&](size_t i) { return i != 2; };
    // A frame as the epic fill's syringes make it: a step and splat for each, fill passes if asked, and the
    // solvers' LateUpdate after the tools.
    auto frame = [&](int number, int fillPasses = 0, bool onlyTheFirst = false) {
        engine::Time::BeginFrame();
        const float angle = 0.07f * float(number), force = 160.0f - float(number);
        for (const Pair& pair : pairs) {
            for (FluidSimulation* fluid : {pair.together, pair.alone}) {
                fluid->StepAndSplat(pair.at.x, pair.at.y, std::cos(angle), std::sin(angle), pair.color, force,
                                    pair.alone->Config->SplatRadius);
                fluid->FillPasses(fillPasses);
            }
            if (onlyTheFirst) break;
        }
        for (const Pair& pair : pairs) pair.together->LateUpdate(), pair.alone->LateUpdate();
    };
    // The first is flowing already when the group forms.
    for (int number = 0; number < 10; ++number) frame(number, 0, true);

    std::vector<FluidSimulation*> solvers;
    for (const Pair& pair : pairs) {
        pair.together->DisplayMaterial = engine::Material::Create(pair.together->ClearMaterial->GetShader());
        solvers.push_back(pair.together);
    }
    FluidSimulation::StepTogether(solvers);
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i].together->InGroup(), i < 4) << i;
    for (int number = 10; number < 70; ++number) frame(number);

    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs[i];
        SCOPED_TRACE(testing::Message() << "the solver dyeing at " << pair.at.x << ", " << pair.at.y);
        EXPECT_EQ(BytesApart(pair), 0);
        if (onTheDisc(i)) {
            EXPECT_GT(Measure(*pair.together, pair.color).dyed, 0.3f);
        }
        // The piece shows its part of the group's dye.
        const auto& shown = *pair.together->DisplayMaterial;
        EXPECT_EQ(shown.GetTexture(FluidSimulation::kMainTexture), pair.together->DyeSlab.Read->Color());
        EXPECT_EQ(shown.GetVector(FluidSimulation::kDyeArea),
                  i < 4 ? glm::vec4(0.25f * float(i), 0.0f, 0.25f, 1.0f) : glm::vec4(0.0f));
    }

    // With the fill: the group's, in the pass of the step, finds the dye nearby a step early and keeps close to the
    // passes one after another; then, with fill passes alone, each piece ends in its colour and nothing crosses into
    // its neighbours' dye.
    for (int number = 70; number < 100; ++number) frame(number, 2);
    for (const Pair& pair : pairs) {
        auto together = Dye(*pair.together), alone = Dye(*pair.alone);
        int close = 0, texels = 0;
        for (size_t t = 3; t < alone.size(); t += 4) {
            if (together[t] == 0 && alone[t] == 0) continue;
            ++texels;
            close += std::abs(int(together[t]) - int(alone[t])) <= 3;
        }
        EXPECT_GT(close, texels * 9 / 10) << pair.at.x << ", " << pair.at.y;
    }
    for (int call = 0; call < kFillTransitionPasses / 2; ++call) {
        for (const Pair& pair : pairs) pair.together->FillPasses(2);
        pairs[0].together->LateUpdate();
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (!onTheDisc(i)) continue;
        const Pair& pair = pairs[i];
        auto filled = Measure(*pair.together, pair.color);
        EXPECT_EQ(filled.dyed, 1.0f) << pair.at.x << ", " << pair.at.y;
        EXPECT_EQ(filled.ofColor, 1.0f) << pair.at.x << ", " << pair.at.y;
        EXPECT_EQ(filled.leaked, 0) << pair.at.x << ", " << pair.at.y;
    }
}

TEST_F(FluidTest, SolversSteppedTogetherKeepTheirDyesApartAndGoOnWithoutOneThatGoes) {
    // Open everywhere, so that each dye reaches the edges that it shares with its neighbours in the group's target.
    Model().NoBorderMode = 1;
    Model().DyeRadius = kDyeRadius;
    std::vector<Pair> pairs;
    for (auto [at, color] : {std::pair{glm::vec2(0.97f, 0.5f), kRed},
                             {glm::vec2(0.03f, 0.5f), kBlue},
                             {glm::vec2(0.5f, 0.97f), glm::vec4(0.2f, 0.8f, 0.3f, 1)}})
        pairs.push_back({&Solver(), &Solver(), at, color});
    std::vector<FluidSimulation*> solvers;
    for (const Pair& pair : pairs) solvers.push_back(pair.together);
    FluidSimulation::StepTogether(solvers);

    auto frames = [&](int first, int last) {
        for (int number = first; number < last; ++number) {
            engine::Time::BeginFrame();
            const float angle = 0.3f * float(number);
            for (const Pair& pair : pairs)
                for (FluidSimulation* fluid : {pair.together, pair.alone})
                    fluid->StepAndSplat(pair.at.x, pair.at.y, std::cos(angle), std::sin(angle), pair.color, 140.0f,
                                        fluid->Config->SplatRadius);
            for (const Pair& pair : pairs) pair.together->LateUpdate();
        }
        for (const Pair& pair : pairs)
            EXPECT_EQ(BytesApart(pair), 0) << "of the solver dyeing at " << pair.at.x << ", " << pair.at.y;
    };
    frames(0, 40);
    // The first goes; the others step on as before.
    for (FluidSimulation* fluid : {pairs[0].together, pairs[0].alone})
        engine::Object::DestroyImmediate(fluid->GetObject());
    pairs.erase(pairs.begin());
    EXPECT_TRUE(pairs[0].together->InGroup());
    frames(40, 60);
}

TEST_F(FluidTest, TargetsAreMadeOnceAndShownOnThePiece) {
    auto& fluid = *engine::Prefabs::Instantiate(kFluidSimulationPrefab).GetComponent<FluidSimulation>();
    auto& other = *engine::Prefabs::Instantiate(kFluidSimulationPrefab).GetComponent<FluidSimulation>();
    EXPECT_EQ(fluid.Config, fluid.LowConfig);
    EXPECT_EQ(fluid.Config, other.Config);

    // A piece of its own takes its border at once and its targets only when a tool first steps it.
    fluid.SetBorder(DiscMask(), 3);
    EXPECT_EQ(fluid.Index, 3);
    EXPECT_FALSE(fluid.IsCreatedTextures);
    EXPECT_FALSE(fluid.DyeSlab.Read);

    auto pieceMaterial = engine::Material::Create(fluid.ClearMaterial->GetShader());
    int asked = -1;
    FluidSimulation::PieceDisplayMaterial = [&](int index) {
        asked = index;
        return pieceMaterial;
    };
    Model().DyeRadius = 0.35f;
    fluid.CreateTextures();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(fluid.DisplayMaterial, pieceMaterial);
    EXPECT_EQ(pieceMaterial->GetTexture(FluidSimulation::kMainTexture), fluid.DyeSlab.Read->Color());
    EXPECT_FLOAT_EQ(other.Config->SplatRadius, 0.35f);

    struct Case {
        const engine::RenderTarget* target;
        int size;
        engine::TextureFormat format;
    };
    // The 96² fields lie centred on the corner of the renderer's 64-pixel tiles.
    EXPECT_EQ(fluid.FieldArea, (engine::PixelRect{16, 16, 96, 96}));
    for (auto c : {Case{fluid.DyeSlab.Read.get(), 256, engine::TextureFormat::RGBA8},
                   Case{fluid.VelocitySlab.Write.get(), 112, engine::TextureFormat::RG16F},
                   Case{fluid.PressureSlab.Read.get(), 112, engine::TextureFormat::R16F},
                   Case{fluid.DivergenceSlab.Read.get(), 112, engine::TextureFormat::R16F},
                   Case{fluid.CurlSlab.Read.get(), 112, engine::TextureFormat::R16F}}) {
        EXPECT_EQ(c.target->Size(), glm::ivec2(c.size));
        EXPECT_EQ(c.target->Options().format, c.format);
    }

    // Every later call finds them made.
    auto dye = fluid.DyeSlab.Read;
    fluid.CreateTextures();
    EXPECT_EQ(fluid.DyeSlab.Read, dye);
    fluid.Splat(0.5f, 0.5f, 0, 1, kRed, 100, kDyeRadius);
    fluid.Step();
    EXPECT_EQ(pieceMaterial->GetTexture(FluidSimulation::kMainTexture), fluid.DyeSlab.Read->Color());

    // The shared solver gets a fresh, clear set for each piece, and the finished piece keeps its dye.
    auto finished = fluid.EndSimulation()->Color();
    auto finishedDye = engine::ReadPixels(*finished);
    fluid.Init(DiscMask());
    EXPECT_FALSE(fluid.IsDone);
    EXPECT_NE(fluid.DyeSlab.Read->Color(), finished);
    EXPECT_EQ(engine::ReadPixels(*finished), finishedDye);
    EXPECT_EQ(Measure(fluid, kRed).dyed, 0.0f);
    EXPECT_EQ(pieceMaterial->GetTexture(FluidSimulation::kMainTexture), fluid.DyeSlab.Read->Color());
}

TEST_F(FluidTest, WithoutBordersTheDyeGoesBeyondThePiece) {
    Model().NoBorderMode = 1;
    Model().DyeRadius = kDyeRadius;
    FluidSimulation& fluid = Solver();
    EXPECT_EQ(fluid.BoundryTex, fluid.EmptyTex);
    fluid.Init(DiscMask());
    EXPECT_EQ(fluid.BoundryTex, fluid.EmptyTex);

    Inject(fluid, {.at = kNearTheMiddle, .color = kRed});
    EXPECT_GT(Measure(fluid, kRed).leaked, 0);
    for (int i = 0; i < kFillTransitionPasses; ++i) fluid.Fill();
    EXPECT_EQ(DyeAt(fluid, kOutsideTheDisc).a, 255);
}

TEST_F(FluidTest, APressurePassOfTwoIterationsGivesWhatTwoPassesOfOneWould) {
    constexpr int kWallMarks = 8192;
    FluidSimulation& fluid = Solver();
    Inject(fluid, {.at = kNearTheMiddle, .color = kRed}, 30);
    auto& material = *fluid.PressureMaterial;
    auto pass = [&](const engine::RenderTarget& from, float scale, int iterations) {
        auto to = engine::RenderTarget::Create(from.Size(), from.Options());
        material.SetTexture("_uPressure", from.Color());
        material.SetTexture("_uDivergence", fluid.DivergenceSlab.Read->Color());
        material.SetFloat("_scale", scale);
        material.SetInt("_iterations", iterations);
        engine::Blit(nullptr, to.get(), material);
        return to;
    };
    // The first pass also keeps its share of the pressure, as a clear pass before it would.
    const auto& start = *fluid.PressureSlab.Read;
    auto scaled = engine::RenderTarget::Create(start.Size(), start.Options());
    fluid.ClearMaterial->SetTexture("_uTexture", start.Color());
    fluid.ClearMaterial->SetFloat("_value", 0.8f);
    engine::Blit(nullptr, scaled.get(), *fluid.ClearMaterial);
    auto once = engine::ReadPixelsFloat(*pass(start, 0.8f, 2));
    auto twice = engine::ReadPixelsFloat(*pass(*pass(*scaled, 1.0f, 1), 1.0f, 1));

    int walls = 0, moving = 0;
    float largest = 0;
    for (size_t i = 0; i < twice.size(); i += 4) {
        if (twice[i] < kWallMarks) largest = std::max(largest, std::abs(twice[i]));
    }
    for (size_t i = 0; i < once.size(); i += 4) {
        bool wall = twice[i] >= kWallMarks;
        ASSERT_EQ(once[i] >= kWallMarks, wall) << "texel " << i / 4;
        walls += wall;
        moving += !wall && twice[i] != 0;
        if (!wall) {
            ASSERT_NEAR(once[i], twice[i], 2e-3f * largest + 1e-5f) << "texel " << i / 4;
        }
    }
    EXPECT_GT(walls, 0);
    EXPECT_GT(moving, 1000);
}

TEST_F(FluidTest, AStepWithItsSplatGivesWhatAStepAndThenTheSplatWould) {
    constexpr int kFrames = 4;
    constexpr float kForce = 120.0f;
    // Apart from rounding: the fused pass stores the advected dye once, not twice.
    constexpr int kDyeSteps = 2;
    Model().DyeRadius = kDyeRadius;
    FluidSimulation& separate = Solver();
    FluidSimulation& fused = Solver();
    for (FluidSimulation* fluid : {&separate, &fused}) Inject(*fluid, {.at = kNearTheMiddle, .color = kRed}, 20);
    for (int frame = 0; frame < kFrames; ++frame) {
        float angle = 0.4f * float(frame);
        separate.Step();
        separate.Splat(0.6f, 0.4f, std::cos(angle), std::sin(angle), kBlue, kForce, kDyeRadius);
        fused.StepAndSplat(0.6f, 0.4f, std::cos(angle), std::sin(angle), kBlue, kForce, kDyeRadius);
    }
    EXPECT_EQ(fused.lastColor, kBlue);
    // The velocity takes the same passes either way.
    EXPECT_EQ(engine::ReadPixelsFloat(*fused.VelocitySlab.Read), engine::ReadPixelsFloat(*separate.VelocitySlab.Read));

    auto dye = engine::ReadPixels(*separate.DyeSlab.Read), fusedDye = engine::ReadPixels(*fused.DyeSlab.Read);
    ASSERT_EQ(dye.size(), fusedDye.size());
    int largest = 0;
    for (size_t i = 0; i < dye.size(); ++i) largest = std::max(largest, std::abs(int(dye[i]) - int(fusedDye[i])));
    EXPECT_LE(largest, kDyeSteps);
    EXPECT_GT(Measure(fused, kBlue).ofColor, 0.0f);
}

TEST_F(FluidTest, AStepLastsAFixedTimeUnlessTheOldUpdateIsOn) {
    // No frame has passed, so the frame's time is zero: with the old update a step moves nothing.
    for (bool old : {false, true}) {
        Model().DyeUpdateOld = old;
        FluidSimulation& fluid = Solver();
        fluid.Splat(0.5f, 0.5f, 1, 0, kRed, 100, kDyeRadius);
        auto dye = engine::ReadPixels(*fluid.DyeSlab.Read);
        fluid.Step();
        EXPECT_EQ(engine::ReadPixels(*fluid.DyeSlab.Read) == dye, old) << "old update " << old;
    }
}

TEST_F(FluidTest, DestroyingTheSolverFreesItsTargetsButNotTheDyeOnThePiece) {
    FluidSimulation& fluid = Solver();
    fluid.DisplayMaterial = engine::Material::Create(fluid.ClearMaterial->GetShader());
    fluid.CreateTextures();
    Inject(fluid, {.at = kNearTheMiddle, .color = kRed}, 30);
    std::weak_ptr<engine::RenderTarget> velocity = fluid.VelocitySlab.Read, dye = fluid.DyeSlab.Read;
    auto shown = fluid.DisplayMaterial->GetTexture(FluidSimulation::kMainTexture);

    engine::Object::DestroyImmediate(fluid.GetObject());
    EXPECT_TRUE(velocity.expired());
    EXPECT_TRUE(dye.expired());
    EXPECT_GT(engine::ReadPixels(*shown)[(128 * 256 + 128) * 4 + 3], 0);

    // One that never made its targets has nothing to free.
    auto& idle = *engine::Prefabs::Instantiate(kFluidSimulationPrefab).GetComponent<FluidSimulation>();
    engine::Object::DestroyImmediate(idle.GetObject());
}

TEST_F(FluidTest, AStepAndASplatFitWellInAFrame) {
    constexpr int kFrames = 120;
    Model().DyeRadius = kDyeRadius;
    FluidSimulation& fluid = Solver();
    Syringe syringe{.at = kNearTheMiddle};
    Inject(fluid, syringe, 10);
    DyeAt(fluid, kDiscCentre);  // waits for the GPU

    auto start = std::chrono::steady_clock::now();
    Inject(fluid, syringe, kFrames);
    DyeAt(fluid, kDiscCentre);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
    engine::LogInfo("One dye step and splat at {}² and {}²: {:.2f} ms", fluid.Config->SimResolution,
                    fluid.Config->DyeResolution, ms);
    RecordProperty("step_and_splat_ms", std::to_string(ms));
}

// The dye as the player sees it: over a pale piece inside the disc, the table outside.
engine::Image Look(FluidSimulation& fluid) {
    constexpr glm::vec3 kPiece{235, 232, 226}, kTable{60, 64, 72};
    engine::Image dye = engine::ReadImage(fluid.DyeSlab.Read.get());
    engine::Image look(dye.width, dye.height);
    for (int y = 0; y < dye.height; ++y)
        for (int x = 0; x < dye.width; ++x) {
            glm::vec4 texel = glm::vec4(dye.At(x, y));
            glm::vec2 uv = FluidTest::TexelCentre(x, dye.height - 1 - y, dye.height);
            glm::vec3 colour = FluidTest::InDisc(uv) ? kPiece * (1.0f - texel.a / 255.0f) + glm::vec3(texel) : kTable;
            look.Set(x, y, glm::u8vec4(glm::vec3(colour), 255));
        }
    return look;
}

// Pictures in rows of four.
void SaveSheet(const std::vector<engine::Image>& pictures, const std::filesystem::path& path) {
    constexpr int kColumns = 4;
    int width = pictures[0].width, height = pictures[0].height;
    int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
    engine::Image sheet(width * kColumns, height * rows);
    for (size_t i = 0; i < pictures.size(); ++i)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sheet.Set(int(i) % kColumns * width + x, int(i) / kColumns * height + y, pictures[i].At(x, y));
    engine::SavePng(sheet, path);
}

// For the eye: a red syringe and then a blue one, from their first drops until they settle, in the temporary
// folder as tincture_dye.png.
TEST_F(FluidTest, InjectionsCanBeLookedAt) {
    Model().DyeRadius = kDyeRadius;
    FluidSimulation& fluid = Solver();
    std::vector<engine::Image> pictures;
    for (auto [syringe, at] : {std::pair{Syringe{.at = kNearTheMiddle, .color = kRed}, 0},
                               std::pair{Syringe{.at = {0.6f, 0.4f}, .color = kBlue}, 1}}) {
        for (int frames : {20, 40, 90}) {
            Inject(fluid, syringe, frames);
            syringe.timer += frames / 60.0f;
            pictures.push_back(Look(fluid));
        }
        Settle(fluid, 60);
        pictures.push_back(Look(fluid));
    }
    auto path = std::filesystem::temp_directory_path() / "tincture_dye.png";
    SaveSheet(pictures, path);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tincture
