/*
 * Loads each .svg in the assets' levels folder with one shared palette and holds the result to the
 * limits below. A single loop does it all: a level is loaded and timed, reported, drawn on
 * request, and then checked piece by piece, while the bounds of its outlines grow for the size
 * check at the end. The checks are EXPECTs, so one level's broken rule does not keep the later
 * levels from being checked.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "game/level/level_file.h"
#include "tests/game/level/level_test_support.h"

namespace tincture {
namespace {

// The rules every shipped level keeps, in the file's units where they are lengths.
constexpr size_t kMinPieces = 2, kMaxPieces = 6;
// The no-fill syringe stacks the pieces of ids up to this one: at most four, each a colour of its own.
constexpr int kLastStackedId = 78;
constexpr size_t kMaxStackedPieces = 4;
constexpr int kMaxIslands = 3;
constexpr float kMinWidth = 6;
constexpr float kMinLongSide = 0.85f, kMinShortSide = 0.55f;  // of the picture's bounds, as shares of the square
constexpr size_t kMinTriangles = 300, kMaxTriangles = 4000;
constexpr float kOutlineAreaTolerance = 0.06f;  // the mesh's footprint against the mask's area

// Set TINCTURE_LEVEL_PREVIEWS to a folder to get a picture of each level in it.
TEST(Levels, EveryFileKeepsTheRulesAndBuildsSoundMeshes) {
    auto palette = Palette::Load(testing::AssetsFolder() / "palette.json");
    const char* previews = std::getenv("TINCTURE_LEVEL_PREVIEWS");
    std::set<std::string> ids;
    for (auto& entry : std::filesystem::directory_iterator(testing::AssetsFolder() / "levels")) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto start = std::chrono::steady_clock::now();
        auto level = LoadLevel(entry.path(), palette);
        auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ids.insert(level.id);
        size_t triangles = 0;
        for (auto& piece : level.pieces) triangles += piece.mesh.TriangleCount();
        fmt::print("level {:>4} {:<15} {} pieces {:>6} triangles {:>5.1f} ms\n", level.id, level.title,
                   level.pieces.size(), triangles, ms);
        // Drawn after the time is taken, so it does not count as loading, and before the checks,
        // so a level that fails them still gets its picture.
        if (previews) testing::SavePreview(level, std::filesystem::path(previews) / (level.id + ".png"));

        EXPECT_FALSE(level.title.empty());
        EXPECT_GE(level.pieces.size(), kMinPieces);
        // stoi throws when the id has no leading number, which ends the test. 78 itself still
        // counts as stacked.
        bool stacked = std::stoi(level.id) <= kLastStackedId;
        EXPECT_LE(level.pieces.size(), stacked ? kMaxStackedPieces : kMaxPieces);
        if (stacked) {
            EXPECT_EQ(level.colors.size(), level.pieces.size()) << "each piece a colour of its own";
        }
        // The corners start inside out so that the first outline point sets both. It has to be
        // lowest(), since min() of a float is a tiny positive number.
        glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (auto& piece : level.pieces) {
            SCOPED_TRACE(piece.id);
            EXPECT_GE(piece.islands, 1);
            EXPECT_LE(piece.islands, kMaxIslands);
            EXPECT_GE(piece.narrowest, kMinWidth);

            auto facts = testing::Inspect(piece.mesh);
            EXPECT_TRUE(facts.finite);
            EXPECT_EQ(facts.openEdgesOffTable, 0u);
            EXPECT_EQ(facts.overusedEdges, 0u);
            EXPECT_EQ(facts.flipped, 0u);
            EXPECT_GE(piece.mesh.TriangleCount(), kMinTriangles);
            EXPECT_LE(piece.mesh.TriangleCount(), kMaxTriangles);
            // A file unit is 0.01 in the world, and areas take its square: a piece of area 2000
            // should leave a footprint of 0.2, give or take 0.012.
            constexpr float kWorldAreaPerUnitArea = 1e-4f;
            EXPECT_NEAR(testing::OutlineArea(piece.mesh), piece.area * kWorldAreaPerUnitArea,
                        kOutlineAreaTolerance * piece.area * kWorldAreaPerUnitArea);
            for (auto& outline : piece.mesh.outlines)
                for (auto p : outline) low = glm::min(low, p), high = glm::max(high, p);
        }
        glm::vec2 size = high - low;
        // The sides are compared by length, so a picture may lie or stand: 0.9 by 0.6 passes
        // either way, 0.8 by 0.8 does not.
        EXPECT_GE(std::max(size.x, size.y), kMinLongSide) << "the picture fills the square";
        EXPECT_GE(std::min(size.x, size.y), kMinShortSide) << "the picture fills the square";
    }
    // An empty folder would pass the loop without one check, so a few known levels must have been
    // seen.
    for (auto id : {"22", "25", "8", "55", "136", "131"}) EXPECT_TRUE(ids.count(id)) << "level " << id;
}

}  // namespace
}  // namespace tincture
