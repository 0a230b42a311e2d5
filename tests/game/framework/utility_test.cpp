/*
 * Checks the small helpers for rounding, colours, shuffling, seeding, scaling and scrolling, and
 * the stored integer. Most tests are tables of inputs with results worked out by hand, so a
 * changed rounding or clamping rule shows up as a specific failing row. Tests that need scene
 * objects use a Frames fixture, and the SavedInt test uses a temporary preference store.
 */
#include "game/framework/utility.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/extensions.h"
#include "game/framework/saved_int.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture {
namespace {

TEST(Extensions, Round10GoesToTheNearestTenHalvesToEven) {
    struct Case {
        int value;
        bool toLess;
        int result;
    };
    // The flag matters on halves only: 15 lies between 10 and 20, where the even rule would pick
    // 20, but toLess picks 10. Less means toward minus infinity, so -25 becomes -30. Without the
    // flag 35 is 3.5 tens and goes to 4, while 25 is 2.5 tens and goes to 2.
    for (auto c : {Case{35, false, 40}, Case{25, false, 20}, Case{25, true, 20}, Case{30, true, 30}, Case{0, true, 0},
                   Case{15, true, 10}, Case{44, true, 40}, Case{46, false, 50}, Case{-25, true, -30}})
        EXPECT_EQ(IntegerExtensions::Round10(c.value, c.toLess), c.result) << c.value << " " << c.toLess;
    EXPECT_EQ(IntegerExtensions::Round10(25), 20);
}

TEST(Extensions, RoundingToAStepSendsHalvesToTheEvenMultiple) {
    struct Case {
        float value, step, result;
    };
    // The evenness is that of the multiple, not of the result: 0.75 / 0.5 = 1.5 rounds to 2 steps,
    // and 1.25 / 0.5 = 2.5 also rounds to 2 steps, so both give 1.
    for (auto c : {Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{0.75f, 0.5f, 1}, Case{1.25f, 0.5f, 1}, Case{7, 5, 5}})
        EXPECT_FLOAT_EQ(Utility::RoundToN(c.value, c.step), c.result) << c.value << " " << c.step;
    EXPECT_EQ(Vector3Extensions::Snap({2.5f, 3.5f, -0.4f}, 1), glm::vec3(2, 4, 0));
}

TEST(Extensions, AnalyticsNamesAreLowerCaseWithUnderscores) {
    EXPECT_EQ(StringExtensions::AnalyticsFix("Light Blue Part 2"), "light_blue_part_2");
    EXPECT_EQ(BooleanExtensions::ToInt(true) + BooleanExtensions::ToInt(false), 1);
}

TEST(Utility, RotatesCounterClockwise) {
    auto turned = Utility::Rotate({1, 0}, 90);
    // The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance.
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
}

TEST(Utility, BrightnessMovesEachChannelTowardWhiteOrBlack) {
    struct Case {
        glm::u8vec4 color;
        float factor;
        glm::vec4 result;
    };
    // A positive factor covers that share of the way to 255: 100 + 155 * 0.5 = 177.5. A negative
    // one scales down: 100 * 0.5 = 50. Results are in 0..1, and the input alpha of 7 is replaced
    // by 1.
    for (auto c : {Case{{100, 0, 255, 7}, 0.5f, {177.5f / 255, 127.5f / 255, 1, 1}},
                   Case{{100, 0, 255, 7}, -0.5f, {50.0f / 255, 0, 127.5f / 255, 1}}}) {
        auto got = Utility::ChangeColorBrightness(c.color, c.factor);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.result[i], 1e-6) << c.factor << " channel " << i;
    }
}

TEST(Utility, ValueOfAColourScalesWithoutClamping) {
    auto brighter = ColorExtensions::MakeBrighter({0.5f, 0.25f, 0, 0.3f});
    // Brighter multiplies by four, 0.5 to 2, and may pass 1; darker divides by four, 0.8 to 0.2.
    // Brighter also replaces the alpha of 0.3 with 1.
    EXPECT_NEAR(brighter.r, 2, 1e-5);
    EXPECT_NEAR(brighter.g, 1, 1e-5);
    EXPECT_NEAR(brighter.b, 0, 1e-5);
    EXPECT_EQ(brighter.a, 1);
    auto darker = ColorExtensions::MakeDarker({0.2f, 0.4f, 0.8f, 1});
    EXPECT_NEAR(darker.b, 0.2f, 1e-5);
    EXPECT_NEAR(darker.r, 0.05f, 1e-5);
}

