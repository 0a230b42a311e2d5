/*
 * Tests the services round a level: the timing of interstitials, the slow-frame governor, haptics,
 * the colour palette with the marketing piece, and the size of the scene picture. The components
 * run in a small test scene, and the platform behind them is replaced through static hooks that
 * record what was asked for. Those hooks, like the config and player records the tests set, are
 * reached through statics, so a test that sets a hook also clears it. Where exact counts matter,
 * timers and averages are set by hand instead of waiting for frames.
 */
#include <gtest/gtest.h>

#include "engine/gfx/light.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/physics/soft_body_solver.h"
#include "game/framework/input_manager.h"
#include "game/level/color_palette.h"
#include "game/level/marketing_piece.h"
#include "game/presentation/haptic_manager.h"
#include "game/presentation/performance_manager.h"
#include "game/presentation/scene_picture.h"
#include "game/sdkglue/ad_front_end.h"
#include "game/sdkglue/ad_manager.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture {
namespace {

// An ad front end that counts the interstitials asked for and closes each at once.
class AdTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Records each placement, then either runs the completion at once or keeps it in pending,
        // so that a test can hold an offer open and end it itself.
        AdFrontEnd::Current = {
            .isInterstitialAvailable = [this] { return available; },
            .showInterstitial =
                [this](std::function<void()> completion, const std::string& placement) {
                    placements.push_back(placement);
                    if (closeAtOnce)
                        completion();
                    else
                        pending = std::move(completion);
                },
        };
        // Made first, because the subscription below goes through InputManager::Instance().
        engine::Object::Create("InputManager").AddComponent<DefaultInputManager>();
        ads = &engine::Object::Create("AdManager").AddComponent<AdManager>();
        InputManager::Instance()->InputUpEvent.Subscribe(*ads, [this](glm::vec2) { ++released; });
    }
    void TearDown() override {
        // The hooks hold this fixture's address and must not outlast it.
        AdFrontEnd::Current = {};
        GameSceneTest::TearDown();
    }

    AdManager* ads = nullptr;
    bool available = true, closeAtOnce = true;
    std::vector<std::string> placements;
    std::function<void()> pending;
    int released = 0;
};

// The grace is 1 second, and the level is 2 so that the first level's own grace does not apply.
// The calls come at 0.5 s, inside the grace, at 1.5 s, past it but under the threshold of 2, and
// then with the timer set to 2.
TEST_F(AdTest, EachTriggerWaitsForItsThresholdAndTheStartGrace) {
    Config().SessionNoInterTimer = 1;
    Config().InterStopDyeTimer = 2;
    Config().InterPickColorTimer = 3;
    Player().CurrentLevel = 2;
    ads->OnLevelStart();
    RunSeconds(0.5);
    ads->OnStopDye();  // in the grace
    RunSeconds(1.0);
    ads->OnStopDye();  // past the grace, below its threshold
    // Set by hand, since frame steps would only land near the threshold. At 2, picking a colour,
    // which needs 3, is still refused, and stopping the dye is let through: the threshold itself
    // counts.
    ads->_timer = 2;
    ads->OnPickColor();                             // below its own
    InputManager::Instance()->OnInputDown({1, 1});  // a finger held on a piece
    ads->OnStopDye();                               // exactly at its threshold
    // A single entry also shows that the three earlier calls were refused.
    EXPECT_EQ(placements, std::vector<std::string>{"stop_dye"});
    // The completion lets the held finger go and starts the wait again.
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(ads->_timer, 0);
    EXPECT_FALSE(ads->IsQueued);
}

// The values that must not be used are 100, far out of reach, so an ad can appear only if the
// first level's grace of 2 and the onboarded threshold of 0 are the ones read. It is refused at
// 1.9 s and shown at 2.1 s.
TEST_F(AdTest, TheFirstLevelHasItsOwnGraceAndOnboardedPlayersTheirOwnThresholds) {
    Config().FirstLevelNoInterTimer = 2;
    Config().SessionNoInterTimer = 100;
    Config().InterNextButtonTimer = 100;
    Config().OnboardedInterNextButtonTimer = 0;
    Config().OnboardedInterProgress = 1;
    Player().CurrentLevel = 1;
    ads->OnLevelStart();
    RunSeconds(1.9);
    ads->OnNextPiece();
    EXPECT_TRUE(placements.empty());
    RunSeconds(0.2);
    ads->OnNextPiece();
    EXPECT_EQ(placements, std::vector<std::string>{"next_piece"});
}

