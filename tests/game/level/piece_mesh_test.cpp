/*
 * Measures the pillow field and the piece meshes on discs, rings and strips, whose right answers
 * can be worked out by hand. Shape samples an inside test into a CoverageGrid; SolvePillow gives
 * the field of such a grid, and BuildPieceMesh makes a mesh of it with outlines, texture
 * coordinates and a peak. The field is compared with exact solutions, the meshes with the radii
 * they were made from and with each other's heights.
 */
#include "game/level/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/game/level/level_test_support.h"

namespace tincture {
namespace {

constexpr int kCells = 128;
constexpr int kSupersamples = 8;

// Coverage of a shape on a grid round the origin, by supersampling.
template <class Inside>
CoverageGrid Shape(Inside inside, float extent = 0.4f) {
    // The default grid runs from -0.2 to 0.2 in cells of 0.4 / 128 = 0.003125. A shape has to fit
    // inside, so the disc of radius 0.35 further down asks for an extent of 0.8.
    CoverageGrid grid{.size = kCells, .origin = glm::vec2(-extent / 2), .cell = extent / kCells};
    // Rows outside and columns inside: the value of cell (i, j) lands at j * kCells + i.
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            int count = 0;
            for (int sy = 0; sy < kSupersamples; ++sy)
                for (int sx = 0; sx < kSupersamples; ++sx)
                    count += inside(grid.origin +
                                    (glm::vec2(i, j) + (glm::vec2(sx, sy) + 0.5f) / float(kSupersamples)) * grid.cell);
            // The share of the 64 samples that fall inside: 32 of them give 0.5, a cell cut in
            // half by the outline.
            grid.values.push_back(float(count) / (kSupersamples * kSupersamples));
        }
    }
    return grid;
}

// A disc, less a smaller one for a ring.
CoverageGrid Disc(float radius, float hole = 0) {
    // With no hole, >= keeps the centre point in. With radius 0 nothing is inside and the grid is
    // empty.
    return Shape([&](glm::vec2 p) { return glm::length(p) < radius && glm::length(p) >= hole; });
}

TEST(PillowField, MatchesExactSolutions) {
    // Δu = -1 with u = 0 on the outline: in a disc of radius R, u = (R² - r²) / 4; across the middle of a long strip
    // of width w, u = (w² / 4 - y²) / 2.
    constexpr float kRadius = 0.15f, kWidth = 0.06f;
    auto disc = SolvePillow(Disc(kRadius));
    // (0.6, 0.8) has length 1, so the point lies r from the centre but off the grid's axes. At r =
    // 0.1 the field should be (0.0225 - 0.01) / 4 = 0.003125; the tolerance is half a percent of
    // the peak, 0.005625.
    for (float r : {0.0f, 0.05f, 0.1f, 0.14f})
        EXPECT_NEAR(disc.U({r * 0.6f, r * 0.8f}), (kRadius * kRadius - r * r) / 4, 0.005f * kRadius * kRadius / 4);
    // Six times as long as wide, so the ends hardly disturb the middle, where the formula for an
    // endless strip is compared.
    auto strip = SolvePillow(Shape([](glm::vec2 p) { return std::abs(p.x) < 0.18f && std::abs(p.y) < kWidth / 2; }));
    for (float y : {0.0f, 0.01f, 0.02f})
        EXPECT_NEAR(strip.U({0.01f, y}), (kWidth * kWidth / 4 - y * y) / 2, 0.005f * kWidth * kWidth / 8);

    // It crosses zero on the outline and keeps falling just past it, so the rim can find the outline from it.
    EXPECT_NEAR(disc.U({kRadius, 0}), 0, 0.002f * kRadius * kRadius);
    EXPECT_LT(disc.U({kRadius + 0.002f, 0}), 0);
    glm::vec2 g = disc.Gradient({0, 0.1f});
    EXPECT_NEAR(g.x, 0, 0.002f);
    EXPECT_NEAR(g.y, -0.05f, 0.003f);  // ∇u = -r / 2
}

