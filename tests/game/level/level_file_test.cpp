/*
 * Checks the path from SVG text to a playable level: shapes become pieces with a colour, mask,
 * mesh and details, broken files produce a one-line error, and an unusable level is replaced by
 * the fallback. The fixture loads the real palette, and Parse and Error feed it small documents
 * wrapped by Svg(). Expected areas and positions are worked out from the file's 100 by 100 units.
 * The last test goes through real files in a temporary folder instead of strings.
 */
#include "game/level/level_file.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/level/level_test_support.h"

namespace tincture {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::string Svg(std::string_view body, std::string_view title = "<title>Test</title>") {
    return fmt::format(R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">{}
{}
</svg>)~",
                       title, body);
}

class LevelLoading : public ::testing::Test {
protected:
    Palette _palette = Palette::Load(testing::AssetsFolder() / "palette.json");

    Level Parse(std::string_view body) { return ParseLevel(Svg(body), "levels/test.svg", _palette); }

    std::string Error(const std::string& svg) {
        try {
            // Only LevelError is turned into text; another exception type escapes and fails the
            // test. The text returned when nothing is thrown contains none of the expected
            // fragments, so a wrongly accepted file fails too.
            ParseLevel(svg, "levels/broken.svg", _palette);
        } catch (const LevelError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(LevelLoading, TakesEveryFormOfShapeTheDesignerWrites) {
    struct Case {
        const char* markup;
        float area;  // in the file's units
    };
    // Areas follow from plain geometry. The rounded rectangle is 60 * 30 less (4 - pi) * 8 * 8 for
    // its corners, the triangle is 60 * 60 / 2 = 1800, and the arc closes half a disc of radius
    // 20. The rotated rectangle is 20 * 20 doubled by its scale, since rotation keeps area.
    // Opacity does not change what counts as filled.
    const Case cases[] = {
        {R"~(<circle id="p" cx="50" cy="50" r="20" fill="#F5284B"/>)~", kPi * 400},
        {R"~(<ellipse id="p" cx="50" cy="50" rx="30" ry="12" fill="#f5284b"/>)~", kPi * 360},
        {R"~(<rect id="p" x="20" y="30" width="60" height="30" rx="8" fill="#F5284B"/>)~", 1800 - (4 - kPi) * 64},
        {R"~(<polygon id="p" points="10,10 70,10 10,70" fill="#F5284B"/>)~", 1800},
        {R"~(<polyline id="p" points="10 10, 70 10, 10 70" fill="#F5284B"/>)~", 1800},
        {R"~(<path id="p" d="M30 60 A 20 20 0 0 1 70 60 Z" fill="#F5284B"/>)~", kPi * 200},
        {R"~(<path id="p" d="m30 60 c0-30 40-30 40 0 s-40 30-40 0 z" style="fill: #F5284B; stroke: #000" stroke-width="9"/>)~",
         0},  // area not checked: a closed loop of two curves
        {R"~(<rect id="p" transform="translate(50 50) rotate(45) scale(2 1)" x="-10" y="-10" width="20" height="20" fill="#F5284B"/>)~",
         800},
        {R"~(<g id="p" fill="#F5284B" transform="matrix(1 0 0 1 10 0)"><circle cx="30" cy="50" r="10"/><rect x="50" y="40" width="20" height="20"/></g>)~",
         kPi * 100 + 400},
        {R"~(<g id="p"><circle cx="30" cy="50" r="10" fill="#F5284B"/><circle cx="70" cy="50" r="10" fill="#F5284B" opacity="0.2"/></g>)~",
         2 * kPi * 100},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.markup);
        auto level = Parse(c.markup);
        // Stops the test here on a wrong count, because the next line indexes the first piece.
        ASSERT_EQ(level.pieces.size(), 1u);
        auto& piece = level.pieces[0];
        EXPECT_EQ(piece.id, "p");
        EXPECT_EQ(piece.color.name, "Cherry");
        if (c.area > 0) {
            // Two per cent of slack, 36 units on an area of 1800, leaves room for curves that are
            // measured approximately.
            EXPECT_NEAR(piece.area, c.area, 0.02f * c.area);
        }
        EXPECT_FALSE(piece.mesh.indices.empty());
    }
}

TEST_F(LevelLoading, LaterPiecesCutTheirShapeAndASeamOutOfEarlierOnes) {
    // The back square spans 10 to 90, and the front disc of radius 15 sits on its centre. The
    // group's mark lands at (55, 50) through the translation, and the loose mark covers x 15 to 25
    // and y 80 to 85, on the back piece only.
    auto level = Parse(R"~(
        <rect id="back" x="10" y="10" width="80" height="80" rx="10" fill="#2FC653"/>
        <g id="front" fill="#F5284B" transform="translate(50 50)">
            <circle r="15"/>
            <circle class="detail" cx="5" r="2" fill="#000000"/>
        </g>
        <rect class="detail" x="15" y="80" width="10" height="5" fill="#FFFFFF"/>)~");
    ASSERT_EQ(level.pieces.size(), 2u);
    auto& back = level.pieces[0];
    auto& front = level.pieces[1];
    EXPECT_EQ(back.id, "back");
    EXPECT_EQ(front.id, "front");
    EXPECT_EQ(back.color.name, "Clover");
    EXPECT_EQ(front.color.name, "Cherry");
    ASSERT_EQ(level.colors.size(), 2u);
    EXPECT_EQ(level.colors[1].name, "Cherry");

    // The file's (x, y) lands on the table at (x / 100 - 0.5, 0.56 - y / 100).
    auto world = [](float x, float y) { return glm::vec2(x / 100 - 0.5f, 0.56f - y / 100); };
    // A mask covers its piece's own square and not the whole table, so a point goes from file to
    // world to that square's UV before sampling.
    auto mask = [&](const LevelPiece& piece, float x, float y) {
        return piece.mask.Sample(piece.square.Uv(world(x, y)));
    };
    EXPECT_GT(mask(front, 50, 50), 0.99f);
    EXPECT_LT(mask(back, 50, 50), 0.01f);
    // The disc's edge is at x = 65. Half a seam beyond it the back piece must be cut away, while
    // two seams beyond it must be whole again.
    EXPECT_LT(mask(back, 65 + kSeam / 2, 50), 0.2f) << "no seam";
    EXPECT_GT(mask(back, 65 + 2 * kSeam, 50), 0.99f);
    EXPECT_GT(mask(back, 50, 12), 0.99f);
    EXPECT_LT(mask(back, 50, 9), 0.01f);
    // The hole lies inside the back piece and does not split it, so it stays one island.
    EXPECT_EQ(back.islands, 1);
    // Measured in the file's units: the narrowest width of a disc is its diameter, 2 * 15 = 30.
    EXPECT_NEAR(front.narrowest, 30, 1.5f);

    for (auto* piece : {&back, &front}) {
        EXPECT_GE(piece->square.size, kMinTextureSide);
        EXPECT_EQ(piece->mask.size, kPieceTextureSize);
        EXPECT_EQ(piece->details.size, kPieceTextureSize);
    }
    // The disc is only 0.3 across on the table, so its square is held at the minimum side; the
    // back piece, 0.8 across, needs more than its own width.
    EXPECT_NEAR(front.square.size, kMinTextureSide, 1e-5f);
    glm::vec2 center = front.square.min + front.square.size / 2;
    EXPECT_LT(glm::length(center - world(50, 50)), 0.01f) << "the square sits round its piece";
    EXPECT_GT(back.square.size, 0.8f);

    // Marks: the one inside the group on its piece, the loose one on the piece it lies on, each in its own colour.
    auto mark = [&](const LevelPiece& piece, float x, float y) {
        glm::vec2 uv = piece.square.Uv(world(x, y));
        // Truncation picks the pixel containing the point. The UV must lie in [0, 1), since a
        // value of 1 would index past the last row or column. Pixels are stored row by row, four
        // bytes each.
        int px = static_cast<int>(uv.x * piece.details.size), py = static_cast<int>(uv.y * piece.details.size);
        const uint8_t* p = &piece.details.pixels[(static_cast<size_t>(py) * piece.details.size + px) * 4];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(mark(front, 55, 50), glm::ivec4(0, 0, 0, 255));
    // The mirrored point at x = 45 is bare, so the details are neither flipped nor spread over the
    // piece.
    EXPECT_EQ(mark(front, 45, 50).a, 0);
    EXPECT_EQ(mark(back, 20, 82), glm::ivec4(255, 255, 255, 255));
    // The front piece's mark must not show on the piece underneath it.
    EXPECT_EQ(mark(back, 55, 50).a, 0);

    // The meshes lie where the pieces are.
    float farthest = 0;
    for (auto& outline : front.mesh.outlines)
        for (auto p : outline) farthest = std::max(farthest, glm::length(p - world(50, 50)));
    // The farthest outline point from the centre gives the radius: 15 / 100 = 0.15 on the table.
    EXPECT_NEAR(farthest, 0.15f, 0.005f);
    EXPECT_NEAR(back.footprint.x, 0.8f, 0.01f);
    EXPECT_NEAR(back.footprint.y, 0.8f, 0.01f);
    EXPECT_LT(glm::length(glm::vec2(front.attachment.x, front.attachment.z) - world(50, 50)), 0.01f);
    // For a disc of radius 0.15 the height at the centre comes from 0.15 * 0.15 / 4 = 0.005625.
    EXPECT_NEAR(front.attachment.y, PillowHeight(0.15f * 0.15f / 4), 0.01f);
    EXPECT_EQ(back.mesh.outlines.size(), 2u) << "the front piece leaves a hole in the back one";
}

TEST_F(LevelLoading, ABrokenFileGivesOneLineNamingTheFileAndTheElement) {
    struct Case {
        std::string svg;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {Svg(""), {"levels/broken.svg: ", "has no piece"}},
        {Svg(R"~(<circle class="detail" cx="50" cy="50" r="9" fill="#000"/>)~"), {"has no piece"}},
        {Svg("<circle id=\"ball\" cx=\"50\" cy=\"50\" r=\"9\"\n fill=\"#123456\"/>"),
         {"levels/broken.svg:2: <circle id=\"ball\">: ", "#123456", "palette"}},
        {Svg(R"~(<circle id="ball" cx="50" cy="50" r="9"/>)~"), {"<circle id=\"ball\">", "no fill"}},
        {Svg(R"~(<g id="pair"><circle cx="30" cy="50" r="9" fill="#F5284B"/><circle cx="70" cy="50" r="9" fill="#2FC653"/></g>)~"),
         {"levels/broken.svg:2: <circle>: ", "#2FC653", "\"pair\""}},
        {Svg(R"~(<circle id="small" cx="50" cy="50" r="9" fill="#F5284B"/>
                <rect id="big" x="20" y="20" width="60" height="60" fill="#2FC653"/>)~"),
         {"levels/broken.svg:2: <circle id=\"small\">: ", "cut away"}},
        {Svg(R"~(<circle id="none" cx="50" cy="50" r="0" fill="#F5284B"/>)~"),
         {"<circle id=\"none\">", "draws nothing"}},
        {Svg(R"~(<rect id="thread" x="10" y="50" width="80" height="1" fill="#F5284B"/>)~"),
         {"<rect id=\"thread\">", "too thin"}},
        {Svg(R"~(<circle id="a" cx="30" cy="50" r="9" fill="#F5284B"/><circle id="a" cx="70" cy="50" r="9" fill="#2FC653"/>)~"),
         {"<circle id=\"a\">", "id of an earlier piece"}},
        {Svg(R"~(<circle id="ball" cx="50" cy="50" r="9" fill="#F5284B"/><circle class="detail" cx="10" cy="10" r="2" fill="#000"/>)~"),
         {"<circle>", "on no piece"}},
        {Svg(R"~(<circle id="ball" cx="50" cy="50" r="9" fill="#F5284B"/>)~", ""), {"<svg>", "<title>"}},
        {R"~(<svg viewBox="0 0 200 100"><title>T</title><circle id="b" cx="50" cy="50" r="9" fill="#F5284B"/></svg>)~",
         {"levels/broken.svg:1: <svg>", "viewBox=\"0 0 100 100\""}},
        {"<svg viewBox=\"0 0 100 100\">\n<title>T</title>\n<circle id=\"b\"",
         {"levels/broken.svg:3: ", "not well-formed"}},
    };
    for (auto& c : cases) {
        auto error = Error(c.svg);
        for (auto expected : c.expected)
            EXPECT_NE(error.find(expected), std::string::npos) << error << "\nin " << c.svg;
        // The message must stay on one line even when the element in the file spans several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(LevelLoading, ABrokenLevelFallsBackToTheFirstLevel) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "levels_fallback";
    std::filesystem::create_directories(folder);
    // Loading the fallback needs its file in this folder. Overwriting lets the test run again in a
    // temporary folder left from an earlier run, where a plain copy would throw.
    std::filesystem::copy_file(testing::AssetsFolder() / "levels" / fmt::format("{}.svg", kFallbackLevel),
                               LevelFile(folder, kFallbackLevel), std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. Its fill is not a palette colour, which makes level 7 unusable; level 8 is not
    // written at all.
    std::ofstream(LevelFile(folder, 7)) << Svg(R"~(<circle id="ball" cx="50" cy="50" r="9" fill="#ABCDEF"/>)~");

    std::vector<std::string> errors;
    int listener = engine::AddLogListener([&](engine::LogType type, std::string_view text) {
        if (type == engine::LogType::Error) errors.emplace_back(text);
    });
    auto broken = LoadLevelOrFallback(folder, 7, _palette);
    auto missing = LoadLevelOrFallback(folder, 8, _palette);
    auto good = LoadLevelOrFallback(folder, kFallbackLevel, _palette);
    // Removed before the assertions: the listener refers to the local vector, and a failing ASSERT
    // returns at once, which would leave it registered with a dangling reference.
    engine::RemoveLogListener(listener);

    EXPECT_EQ(broken.id, std::to_string(kFallbackLevel));
    EXPECT_EQ(missing.id, std::to_string(kFallbackLevel));
    EXPECT_FALSE(good.pieces.empty());
    // The sound level adds no error, so there is one for each failed load, in load order. ASSERT
    // also guards the two indexed reads below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("7.svg:2: <circle id=\"ball\">: fill #ABCDEF"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("8.svg: cannot be read"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace tincture