TEST_F(AdTest, AnOfferUnderWayDropsTheNextUntilItsCompletion) {
    // With no grace and no thresholds, only an offer still open can hold the next one back.
    Config().FirstLevelNoInterTimer = 0;
    Config().InterStopDyeTimer = Config().InterPickColorTimer = Config().InterLevelEndTimer = 0;
    closeAtOnce = false;
    ads->OnLevelStart();
    Run();
    ads->OnStopDye();
    ads->OnPickColor();
    ads->OnLevelEnd();
    // Three triggers, one placement: the two that came during the offer are dropped and not saved
    // for later, as the list after the completion shows.
    EXPECT_EQ(placements.size(), 1u);
    EXPECT_TRUE(ads->IsQueued);
    // Ends the offer as closing the ad would, after which the next trigger is accepted.
    pending();
    ads->OnLevelEnd();
    EXPECT_EQ(placements, (std::vector<std::string>{"stop_dye", "level_end"}));
}

TEST_F(AdTest, WithoutAnAdNothingIsOfferedAndWithoutAFrontEndTheCompletionRunsAtOnce) {
    Config().FirstLevelNoInterTimer = 0;
    Config().InterStopDyeTimer = 0;
    ads->OnLevelStart();
    Run();
    available = false;
    ads->OnStopDye();
    EXPECT_TRUE(placements.empty());
    // showInterstitial is left empty here, so the manager has to run the completion itself.
    // Without that it would stay queued and refuse each later offer.
    AdFrontEnd::Current = {.isInterstitialAvailable = [] { return true; }};
    // Any value but zero will do; it lets the reset by the completion be seen.
    ads->_timer = 5;
    ads->OnStopDye();
    EXPECT_FLOAT_EQ(ads->_timer, 0);
    EXPECT_FALSE(ads->IsQueued);
}

class PerformanceTest : public testing::GameSceneTest {
protected:
    PerformanceManager& Governor() {
        return engine::Object::Create("PerformanceManager").AddComponent<PerformanceManager>();
    }
    // Frame times in seconds: ten frames a second against sixty.
    static constexpr float kSlow = 1.0f / 10, kFast = 1.0f / 60;
};

// With a threshold of 5, five slow frames bring the count to 5 and nothing happens; a fast one
// takes it to 4, a slow one back to 5, and only the next, the sixth, raises the mode.
TEST_F(PerformanceTest, AModeRisesOnlyAfterMoreSlowFramesThanTheThreshold) {
    Config().PerformanceBadFrameCount = 5;
    auto& governor = Governor();
    auto* solver = &engine::Object::Create("Solver").AddComponent<engine::SoftBodySolver>();
    // Step is called directly with the average preset, so the count follows from these calls
    // alone.
    governor.avg = kSlow;
    for (int i = 0; i < 5; ++i) governor.Step(kSlow);
    EXPECT_EQ(Player().PerformanceMode, 0);
    governor.avg = kFast;
    governor.Step(kFast);  // a fast frame wears the count down by one
    EXPECT_EQ(governor.BadFrames(), 4);
    governor.avg = kSlow;
    governor.Step(kSlow);
    EXPECT_EQ(Player().PerformanceMode, 0);
    governor.Step(kSlow);
    EXPECT_EQ(Player().PerformanceMode, 1);
    // Mode 1 switches the soft body solver off, and the count and average start afresh, so slow
    // frames from before do not count towards the next mode.
    EXPECT_FALSE(solver->Enabled());
    EXPECT_EQ(governor.BadFrames(), 0);
    EXPECT_FLOAT_EQ(governor.avg, 0);
}

