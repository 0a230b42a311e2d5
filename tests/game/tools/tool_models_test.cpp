#include "game/tools/tool_models.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/gfx/image.h"
#include "engine/gfx/mesh.h"
#include "game/data/unlockable_mesh_data.h"
#include "tests/engine/gfx/gfx_test.h"
#include "tests/sdk/core/support.h"

namespace tincture {
namespace {

using namespace tool_shapes;
using ToolModels = engine::test::GfxTest;

constexpr float kEpsilon = 1e-4f;

float Radius(glm::vec3 p) {
    return std::hypot(p.x, p.z);
}

// The syringe works with every model only while the dye fills the bore from its bottom to the piston's face,
// the piston's head fits the bore, and the needle's tip is the lowest point, on the axis at the origin.
TEST_F(ToolModels, EveryModelFillsTheBoreStrokesThePistonAndEndsInTheNeedlesTip) {
    for (int id : ToolModelIds()) {
        SCOPED_TRACE(fmt::format("model {}", id));
        auto model = BuildToolModel(id);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->MidModel && model->BaseModel && model->Base2Model && model->PistonModel);
        ASSERT_EQ(model->BaseMaterials.size(), 1u);
        ASSERT_EQ(model->Base2Materials.size(), 2u);

        // The dye column: its texture v is its fill height, 0 at the bottom and 1 at the piston's face.
        auto dye = model->MidModel->Positions();
        auto dyeUv = model->MidModel->Uvs();
        float top = -1;
        for (size_t i = 0; i < dye.size(); ++i) {
            top = std::max(top, dye[i].y);
            EXPECT_LE(Radius(dye[i]), kBarrelRadius);
            if (dye[i].y >= kDyeBottom) {
                EXPECT_NEAR(dyeUv[i].y, (dye[i].y - kDyeBottom) / kDyeTravel, kEpsilon);
            }
        }
        EXPECT_NEAR(top, kDyeBottom + kDyeTravel, kEpsilon);

        // The piston's head seals the bore and its face is its origin.
        float pistonLow = 1, headRadius = 0;
        for (glm::vec3 p : model->PistonModel->Positions()) {
            pistonLow = std::min(pistonLow, p.y);
            if (p.y < 0.04f) headRadius = std::max(headRadius, Radius(p));
        }
        EXPECT_NEAR(pistonLow, 0, kEpsilon);
        EXPECT_NEAR(headRadius, kBoreRadius, 0.002f);

        glm::vec3 lowest{0, 1, 0};
        for (glm::vec3 p : model->Base2Model->Positions())
            if (p.y < lowest.y) lowest = p;
        EXPECT_NEAR(lowest.y, 0, kEpsilon);
        EXPECT_NEAR(Radius(lowest), 0, kEpsilon);
    }
}

// A model is its own shape and its own surfaces, not the default in another colour.
TEST_F(ToolModels, DifferInShapeAndEachUnlockedOneMixesFinishes) {
    std::set<int> shapes;
    for (int id : ToolModelIds()) {
        auto model = BuildToolModel(id);
        shapes.insert(model->Base2Model->VertexCount() * 7 + model->PistonModel->VertexCount());
        std::set<int> finishes;
        for (glm::vec4 c : model->Base2Model->Colors()) finishes.insert(static_cast<int>(std::lround(c.a * 4)));
        if (id != kDefaultToolModel) {
            EXPECT_GE(finishes.size(), 2u) << id;
        }
    }
    EXPECT_EQ(shapes.size(), ToolModelIds().size());
}

TEST_F(ToolModels, AnUnknownOneFallsBackToTheDefaultWithAnErrorLine) {
    RegisterToolModels();
    engine::Resources::UnloadAll();
    kivra::testing::LogCapture log;
    auto fallback = LoadToolModel(42);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Id, kDefaultToolModel);
    EXPECT_EQ(log.CountContaining("no tool model 42"), 1);
    EXPECT_EQ(ToolModelName(42), ToolModelName(kDefaultToolModel));
    engine::Resources::UnloadAll();
}

// The gallery shows each model's skin picture and the results its icon; both draw something.
TEST(ToolModelPictures, EveryModelHasANameASkinPictureAndAnIcon) {
    kivra::testing::BuildAssetsInUse assets;
    std::set<std::string> names;
    for (int id : ToolModelIds()) {
        names.insert(std::string(ToolModelName(id)));
        for (auto path : {fmt::format("Skins/{}.svg", id), fmt::format("UITool/{}.svg", id)}) {
            SCOPED_TRACE(path);
            auto svg = engine::Resources::ReadText(path);
            ASSERT_TRUE(svg.has_value());
            constexpr int kSide = 64;
            engine::Image image = engine::RasterizeSvg(*svg, kSide, kSide);
            int covered = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) covered += image.At(x, y).a > 128;
            EXPECT_GT(covered, kSide * kSide / 10);
        }
    }
    EXPECT_EQ(names.size(), ToolModelIds().size());
    EXPECT_FALSE(names.contains(""));
}

}  // namespace
}  // namespace tincture
