/*
 * Checks the tools' arithmetic with literal inputs and results worked out by hand. The tests use
 * no fixture and share only the colour constants, so their order does not matter. Several call one
 * static function directly; the layer tests first have BuildLayers turn piece footprints and
 * colours into a model, then query it by the amount left in the syringe. The last test builds
 * meshes and checks the winding of their triangles.
 */
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "game/data/unlockable_mesh_data.h"
#include "game/tools/dropper_actor.h"
#include "game/tools/dyes_model.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/syringe_epic_fill_actor.h"
#include "game/tools/syringe_no_fill_actor.h"
#include "game/tools/tool_meshes.h"
#include "game/tools/tool_models.h"
#include "tests/engine/gfx/gfx_test.h"
#include "tests/game/tools/color_choice.h"
#include "tests/sdk/core/support.h"

namespace tincture {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

using testing::Choice;

// Content drains from 1 to 0 and uses the colours from the front of the list. Two colours split at
// 0.5, which still belongs to the first; three split at 2/3 and 1/3, so 0.67 is red, 0.5 green and
// 0.3 blue. Four colours at 0.1 give the first one.
TEST(SyringeColors, SwitchInEqualSharesOfTheContent) {
    struct Case {
        std::vector<glm::vec4> colors;
        float amount;
        glm::vec4 injected;
    };
    for (const auto& c :
         {Case{{kRed}, 0.1f, kRed}, Case{{kRed, kGreen}, 0.5f, kRed}, Case{{kRed, kGreen}, 0.49f, kGreen},
          Case{{kRed, kGreen, kBlue}, 0.67f, kRed}, Case{{kRed, kGreen, kBlue}, 0.5f, kGreen},
          Case{{kRed, kGreen, kBlue}, 0.3f, kBlue}, Case{{kBlue, kRed, kGreen, kRed}, 0.1f, kBlue}})
        EXPECT_EQ(LevelColorAt(Choice(c.colors), c.amount), c.injected) << c.colors.size() << " at " << c.amount;
}

// Channels are clamped to 0..1 and rounded, not truncated: 0.5 * 255 is 127.5 and prints 80, 2
// prints FF. Alpha is not printed.
TEST(SyringeColors, NameColoursInUpperCaseHexadecimal) {
    EXPECT_EQ(HexColor({1, 0.5f, 0, 1}), "FF8000");
    EXPECT_EQ(HexColor({0.0625f, 0.9f, 2, -1}), "10E6FF");
}

// The corner sets the limits on both sides of the origin: x may reach the full 0.66, z only 0.9 of
// 1.3, which is 1.17, and y passes through.
TEST(SyringeMove, StaysWithinTheScreenWhateverTheFinger) {
    const glm::vec3 corner{-0.66f, 0, -1.3f};
    struct Case {
        glm::vec3 wanted, kept;
    };
    for (const auto& c : {Case{{5, 0.2f, 9}, {0.66f, 0.2f, 1.17f}}, Case{{-5, 0, -9}, {-0.66f, 0, -1.17f}},
                          Case{{0.1f, 0, -0.3f}, {0.1f, 0, -0.3f}}})
        EXPECT_EQ(SyringeActor::ClampToScreen(c.wanted, corner), c.kept);
}

TEST(Dropper, DropsGrowOverHalfTheLerpTimeAndStopAtTheMost) {
    const glm::vec2 range{0.02f, 0.5f};
    constexpr float kLerp = 2;
    // The dropper's timer runs at twice the frame time: one second of dripping is two on its clock.
    EXPECT_FLOAT_EQ(DropperActor::DropRadius(range, kLerp, 2 * 0.5f), 0.26f);
    EXPECT_FLOAT_EQ(DropperActor::DropRadius(range, kLerp, 2 * 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(DropperActor::DropRadius(range, kLerp, 2 * 3.0f), 0.5f);
    // A lerp time of 0 gives the largest drop at once instead of the result of 0 / 0.
    EXPECT_FLOAT_EQ(DropperActor::DropRadius(range, 0, 0), 0.5f);
}

// An amount is the piece's share of the summed footprints: 1 and 3 give 1/4 and 3/4. Two pieces
// still get four layers, the spare ones empty.
TEST(NoFillLayers, FollowThePiecesFootprintsAndRepeatTheColours) {
    auto model = SyringeNoFillActor::BuildLayers({1, 3}, {kRed});
    ASSERT_EQ(model.Dyes.size(), 4u);
    EXPECT_FLOAT_EQ(model.Dyes[0].Amount, 0.25f);
    EXPECT_FLOAT_EQ(model.Dyes[1].Amount, 0.75f);
    EXPECT_FLOAT_EQ(model.Dyes[2].Amount, 0);
    EXPECT_EQ(model.Dyes[1].Color, kRed);

    auto many = SyringeNoFillActor::BuildLayers({1, 1, 1, 1, 1, 1}, {kRed, kGreen});
    ASSERT_EQ(many.Dyes.size(), 6u) << "a level of more than four pieces gets a layer per piece";
    EXPECT_EQ(many.Dyes[4].Color, kRed);
    EXPECT_EQ(many.Dyes[5].Color, kGreen);
}

// The shares are 0.25, 0.25 and 0.5, so the colour changes below 0.75 and 0.5. At 0 the last
// colour stays.
TEST(NoFillLayers, AreConsumedFromTheFirst) {
    auto model = SyringeNoFillActor::BuildLayers({1, 1, 2}, {kRed, kGreen, kBlue});
    struct Case {
        float amount;
        glm::vec4 color;
        float leftInLayer;
    };
    for (const auto& c : {Case{1, kRed, 0.25f}, Case{0.8f, kRed, 0.05f}, Case{0.74f, kGreen, 0.24f},
                          Case{0.4f, kBlue, 0.4f}, Case{0, kBlue, 0}})
        EXPECT_EQ(model.GetCurrentColor(c.amount), c.color) << c.amount;
    // The rest of a layer is the amount less the shares of the layers after it: 0.74 - 0.5 is
    // 0.24.
    for (const auto& c : {Case{1, kRed, 0.25f}, Case{0.8f, kRed, 0.05f}, Case{0.74f, kGreen, 0.24f}})
        EXPECT_NEAR(model.GetDifferenceAmount(c.amount), c.leftInLayer, 1e-5f) << c.amount;
}

// Index 2 of 4 has turned 25 degrees, half of the 50 between the two angles. A count of 0 returns
// the first angle.
TEST(EpicFillFan, FansOutInTheOrderRoundTheModel) {
    EXPECT_FLOAT_EQ(SyringeEpicFillActor::FanYaw(-25, -75, 0, 4), -25);
    EXPECT_FLOAT_EQ(SyringeEpicFillActor::FanYaw(-25, -75, 2, 4), 0);
    EXPECT_FLOAT_EQ(SyringeEpicFillActor::FanYaw(-25, -75, 1, 0), -25);
}

// Every face of a turned or swept part faces away from the axis it was built round.
TEST(ToolMeshes, FaceOutward) {
    MeshBuilder lathe;
    lathe.Lathe({{0, 0}, {0.5f, 0.1f}, {0.5f, 0.9f}, {0, 1}}, {.segments = 16});
    lathe.Lathe({{0.3f, 2}, {0.3f, 3}}, {.segments = 8, .sectionScale = {2, 1}, .capStart = true, .capEnd = true});
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * 0.5236f), 5, std::sin(i * 0.5236f)});
    MeshBuilder swept;
    swept.Sweep(ring, 0.1f, 8, glm::vec4(1), true);

    auto check = [](const MeshBuilder& b, auto outward) {
        auto p = b.Positions();
        auto idx = b.Indices();
        // Without this an empty mesh would pass, as the loop would check nothing.
        ASSERT_GT(idx.size(), 0u);
        for (size_t t = 0; t < idx.size(); t += 3) {
            glm::vec3 a = p[idx[t]], c = p[idx[t + 1]], d = p[idx[t + 2]];
            glm::vec3 face = glm::cross(c - a, d - a), centre = (a + c + d) / 3.0f;
            // The strict comparison also rejects triangles without area, which could arise where a
            // profile meets the axis.
            EXPECT_GT(glm::dot(face, outward(centre)), 0) << "triangle " << t / 3;
        }
    };
    // Both parts are convex, so each face looks away from its part's middle.
    check(lathe, [](glm::vec3 c) { return c - glm::vec3(0, c.y < 1.5f ? 0.5f : 2.5f, 0); });
    check(swept, [](glm::vec3 c) {
        glm::vec3 onRing = glm::normalize(glm::vec3(c.x, 0, c.z));
        return c - glm::vec3(onRing.x, 5, onRing.z);
    });
}

}  // namespace
}  // namespace tincture