TEST_F(PerformanceTest, APausedGameIsNotCountedSlow) {
    Config().PerformanceBadFrameCount = 3;
    auto& governor = Governor();
    engine::Time::SetScale(0);
    // Ten times the threshold of 3, so a pause taken for slowness would surely raise the mode.
    Run(30);
    // The time scale is global and would stay at 0 for the tests after this one.
    engine::Time::SetScale(1);
    EXPECT_EQ(Player().PerformanceMode, 0);
    EXPECT_EQ(governor.BadFrames(), 0);
}

TEST_F(PerformanceTest, ModeTwoTurnsTheShadowsOffAndRemovesTheGovernor) {
    Player().PerformanceMode = 2;
    auto& sun = engine::Object::Create("Sun").AddComponent<engine::Light>();
    // The Ref turns false once its object is destroyed, which a plain reference could not show.
    engine::Ref<PerformanceManager> governor(&Governor());
    Run(2);
    EXPECT_FALSE(sun.settings.shadows);
    EXPECT_FALSE(governor);
    EXPECT_EQ(Player().PerformanceMode, 2);
}

TEST_F(PerformanceTest, TheResolutionIsLoweredOncePerRun) {
    // The flag is static and an earlier test's governor may have set it, so it is cleared first.
    PerformanceManager::ResolutionLowered = false;
    std::vector<glm::ivec2> set;
    PerformanceManager::WindowSize = [] { return glm::ivec2(720, 1560); };
    PerformanceManager::SetRenderResolution = [&set](glm::ivec2 resolution) { set.push_back(resolution); };
    Governor();
    // Takes the first governor away as a change of scene would. The second finds the flag still
    // set and leaves the resolution alone, hence one entry in the list.
    engine::World::Clear();
    Governor();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0], glm::ivec2(720, 1560));
    EXPECT_EQ(PerformanceManager::DeviceScreen({1080, 2340}), glm::ivec2(1080, 2340));
    PerformanceManager::WindowSize = {};
    PerformanceManager::SetRenderResolution = {};
}

TEST(Haptics, APresetPlaysUnlessSkippedOrSwitchedOff) {
    std::vector<HapticPreset> played;
    HapticManager::PlayPreset = [&played](HapticPreset preset) { played.push_back(preset); };
    HapticManager haptics;
    // The player record is shared by the whole program, so the switch is set before use and put
    // back at the end.
    PlayerData::Instance().Model.VibrationDisabled = false;
    haptics.Haptic(HapticPreset::SoftImpact, false);
    haptics.Haptic(HapticPreset::HeavyImpact, /*skipAndroid=*/true);
    PlayerData::Instance().Model.VibrationDisabled = true;
    haptics.Haptic(HapticPreset::Success, false);
    PlayerData::Instance().Model.VibrationDisabled = false;
    // Of the three calls only the first gets through: the second is skipped by its argument, the
    // third by the player's setting.
    EXPECT_EQ(played, std::vector<HapticPreset>{HapticPreset::SoftImpact});
    HapticManager::PlayPreset = {};
}

class PaletteTest : public testing::DrawnSceneTest {
protected:
    static void SetUpTestSuite() { OpenWindow({64, 64}); }
    // Builds one variant for each number of colours: variant n has n colour objects as children
    // and sits at palettes[n - 1].
    ColorPalette& Palette() {
        auto& palette = engine::Object::Create("Palette").AddComponent<ColorPalette>();
        for (int n = 1; n <= ColorPalette::kMaxColors; ++n) {
            auto& variant = engine::Object::Create(std::to_string(n), &palette.GetObject());
            auto& row = variant.AddComponent<PaletteObject>();
            for (int i = 0; i < n; ++i) {
                auto& color = engine::Object::Create("c", &variant);
                color.AddComponent<engine::MeshRenderer>();
                color.AddComponent<ColorActor>();
                row.colors.emplace_back(color);
            }
            palette.palettes.emplace_back(variant);
        }
        return palette;
    }
    static std::vector<std::shared_ptr<engine::Material>> Materials(int count) {
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < count; ++i) {
            // The red channel carries the index in tenths, so a colour tells which material it
            // came from: material 6 has red 0.6.
            materials.push_back(engine::CandyMaterial(glm::vec4(i / 10.0f, 0, 0, 1)));
        }
        return materials;
    }
    // The number of colours of the one active variant, 0 when none is active, and -1 when several
    // are. Once -1 it stays so, as any value but zero leads there again.
    static int Shown(const ColorPalette& palette) {
        int shown = 0;
        for (int n = 1; n <= ColorPalette::kMaxColors; ++n)
            if (palette.palettes[n - 1]->ActiveSelf()) shown = shown ? -1 : n;
        return shown;
    }
};

