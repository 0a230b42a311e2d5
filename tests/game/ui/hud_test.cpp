/*
 * Checks the in-game HUD by building the screens from the shared fixture, calling the handlers a
 * level calls as it goes, and reading what is then shown. Config and player values are set before
 * OnLevelStart, which takes them up anew, so one test can walk through several modes on a single
 * build. Flags and visibility are mostly read straight after a call, while fills, fades and slides
 * need RunSeconds to reach their end values. Scales, start heights and fill shares come from
 * static functions and are checked as bare numbers.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/progress_bar.h"
#include "game/ui/stick_button.h"
#include "game/ui/ui_ingame.h"
#include "game/ui/ui_level_progress.h"
#include "game/ui/ui_tweens.h"
#include "tests/game/ui/screens_fixture.h"

namespace tincture {
namespace {

using HudTest = testing::ScreensTest;

TEST_F(HudTest, TheBarHasASegmentBetweenEachTwoPiecesAndShrinksForMany) {
    struct Case {
        int pieces;
        bool wide;
        float scale;
    };
    // The expected values fit 5.5 / pieces, held at 1, with the last argument as an extra factor
    // on wide screens: 5.5 / 11 = 0.5, and 0.5 * 1.1 = 0.55. Five pieces would give 1.1, so they
    // show the cap, and six are the first count that shrinks.
    for (auto c : {Case{5, false, 1}, Case{11, false, 0.5f}, Case{11, true, 0.55f}, Case{6, false, 5.5f / 6}})
        EXPECT_FLOAT_EQ(ProgressBar::SegmentScale(c.pieces, c.wide, 1.1f), c.scale) << c.pieces;

    Config().ActivePiecesMode = 1;
    Build();
    auto* bar = ProgressBar::Instance();
    ASSERT_TRUE(bar);
    bar->OnLevelStart(11);
    ASSERT_EQ(bar->Segments().size(), 10u);
    for (const auto& segment : bar->Segments())
        EXPECT_FLOAT_EQ(segment.object->GetTransform().LocalScale().x, 0.5f * 1.1f);  // 720x1280 is wide
    // The same bar starts a second, shorter level. A frame runs before the count so that removed
    // children are gone; 5 children are the 4 new segments and one child that is not in
    // Segments().
    bar->OnLevelStart(5);
    Run();
    EXPECT_EQ(bar->Segments().size(), 4u);
    EXPECT_EQ(bar->GetObject().ChildCount(), 5) << "the earlier level's segments are gone";
}

TEST_F(HudTest, TheBarFillsTheSegmentBeforeEachNewPieceAndLightsItsDot) {
    Config().ActivePiecesMode = 1;
    Build();
    auto& bar = *ProgressBar::Instance();
    bar.OnLevelStart(3);
    const auto& segments = bar.Segments();
    // At the start only the current piece's dot is lit; the next one waits at the dim alpha.
    EXPECT_FLOAT_EQ(segments[0].dot->Color().a, 1);
    EXPECT_FLOAT_EQ(segments[1].dot->Color().a, ProgressBar::kDimDotAlpha);

    // The argument is the index of the piece being entered. Piece 0 has no segment before it, so
    // even after 1.5 s nothing may have filled.
    bar.OnNextPiece(0);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(segments[0].fill->FillAmount(), 0) << "the first piece fills nothing";

    bar.OnNextPiece(1);
    // Two steps in sequence: by 0.6 s the segment is full but the next dot is not yet fully lit,
    // and by 1.0 s the dot is done. Starting both together would fail the check in between.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(segments[0].fill->FillAmount(), 1);
    EXPECT_LT(segments[1].dot->Color().a, 1) << "the dot waits for the fill";
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(segments[1].dot->Color().a, 1);

    // Three pieces make two segments, each with a dot of its own, so the third piece's dot is the
    // separate FinalDot.
    bar.OnNextPiece(2);
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(bar.FinalDot().dot->Color().a, 1) << "the last piece lights the final dot";
    bar.OnNextPiece(3);  // stepping past the last piece changes nothing
    RunSeconds(1);
}

TEST_F(HudTest, AllPiecesAtOnceHaveNoBar) {
    Config().ActivePiecesMode = 2;
    Build();
    auto& bar = *ProgressBar::Instance();
    bar.OnLevelStart(4);
    EXPECT_TRUE(bar.Segments().empty());
    // There is no segment to fill here, so the call has to cope with an empty list; the test
    // passes if it returns.
    bar.OnNextPiece(1);
}

TEST_F(HudTest, TheStickButtonPressesOnlyOverAPieceAndTakesTheEpicLook) {
    // StartY needs no built scene, so these cases run before Build.
    EXPECT_FLOAT_EQ(StickButton::StartY(0, true), 603.2f);
    EXPECT_FLOAT_EQ(StickButton::StartY(1, false), 368.2f);
    EXPECT_FLOAT_EQ(StickButton::StartY(3, true), 328.2f);
    EXPECT_FLOAT_EQ(StickButton::StartY(2, false), 650);

    Config().AccuracyMode = 2;
    Build();
    auto& stick = *StickButton::Instance();
    stick.OnLevelStart();
    EXPECT_EQ(engine::ui::RectOf(stick.GetObject()).AnchoredPosition().y, 600) << "720x1280 is wide";
    EXPECT_EQ(stick.Shown, StickButton::Look::NotActive);

    stick.OnInputDown();
    EXPECT_FALSE(stick.IsButtonPressed) << "off the pieces a press does nothing";

    // A press counts only after OnPiece has made the button active. The steps below follow one
    // hold: press, slide off, come back, release.
    stick.OnPiece(false);
    stick.OnInputDown();
    EXPECT_TRUE(stick.IsButtonPressed);
    EXPECT_EQ(stick.Shown, StickButton::Look::Pressed);
    stick.OffPiece();
    EXPECT_TRUE(stick.IsActive) << "leaving the piece is ignored while held";
    stick.OnPiece(true);
    EXPECT_EQ(stick.Shown, StickButton::Look::Pressed) << "a checked re-entry keeps the held look";
    // The release returns to Active and not NotActive, because the OffPiece during the hold was
    // ignored and the button still counts as over a piece.
    stick.OnInputUp();
    EXPECT_EQ(stick.Shown, StickButton::Look::Active);

    // Unlocking changes the look, position, scale and face together. The drop is measured from the
    // 600 set at level start.
    stick.OnEpicFillUnlocked();
    EXPECT_EQ(stick.Shown, StickButton::Look::EpicActive);
    EXPECT_EQ(engine::ui::RectOf(stick.GetObject()).AnchoredPosition().y, 600 - StickButton::kEpicDrop);
    EXPECT_FLOAT_EQ(stick.GetTransform().LocalScale().x, StickButton::kEpicScale);
    EXPECT_TRUE(stick.EpicFace->GetObject().ActiveSelf());
    EXPECT_FALSE(stick.NormalFace->GetObject().ActiveSelf());

    // The button is reused from level to level, so a level start must undo the epic state, scale
    // included.
    stick.OnLevelStart();
    EXPECT_FALSE(stick._isEpic);
    EXPECT_FLOAT_EQ(stick.GetTransform().LocalScale().x, 1);
}

TEST_F(HudTest, TheLevelStartShowsTheCaptionTheGoalAndTheStickButtonByMode) {
    Player().CurrentLevel = 1;
    Config().AccuracyMode = 2;
    Config().StickWithButton = 1;
    Build();
    auto& hud = *UIContext::GetElement<UIIngame>();
    // The 22 passed here is not the level shown: the caption reads "Level 1" from the player's
    // CurrentLevel.
    hud.OnLevelStart(22);
    RunSeconds(0.5);
    EXPECT_EQ(hud.AccuracyLevelText->String(), "Level 1");
    EXPECT_TRUE(hud.AccuracyRefHolder->GetObject().ActiveSelf());
    EXPECT_FALSE(hud.ProgressBarObject->ActiveSelf());
    EXPECT_FALSE(hud.HoldToInjectImage->GetObject().ActiveSelf()) << "the stick button needs no hint";
    EXPECT_TRUE(hud.StickButton->GetObject().ActiveSelf());
    EXPECT_FALSE(hud.EpicFillButton->GetObject().ActiveSelf()) << "no rewarded ad is loaded";
    EXPECT_TRUE(hud.IsCanvasActive());

    // The second start on the same HUD must undo the first, so what was shown is now hidden and
    // the reverse. No time runs in between, as visibility switches at once.
    Config().AccuracyMode = 0;
    Config().StickWithButton = 0;
    hud.OnLevelStart(22);
    EXPECT_TRUE(hud.LevelText->GetObject().ActiveSelf());
    EXPECT_FALSE(hud.AccuracyRefHolder->GetObject().ActiveSelf());
    EXPECT_TRUE(hud.HoldToInjectImage->GetObject().ActiveSelf());
    EXPECT_FALSE(hud.StickButton->GetObject().ActiveSelf());
}

TEST_F(HudTest, TheFirstDyeShowsTheNextButtonOfItsLocationOnce) {
    Config().FillMode = 1;
    Config().ActivePiecesMode = 1;
    Build();
    auto& hud = *UIContext::GetElement<UIIngame>();
    struct Case {
        int location;
        engine::ui::Button* shown;
    };
    for (auto c :
         {Case{0, hud.NextButton.TryGet()}, Case{1, hud.NextButton2.TryGet()}, Case{2, hud.NextButton3.TryGet()},
          // No location of its own, and no no-fill syringe to move on once empty: the stand-in shows.
          Case{3, hud.NextButton2.TryGet()}}) {
        Config().NextButtonLocation = c.location;
        // Each pass starts the level again, which clears the button left by the previous location
        // so that OnFirstDye can show one afresh.
        hud.OnLevelStart(22);
        hud.OnFirstDye("1");
        EXPECT_TRUE(hud._isNextButtonShowing) << c.location;
        // The showing flag is set at once, but the button slides in, so its position is compared
        // with RestX only after the slide.
        RunSeconds(0.4);
        for (auto* button : {hud.NextButton.TryGet(), hud.NextButton2.TryGet(), hud.NextButton3.TryGet()}) {
            EXPECT_EQ(button->GetObject().ActiveSelf(), button == c.shown) << c.location;
            if (button == c.shown) {
                EXPECT_NEAR(engine::ui::RectOf(button->GetObject()).AnchoredPosition().x, RestX(*button), 0.5f);
            }
        }
    }

    // The other path to Next: with the fill mode off the first dye is ignored, and OnPieceSettled
    // brings the button instead.
    Config().FillMode = 0;
    hud.OnLevelStart(22);
    hud.OnFirstDye("1");
    EXPECT_FALSE(hud._isNextButtonShowing) << "only the fill mode shows Next";
    hud.OnPieceSettled();
    EXPECT_TRUE(hud._isNextButtonShowing) << "without the fill mode Next comes once a piece has landed";
}

TEST_F(HudTest, TheEpicFillButtonNeedsItsModesAndALoadedAd) {
    Config().ActivePiecesMode = 2;
    Config().EpicFillMode = 1;
    Config().StickWithButton = 1;
    Build();
    auto& hud = *UIContext::GetElement<UIIngame>();
    hud.OnLevelStart(22);
    EXPECT_FALSE(hud.EpicFillButton->GetObject().ActiveSelf());
    // The ad arrives while the level is already running, so the button must react to the Loaded
    // event and not only to the level start.
    LoadRewarded();
    RewardedAds::Loaded.Raise();
    RunSeconds(0.6);
    EXPECT_TRUE(hud.EpicFillButton->GetObject().ActiveSelf());
    EXPECT_NEAR(engine::ui::RectOf(hud.EpicFillButton->GetObject()).AnchoredPosition().x, RestX(*hud.EpicFillButton),
                0.5f);

    // The ad is still loaded, so the mode alone keeps the button hidden.
    Config().EpicFillMode = 0;
    hud.OnLevelStart(22);
    EXPECT_FALSE(hud.EpicFillButton->GetObject().ActiveSelf());
}

TEST(LevelProgress, FillsBetweenTheEndsByState) {
    // With 4 as the second argument, state 0 stays at the 0.17 passed in, state 1 stands at half
    // and state 2 is already full.
    EXPECT_FLOAT_EQ(UILevelProgress::FillForState(2, 4, 0.17f), 1);
    EXPECT_FLOAT_EQ(UILevelProgress::FillForState(0, 4, 0.17f), 0.17f);
    EXPECT_FLOAT_EQ(UILevelProgress::FillForState(1, 4, 0.17f), 0.5f);
}

}  // namespace
}  // namespace tincture