TEST(PieceMesh, IsAClosedPillowOverItsShapeOpenOnlyUnderneath) {
    struct Case {
        const char* name;
        float radius, hole;
        size_t outlines;
    };
    for (auto c : {Case{"disc", 0.15f, 0, 1}, Case{"ring", 0.15f, 0.06f, 2}, Case{"small disc", 0.035f, 0, 1}}) {
        SCOPED_TRACE(c.name);
        TextureSquare square{.min = glm::vec2(-0.3f), .size = 0.6f};
        auto mesh = BuildPieceMesh(Disc(c.radius, c.hole), square);
        auto facts = testing::Inspect(mesh);
        EXPECT_TRUE(facts.finite);
        EXPECT_GT(facts.openEdges, 0u);
        EXPECT_EQ(facts.openEdgesOffTable, 0u) << "a crack in the top or the side";
        EXPECT_EQ(facts.overusedEdges, 0u);
        EXPECT_EQ(facts.flipped, 0u) << "triangles facing against their normals";
        EXPECT_GE(mesh.TriangleCount(), 300u);
        EXPECT_LE(mesh.TriangleCount(), 3000u);

        ASSERT_EQ(mesh.outlines.size(), c.outlines);
        for (auto& outline : mesh.outlines) {
            // The first point tells which outline this is: for the ring, one beyond (0.15 + 0.06)
            // / 2 = 0.105 belongs to the outer edge, one nearer to the hole.
            float expected = glm::length(outline[0]) > (c.radius + c.hole) / 2 ? c.radius : c.hole;
            double signedArea = 0;
            for (size_t k = 0; k < outline.size(); ++k) {
                // The modulo joins the last point to the first, so a gap there is found too.
                glm::vec2 a = outline[k], b = outline[(k + 1) % outline.size()];
                signedArea += 0.5 * (a.x * b.y - a.y * b.x);
                EXPECT_NEAR(glm::length(a), expected, 0.003f);
                EXPECT_LT(glm::length(b - a), 0.02f) << "a gap in the outline";
            }
            // The shoelace sum is positive for an outline that runs from x towards y, as the outer
            // edge must, and negative for the hole, which runs the other way.
            EXPECT_EQ(signedArea > 0, expected == c.radius) << "the piece lies left of its outlines";
        }
        float farthest = 0, lowest = 1, uvError = 0;
        for (size_t v = 0; v < mesh.positions.size(); ++v) {
            glm::vec2 xz(mesh.positions[v].x, mesh.positions[v].z);
            farthest = std::max(farthest, glm::length(xz));
            lowest = std::min(lowest, mesh.positions[v].y);
            uvError = std::max(uvError, glm::length(square.World(mesh.uvs[v]) - xz));
        }
        EXPECT_LT(farthest, c.radius + 0.001f);
        // Exactly zero: the mesh reaches the table and no vertex dips below it.
        EXPECT_EQ(lowest, 0);
        EXPECT_LT(uvError, 1e-5f);
        // A disc peaks over its centre, a ring over the middle of its band, 0.105 from the centre.
        EXPECT_NEAR(glm::length(glm::vec2(mesh.peak.x, mesh.peak.z)), c.hole ? (c.radius + c.hole) / 2 : 0, 0.02f);
    }
}

TEST(PieceMesh, APieceAThirdWideStandsLikeAPillow) {
    auto mesh = BuildPieceMesh(Disc(0.15f), {.min = glm::vec2(-0.3f), .size = 0.6f});
    EXPECT_GT(mesh.peak.y, 0.06f);
    EXPECT_LT(mesh.peak.y, 0.1f);
    // Just past the outline the field is negative, and the height there must stay what it is at
    // zero.
    EXPECT_FLOAT_EQ(PillowHeight(0), PillowHeight(-1)) << "the rim stands on the table's side of u = 0";
}

TEST(PieceMesh, ASmallPieceStandsNearlyAsHighAsALargerOneAndALargeOneAsItsField) {
    const TextureSquare square{.min = glm::vec2(-0.4f), .size = 0.8f};
    const float third = BuildPieceMesh(Disc(0.15f), square).peak.y;
    const float spot = BuildPieceMesh(Disc(0.08f), square).peak.y;
    const float large = BuildPieceMesh(Shape([](glm::vec2 p) { return glm::length(p) < 0.35f; }, 0.8f), square).peak.y;
    EXPECT_GT(spot, 0.9f * third) << "a spot on a cap must not read as a hole in it";
    // The exact field at the centre of this disc is 0.35² / 4 = 0.030625. Plumpness is 1 there, so
    // the mesh stands at the plain PillowHeight of it, while smaller pieces are raised.
    EXPECT_NEAR(large, PillowHeight(0.35f * 0.35f / 4), 0.01f);
    EXPECT_EQ(Plumpness(0.35f * 0.35f / 4), 1);
    EXPECT_LE(Plumpness(1e-6f), 2.5f) << "a thin strip stays a cord, not a fin";
}

TEST(PieceMesh, NothingToBuildForASliver) {
    // This disc is 0.01 across, about three cells; the next one covers nothing at all. Both must
    // give an empty mesh.
    EXPECT_TRUE(BuildPieceMesh(Disc(0.005f), {.min = glm::vec2(-0.3f), .size = 0.6f}).indices.empty());
    EXPECT_TRUE(BuildPieceMesh(Disc(0), {.min = glm::vec2(-0.3f), .size = 0.6f}).indices.empty());
}

}  // namespace
}  // namespace tincture