TEST_F(PaletteTest, ShowsTheVariantForTheColoursUpToSevenAndNoneInSwatchMode) {
    auto& palette = Palette();
    const auto materials = Materials(9);
    palette.SetData({materials.begin(), materials.begin() + 3});
    EXPECT_EQ(Shown(palette), 3);
    // Nine colours are more than the largest variant takes, so the seventh is shown and the last
    // two materials are left out.
    palette.SetData(materials);
    EXPECT_EQ(Shown(palette), 7);
    // The seventh colour of the seventh variant. Its actor and its renderer must hold the very
    // same material, not an equal one.
    auto* last = palette.palettes[6]->Child(6)->GetComponent<ColorActor>();
    EXPECT_EQ(last->Material, materials[6]);
    EXPECT_FLOAT_EQ(last->Color.r, 0.6f);
    EXPECT_EQ(last->GetComponent<engine::MeshRenderer>()->SharedMaterial(), materials[6]);
    Config().ColorPickMode = 1;
    palette.SetData(materials);
    EXPECT_EQ(Shown(palette), 0);
}

TEST_F(PaletteTest, ThePieceReportsItsFirstFillOnceAndItsGrowthStopsAtItsEnd) {
    auto& piece = engine::Object::Create("piece").AddComponent<MarketingPiece>();
    // Asking changes the answer: the first call uses the first fill up.
    EXPECT_TRUE(piece.IsFirstFill());
    EXPECT_FALSE(piece.IsFirstFill());
    piece.OnDye(1);  // no bone: nothing grows
    EXPECT_FLOAT_EQ(piece.Progress, 0);

    auto& bone = engine::Object::Create("bone");
    piece.RootBone = &bone;
    piece.ProgressSpeed = 2;
    piece.FinalScale = glm::vec3(2);
    piece.FinalPosition = glm::vec3(0, 1, 0);
    Run();
    // Enough calls to carry the growth past its end. Progress must stop at 1 and the bone at
    // exactly its final scale and position; an overshoot would show as a scale above 2.
    for (int i = 0; i < 60; ++i) piece.OnDye(1);
    EXPECT_FLOAT_EQ(piece.Progress, 1);
    EXPECT_EQ(bone.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_EQ(bone.GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
}

}  // namespace
}  // namespace tincture

namespace tincture {
namespace {

// The tighter side decides. For 1080x2340 under 720x1280 the factors are 0.667 and 0.547, so the
// height becomes 1280 and the width 1080 * 1280 / 2340 = 590.8, rounded to 591. A screen below the
// cap, as 540x960, is not enlarged, and a cap of zero sets no limit.
TEST(ScenePictureSize, TheScreenShrinksToTheCapKeepingItsAspect) {
    struct Case {
        glm::ivec2 screen, cap, picture;
    };
    for (auto c : {Case{{720, 1280}, {720, 1280}, {720, 1280}}, Case{{1080, 1920}, {720, 1280}, {720, 1280}},
                   Case{{1080, 2340}, {720, 1280}, {591, 1280}}, Case{{540, 960}, {720, 1280}, {540, 960}},
                   Case{{720, 1280}, {0, 0}, {720, 1280}}})
        EXPECT_EQ(ScenePicture::PictureSize(c.screen, c.cap), c.picture) << c.screen.x << "x" << c.screen.y;
}

}  // namespace
}  // namespace tincture
