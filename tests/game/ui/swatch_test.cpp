/*
 * Starts levels on the colour swatch with hand-made materials and extra colours, then reads back
 * its buttons, their selected and rewarded flags and its raycaster. The swatch comes from the
 * screens that the base fixture builds, while one headless window serves the whole suite.
 * Configuration and player level are read again at each OnLevelStart, so a test changes them first
 * and then starts the level. Each start replaces the buttons, so pointers from an earlier one must
 * not be kept.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/window.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_color_swatch.h"
#include "tests/game/ui/screens_fixture.h"

namespace tincture {
namespace {

// Materials need the GPU for their shader.
class SwatchTest : public testing::ScreensTest {
public:
    // Runs before the first fixture object is constructed. The red, green and blue members build
    // materials in their initialisers, so creating the window in SetUp would be too late.
    static void SetUpTestSuite() {
        window = std::make_unique<engine::Window>(engine::WindowOptions{.size = glm::ivec2(64, 64), .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }
    static inline std::unique_ptr<engine::Window> window;

protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // These must follow the base SetUp, which replaces the configuration and resets the
        // player, and precede Build, so that the screens wake with them.
        Config().ColorPickMode = 1;
        Config().AccuracyMode = 0;
        Config().NewColorsMode = 0;
        Player().CurrentLevel = 3;
        Build();
        swatch = UIContext::GetElement<UIColorSwatch>();
    }

    static std::shared_ptr<engine::Material> Material(glm::vec4 color) {
        auto material = engine::CandyMaterial(color);
        material->SetColor(ColorData::kMainColor, color);
        return material;
    }
    // Every dye is its own ColorData of the same colour, so a choice of two dyes differs from a
    // single one only in its count, which decides whether it may stand in for a nearer colour.
    static std::shared_ptr<LevelColor> Choice(glm::vec4 color, int dyes = 1) {
        auto choice = std::make_shared<LevelColor>();
        for (int i = 0; i < dyes; ++i) {
            auto data = std::make_shared<ColorData>();
            data->Main = color;
            choice->Colors.push_back(data);
        }
        return choice;
    }
    // Counting over all the buttons shows that picking one has released the other, which a look at
    // a single button would miss.
    int Selected() const {
        auto buttons = swatch->Buttons();
        return static_cast<int>(
            std::count_if(buttons.begin(), buttons.end(), [](UIColor* b) { return b->IsSelected; }));
    }
    int Rewarded() const {
        auto buttons = swatch->Buttons();
        return static_cast<int>(
            std::count_if(buttons.begin(), buttons.end(), [](UIColor* b) { return b->IsRewarded; }));
    }

    UIColorSwatch* swatch = nullptr;
    std::shared_ptr<engine::Material> red = Material({1, 0, 0, 1}), green = Material({0, 1, 0, 1}),
                                      blue = Material({0, 0, 1, 1});
};

TEST_F(SwatchTest, OneButtonPerDistinctMaterialAndTheBackgroundForEveryMaterial) {
    EXPECT_EQ(UIColorSwatch::BackgroundIndexFor(1), 0);
    EXPECT_EQ(UIColorSwatch::BackgroundIndexFor(2), 0);
    EXPECT_EQ(UIColorSwatch::BackgroundIndexFor(4), 2);

    // Red is listed twice through the same pointer: three buttons result, but the background goes
    // by all four entries, and BackgroundIndexFor(4) is 2.
    swatch->OnLevelStart({red, green, red, blue}, {}, {}, {});
    auto buttons = swatch->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->Data->Colors[0]->Main, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(buttons[0]->IsSelected);
    EXPECT_EQ(swatch->FirstLevelColor, buttons[0]->Data);
    for (int i = 0; i < static_cast<int>(swatch->RecommendedBackgrounds.size()); ++i)
        EXPECT_EQ(swatch->RecommendedBackgrounds[i]->Enabled(), i == 2) << i;

    swatch->OnLevelStart({red, green}, {}, {}, {});
    EXPECT_EQ(swatch->Buttons().size(), 2u) << "the last level's buttons are gone";
}

TEST_F(SwatchTest, TheDrawnRowMakesExtraColoursRewarded) {
    auto extras = std::vector{Choice({1, 1, 0, 1}), Choice({0, 1, 1, 1}, 2), Choice({1, 0, 1, 1})};
    // With a single row the draw has one possible outcome. The row is longer than the three extras
    // and its surplus entries add nothing: 1 level colour + 3 extras = 4 buttons, 3 of them
    // rewarded.
    Config().ColorSwatchRewardedList = std::vector<std::vector<int>>{{1, 1, 1, 1, 1}};
    swatch->OnLevelStart({red}, extras, {}, {});
    EXPECT_EQ(swatch->Buttons().size(), 4u);
    EXPECT_EQ(Rewarded(), 3);
    EXPECT_TRUE(swatch->Buttons()[1]->RewardedImage->GetObject().ActiveSelf());

    Config().ColorSwatchRewardedList = std::vector<std::vector<int>>{{0, 0, 0, 0, 0}};
    swatch->OnLevelStart({red}, extras, {}, {});
    EXPECT_EQ(Rewarded(), 0);

    // The extras are dropped only with both in place, level 1 and the setting; the starts above
    // ran at level 3.
    Player().CurrentLevel = 1;
    Config().FirstLevelNoExtraColors = 1;
    swatch->OnLevelStart({red}, extras, {}, {});
    EXPECT_EQ(swatch->Buttons().size(), 1u) << "the first level offers only its own colours";
}

TEST_F(SwatchTest, NewColoursJoinTheCentredGroupAndTheLeftmostIsPicked) {
    Config().AccuracyMode = 2;
    Config().NewColorsMode = 1;
    auto nearer = std::vector{Choice({0.9f, 0.1f, 0.1f, 1}), Choice({0.1f, 0.9f, 0.1f, 1})};
    swatch->OnLevelStart({red, green}, {}, nearer, {});
    auto buttons = swatch->Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(Selected(), 1);
    // The pick goes by place on the screen, so the expected button is found by its smallest
    // anchored x and not by its index.
    auto leftmost = *std::min_element(buttons.begin(), buttons.end(), [](UIColor* a, UIColor* b) {
        return engine::ui::RectOf(a->GetObject()).AnchoredPosition().x <
               engine::ui::RectOf(b->GetObject()).AnchoredPosition().x;
    });
    EXPECT_TRUE(leftmost->IsSelected);
    EXPECT_FALSE(swatch->Content->Parent()->ActiveSelf()) << "the scrolling row is hidden in the centred layout";

    // No nearer colours: the single-colour extras stand in; with none of those nothing is mixed in or picked.
    auto extras = std::vector{Choice({1, 1, 0, 1}, 2), Choice({0, 1, 1, 1})};
    // The two-dye extra is passed over and the single one joins: 2 + 1 = 3 buttons.
    swatch->OnLevelStart({red, green}, extras, {}, {});
    EXPECT_EQ(swatch->Buttons().size(), 3u);
    swatch->OnLevelStart({red, green}, {Choice({1, 1, 0, 1}, 2)}, {}, {});
    EXPECT_EQ(swatch->Buttons().size(), 2u);
    EXPECT_TRUE(swatch->Buttons()[0]->IsSelected) << "the first level colour stays picked";
}

TEST_F(SwatchTest, TheSwatchTakesNoTouchWhileItScrollsIn) {
    swatch->OnLevelStart({red, green}, {}, {}, {});
    EXPECT_TRUE(swatch->IsCanvasActive());
    EXPECT_FALSE(swatch->Raycaster()->Enabled());
    // After 0.9 s the touch is still off and after 1.1 s it is on; the margin on both sides keeps
    // the check independent of the exact frame.
    RunSeconds(0.9);
    EXPECT_FALSE(swatch->Raycaster()->Enabled());
    RunSeconds(0.2);
    EXPECT_TRUE(swatch->Raycaster()->Enabled());

    Config().ColorPickMode = 0;
    swatch->OnLevelStart({red}, {}, {}, {});
    EXPECT_FALSE(swatch->IsCanvasActive()) << "the 3D palette is used instead";
}

TEST_F(SwatchTest, ARewardedColourIsFreeOnlyAfterItsVideoPays) {
    Config().ColorSwatchRewardedList = std::vector<std::vector<int>>{{1}};
    swatch->OnLevelStart({red}, {Choice({1, 1, 0, 1})}, {}, {});
    UIColor& locked = *swatch->Buttons()[1];
    EXPECT_TRUE(locked.LoadingImage->GetObject().ActiveSelf()) << "no ad is loaded yet";

    // This ad is ready but does not pay. Its show calls the completion at once, so the result can
    // be checked without running a frame.
    LoadRewarded([] { return false; });
    locked.OnColorSelect();
    EXPECT_TRUE(locked.IsRewarded);
    EXPECT_FALSE(locked.IsSelected);

    LoadRewarded();
    locked.OnColorSelect();
    EXPECT_FALSE(locked.IsRewarded);
    EXPECT_TRUE(locked.IsSelected);
    EXPECT_EQ(Selected(), 1);
}

}  // namespace
}  // namespace tincture
