/*
 * Checks the dye colours from their file to the choices offered to the player: Palette reads names
 * and hex values from JSON, LabDistance and ColorDistance measure how different two colours look,
 * and ChooseColors picks further palette entries to stand beside a level's own. Three of the tests
 * load the real palette.json from the assets folder, so an edit to that file can fail them with no
 * code changed.
 */
#include "game/level/level_palette.h"

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/level/level_error.h"
#include "game/level/level_prefab.h"
#include "tests/game/level/level_test_support.h"

namespace tincture {
namespace {

TEST(Palette, FindsColoursByHexInEitherCaseAndByName) {
    auto palette = Palette::Load(testing::AssetsFolder() / "palette.json");
    ASSERT_GE(palette.Colors().size(), 20u);
    EXPECT_EQ(palette.Colors()[0].name, "Cherry");
    for (auto hex : {"#F5284B", "#f5284b"}) {
        ASSERT_NE(palette.FindHex(hex), nullptr) << hex;
        EXPECT_EQ(palette.FindHex(hex)->name, "Cherry");
    }
    // 0xF5 is 245, so red is about 0.961: the channels are the hex bytes divided by 255, still in
    // sRGB.
    EXPECT_NEAR(palette.FindName("Cherry")->rgb.r, 0xF5 / 255.0f, 1e-6f);
    EXPECT_EQ(palette.FindHex("#123456"), nullptr);
    // A hex lookup does not fall back to names.
    EXPECT_EQ(palette.FindHex("Cherry"), nullptr);
}

// A colour offered in the swatch must not pass for a piece not yet dyed, and a dye of one colour must count nowhere
// as another in the score's compare.
TEST(Palette, NoColourLooksUnpaintedAndTheCompareTellsAnyTwoApart) {
    constexpr float kCompareTolerance = 0.12f;  // the compare pass's distance in sRGB
    constexpr float kLeastFromUnpainted = 0.3f;
    constexpr float kLeastChroma = 0.2f, kDarkest = 0.4f;  // a grey this light reads as a piece in shade
    auto palette = Palette::Load(testing::AssetsFolder() / "palette.json");
    const auto& colors = palette.Colors();
    EXPECT_GE(colors.size(), 20u);
    for (size_t i = 0; i < colors.size(); ++i) {
        const glm::vec3 c = colors[i].rgb;
        const float brightest = std::max({c.r, c.g, c.b}), chroma = brightest - std::min({c.r, c.g, c.b});
        EXPECT_GT(glm::distance(c, glm::vec3(kJellyWhite)), kLeastFromUnpainted) << colors[i].name;
        // Chroma here is the largest channel minus the smallest. A grey of (0.8, 0.8, 0.75) has
        // 0.05 and is too bright to pass, while (0.3, 0.3, 0.3) has none but passes as dark.
        EXPECT_TRUE(chroma >= kLeastChroma || brightest <= kDarkest) << colors[i].name << " is a light grey";
        // Starting at i + 1 compares each pair once and no colour with itself. Two colours that
        // differ by 0.1 in a single channel are 0.1 apart and fail.
        for (size_t j = i + 1; j < colors.size(); ++j)
            EXPECT_GT(glm::distance(c, colors[j].rgb), kCompareTolerance) << colors[i].name << ", " << colors[j].name;
    }
}

TEST(Palette, ABrokenFileNamesItselfAndTheEntry) {
    struct Case {
        const char *json, *expected;
    };
    // The expected texts are parts of the message, so its wording may change around them, but an
    // error in an entry must still quote the entry's key.
    for (auto c : {Case{"[1, 2]", "palette.json: not a JSON object"}, Case{"{\"Mud\": \"brown\"}", "\"Mud\""},
                   Case{"{\"Mud\": 7}", "\"Mud\""}, Case{"{}", "no colours"}, Case{"{", "not a JSON object"}}) {
        try {
            Palette::Parse(c.json, "palette.json");
            // Reached only when Parse returns, so accepting a broken file fails the test as surely
            // as a wrong message does.
            ADD_FAILURE() << c.json << " was taken";
        } catch (const LevelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ColorDistance, MatchesPublishedCiede2000Pairs) {
    struct Case {
        glm::vec3 lab1, lab2;
        float expected;
    };
    // The first pair is about 4.00 apart by plain distance in Lab but 2.04 by this formula, so a
    // simple Euclidean distance would fail.
    for (auto c : {Case{{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f}, Case{{50, 0, 0}, {50, -1, 2}, 2.3669f},
                   Case{{50, 2.5f, 0}, {73, 25, -18}, 27.1492f}, Case{{50, 2.5f, 0}, {50, 0, -2.5f}, 4.3065f},
                   Case{{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f}})
        EXPECT_NEAR(LabDistance(c.lab1, c.lab2), c.expected, 1e-3f);
    glm::vec3 white = ToLab({1, 1, 1}), red = ToLab({1, 0, 0});
    EXPECT_NEAR(white.x, 100, 0.01f);
    // White has to sit on the neutral axis; a wrong white point would show up here as a tint.
    EXPECT_NEAR(glm::length(glm::vec2(white.y, white.z)), 0, 0.01f);
    EXPECT_NEAR(red.x, 53.24f, 0.05f);
    EXPECT_NEAR(red.y, 80.09f, 0.05f);
    EXPECT_NEAR(red.z, 67.20f, 0.05f);
}

TEST(ChooseColors, OffersLookAlikesInStepsAndDistinctExtras) {
    auto palette = Palette::Load(testing::AssetsFolder() / "palette.json");
    using Names = std::vector<const char*>;
    for (auto names : {Names{"Cherry", "Peach", "Clover", "Lemon"}, Names{"Ocean"}, Names{"Caramel", "Bubblegum"}}) {
        SCOPED_TRACE(names[0]);
        std::vector<PaletteColor> level;
        for (auto name : names) level.push_back(*palette.FindName(name));
        auto choices = ChooseColors(palette, level);

        ASSERT_EQ(choices.nearest.size(), level.size());
        ASSERT_EQ(choices.nearer.size(), level.size());
        EXPECT_EQ(choices.extra.size(), 4u);
        // The level's own hex values go in first, so a choice that repeats one of them counts as a
        // duplicate too. Four level colours need 4 + 4 + 4 choices, sixteen different colours in
        // all.
        std::set<std::string> seen;
        for (auto& c : level) seen.insert(c.hex);
        for (auto* list : {&choices.nearest, &choices.nearer, &choices.extra}) {
            for (auto& choice : *list) {
                ASSERT_EQ(choice.colors.size(), 1u);
                EXPECT_TRUE(seen.insert(choice.colors[0].hex).second) << choice.colors[0].name << " offered twice";
            }
        }
        // Distance to the closest of the level's colours, since a look-alike of one colour may lie
        // nearer to another.
        auto closest = [&](const PaletteColor& c) {
            float d = 1e9f;
            for (auto& l : level) d = std::min(d, ColorDistance(c.rgb, l.rgb));
            return d;
        };
        float farthestLookAlike = 0;
        for (size_t i = 0; i < level.size(); ++i) {
            float nearest = ColorDistance(choices.nearest[i].colors[0].rgb, level[i].rgb);
            // Entry i of both lists belongs to level colour i, and despite the names, nearer is
            // the step farther away.
            EXPECT_LE(nearest, ColorDistance(choices.nearer[i].colors[0].rgb, level[i].rgb));
            farthestLookAlike = std::max(farthestLookAlike, closest(choices.nearest[i].colors[0]));
        }
        for (auto& extra : choices.extra)
            EXPECT_GT(closest(extra.colors[0]), farthestLookAlike) << extra.colors[0].name;
    }
}

}  // namespace
}  // namespace tincture