TEST(Utility, ShuffleKeepsTheItemsAndLeavesShortListsAlone) {
    std::vector<int> one = {7};
    Utility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[i] = i;
    auto shuffled = many;
    Utility::Shuffle(shuffled);
    // Fifty items make an unchanged order practically impossible, since it is one of 50!
    // arrangements. Sorting afterwards proves that nothing was lost or doubled.
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
    // An empty list yields the type's default value instead of an out-of-range read.
    EXPECT_EQ(Utility::GetRandom(std::vector<int>{}), 0);
}

TEST(Utility, ThreadSeedWrapsLikeThirtyTwoBitArithmetic) {
    // The seed is the first argument times 31 plus the second: 2 * 31 + 5 = 67.
    EXPECT_EQ(Utility::ThreadSafeRandom::SeedFor(2, 5), 67);
    // The expected value is multiplied as unsigned because signed overflow is undefined in C++;
    // modulo 2^32 it is 2147483617.
    EXPECT_EQ(Utility::ThreadSafeRandom::SeedFor(0x7fffffff, 0), static_cast<std::int32_t>(0x7fffffffu * 31u));
}

class Scaling : public engine::testing::Frames {};

TEST_F(Scaling, ScaleAroundKeepsThePivotInPlace) {
    auto& transform = engine::Object::Create("thing").GetTransform();
    transform.SetLocalPosition({2, 0, 0});
    Utility::ScaleAround(transform, {1, 0, 0}, glm::vec3(3));
    // The object stands 1 from the pivot at x = 1; tripled, that offset is 3, so it lands at 1 + 3
    // = 4.
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(3));
}

TEST(SavedInt, StoresZeroWhenReadFirstAndAddsInPlace) {
    kivra::testing::TemporaryStore store;
    SavedInt wins("wins");
    EXPECT_EQ(wins.Value(), 0);
    EXPECT_TRUE(store.Prefs().HasKey("wins"));
    // Add returns something that can be incremented in place, and both steps reach the store: 0 +
    // 4 + 1 = 5.
    ++wins.Add(4);
    EXPECT_EQ(store.Prefs().GetInt("wins"), 5);
    wins.Delete();
    EXPECT_FALSE(store.Prefs().HasKey("wins"));
}

}  // namespace
}  // namespace tincture

namespace tincture {
namespace {

class ScrollMaths : public engine::testing::Frames {};

TEST_F(ScrollMaths, ScrollDistanceIsAShareOfWhatTheViewHides) {
    auto& view = engine::Object::Create("view");
    engine::ui::RectOf(view).SetSize({1000, 1000});
    auto& content = engine::Object::Create("content", &view);
    engine::ui::RectOf(content).SetSize({1000, 3000});
    auto& scroll = view.AddComponent<engine::ui::ScrollView>();
    scroll.SetContent(engine::ui::RectOf(content));

    const CentreBox box = Extentions::TransformBoundsTo(&engine::ui::RectOf(content), engine::ui::RectOf(view));
    EXPECT_EQ(box.size, glm::vec3(1000, 3000, 0));
    EXPECT_EQ(Extentions::TransformBoundsTo(nullptr, engine::ui::RectOf(view)).size, glm::vec3(0));
    // The view hides 3000 - 1000 = 2000 units along axis 1, so 500 of them are a quarter.
    EXPECT_FLOAT_EQ(Extentions::NormalizeScrollDistance(scroll, 1, 500), 0.25f);
    EXPECT_THROW(
        {
            try {
                Extentions::NormalizeScrollDistance(scroll, 3, 1);
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
                // Rethrown so that EXPECT_THROW still sees the exception after its text was
                // checked.
                throw;
            }
        },
        std::out_of_range);
}

}  // namespace
}  // namespace tincture
