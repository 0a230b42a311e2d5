/*
 * Checks what follows a level: the accuracy screens, the win screen, and the reveal that offers a
 * new tool model. The pixel counts give a score, the score is added to the player's stored
 * progress, and a full bar raises OnNewModelLevelReached, which the fixture counts in reveals. The
 * same event opens the model's camera and offer, which change the player's model, skins and
 * rejection count. Timed steps are checked just before and just after they are due, and repeated
 * or late calls must not act twice.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/level/level_manager.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/tools/tool_models.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/new_model_canvas.h"
#include "game/ui/ui_accuracy.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/win_screen.h"
#include "tests/game/ui/screens_fixture.h"

namespace tincture {
namespace {

// Holds the accuracy screen, the pixel calculator that feeds it, and a count of how often the
// reveal was asked for. Counting the event lets the accuracy tests tell a second raise from the
// first.
class ResultsTest : public testing::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Config().AccuracyMode = 2;
        Config().NoThanksTime = 3;
        Build();
        calculator = &engine::Object::Create("Pixels").AddComponent<PixelCalculatorWithJob>();
        screen = UIContext::GetElement<UIAccuracy>();
        LevelManager::OnNewModelLevelReached.Subscribe(*calculator, [this] { ++reveals; });
    }
    // Counts that score p: (p - 5) of every 100 pixels completed.
    void Score(int percent) {
        // The screen scores 5 plus the completed share. For 60 this sets 55 completed and 45 not,
        // and 55 + 5 = 60. The percent must be at least 5, or the completed count turns negative.
        calculator->CompletedPixels = percent - 5;
        calculator->NotCompletedPixels = 100 - (percent - 5);
    }
    // The button waits to the right of its resting place, so a value above RestX means it has not
    // come in or has been sent out again.
    float NextX() const { return engine::ui::RectOf(screen->NextButton->GetObject()).AnchoredPosition().x; }

    PixelCalculatorWithJob* calculator = nullptr;
    UIAccuracy* screen = nullptr;
    int reveals = 0;
};

TEST_F(ResultsTest, ALevelThatFillsTheBarRevealsTheModelWhenTheCountUpEnds) {
    Config().ProgressAmountForNewSyringe = 300;
    Player().AccuracyProgress = 250;
    Score(60);
    screen->Activate();
    // The bar starts from the old progress, 250 / 300, while the record already holds 250 + 60 =
    // 310. Storing at once keeps the score even if the screen is left early.
    EXPECT_NEAR(screen->ProgressFill->FillAmount(), 250.0f / 300, 1e-4f);
    EXPECT_FLOAT_EQ(Player().AccuracyProgress, 310) << "stored while the screen shows";
    EXPECT_FLOAT_EQ(screen->Accuracy(), 60);
    EXPECT_FALSE(screen->RewardedButton->GetObject().ActiveSelf());

    RunSeconds(1.2);
    // 36 is 60 * 1.2 / 2, which fits an even count-up over 2 s.
    EXPECT_EQ(screen->AccuracyText->String(), "Accuracy 36%") << "counting up";
    RunSeconds(1.3);
    EXPECT_EQ(reveals, 0);
    // The checks at 2.5 s and 2.7 s enclose the reveal.
    RunSeconds(0.2);
    EXPECT_EQ(reveals, 1) << "the reveal follows the fill at 2.6 s";
    // 310 / 300 is more than the bar can show, so it stops at 1, and the stored progress goes back
    // to 0 for the next model.
    EXPECT_FLOAT_EQ(screen->ProgressFill->FillAmount(), 1);
    EXPECT_EQ(screen->AccuracyText->String(), "Accuracy 60%");
    EXPECT_FLOAT_EQ(Player().AccuracyProgress, 0);
    EXPECT_GT(NextX(), RestX(*screen->NextButton)) << "Next never came in";
    EXPECT_FALSE(screen->IsCanvasActive());
    // More time must not raise the event again.
    RunSeconds(3);
    EXPECT_EQ(reveals, 1);
}

TEST_F(ResultsTest, TheRewardedBonusAddsTheLevelAgainAndCloses) {
    Config().ProgressAmountForNewSyringe = 300;
    Config().AccuracyRewardedMultiplier = 1;
    Player().AccuracyProgress = 0;
    Score(80);
    LoadRewarded();
    screen->Activate();
    EXPECT_TRUE(screen->RewardedButton->GetObject().ActiveSelf());
    RunSeconds(3.7);
    // The second bar previews the bonus: 80 / 300 is earned, and with a multiplier of 1 another 80
    // would make 160 / 300.
    EXPECT_NEAR(screen->ProgressFill->FillAmount(), 80.0f / 300, 1e-3f);
    EXPECT_NEAR(screen->RewardedProgressFill->FillAmount(), 160.0f / 300, 1e-3f);
    EXPECT_NEAR(NextX(), RestX(*screen->NextButton), 0.5f) << "Next came in after the wait";

    // The bonus is stored at once and the offer taken away, so it cannot be claimed twice. Next
    // leaves as well, since the screen now closes by itself.
    screen->OnRewarded();
    EXPECT_FLOAT_EQ(Player().AccuracyProgress, 160);
    EXPECT_FALSE(screen->RewardedButton->GetObject().ActiveSelf());
    EXPECT_GT(NextX(), RestX(*screen->NextButton));
    RunSeconds(2.4);
    EXPECT_TRUE(screen->IsCanvasActive());
    RunSeconds(0.2);
    EXPECT_FALSE(screen->IsCanvasActive()) << "closed 2.5 s after the bonus";
    // 160 is below 300, so closing leads to no reveal and the progress is kept.
    EXPECT_EQ(reveals, 0);
    EXPECT_FLOAT_EQ(Player().AccuracyProgress, 160);
}

TEST_F(ResultsTest, AVideoWithoutRewardAndASecondCloseChangeNothing) {
    Config().ProgressAmountForNewSyringe = 300;
    Score(40);
    // The callback's false stands for a video that ended without a reward, so progress stays at
    // the level's own 40 and the offer remains.
    LoadRewarded([] { return false; });
    screen->Activate();
    RunSeconds(4);
    screen->OnRewarded();
    EXPECT_FLOAT_EQ(Player().AccuracyProgress, 40);
    EXPECT_TRUE(screen->RewardedButton->GetObject().ActiveSelf());

    // The close is reported once, to the analytics, with the level just finished and the seconds it was open.
    engine::Object::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // Capture starts right before the close, so earlier lines are not counted. The 4 in the
    // expected line is the time run above.
    kivra::testing::LogCapture log;
    screen->Deactivate();
    screen->Deactivate();
    screen->OnRewarded();
    EXPECT_EQ(log.CountContaining("KivraAnalytics - ResultWindow: "), 1);
    EXPECT_EQ(log.CountContaining("KivraAnalytics - ResultWindow: [0], [], [], [close], [4]"), 1);
}

TEST_F(ResultsTest, NoPixelCountedScoresFive) {
    // Score is not called, so with no pixels to divide by, the share has to come out as 0 and
    // leave just the flat 5.
    screen->Activate();
    RunSeconds(3);
    EXPECT_FLOAT_EQ(screen->Accuracy(), 5);
    EXPECT_EQ(screen->AccuracyText->String(), "Accuracy 5%");
}

TEST_F(ResultsTest, TheScreenWithoutProgressCountsUpAndLeavesTheRecordAlone) {
    auto* plain = UIContext::GetElement<UIAccuracyNoProgress>();
    Player().AccuracyProgress = 42;
    Score(90);
    plain->Activate();
    // Unlike the screen with progress, Next is in place at once, without a wait.
    EXPECT_NEAR(engine::ui::RectOf(plain->NextButton->GetObject()).AnchoredPosition().x, RestX(*plain->NextButton),
                0.5f);
    RunSeconds(1.8);
    EXPECT_EQ(plain->AccuracyText->String(), "ACCURACY 90%");
    // This bar shows the score itself, 90 / 100, and not a share of the progress needed for a
    // model.
    EXPECT_NEAR(plain->ProgressFill->FillAmount(), 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(plain->Accuracy(), 90);
    EXPECT_FLOAT_EQ(Player().AccuracyProgress, 42);
    plain->Deactivate();
    EXPECT_FALSE(plain->IsCanvasActive());
}

TEST_F(ResultsTest, TheWinScreenBurstsConfettiAndFadesAway) {
    auto* win = UIContext::GetElement<WinScreen>();
    win->Activate();
    Run(10);
    // One cannon with live particles is enough, as they need not all have fired after the same few
    // frames.
    bool flying = false;
    for (auto& cannon : win->Confetti->_particles)
        flying = flying || cannon->GetComponent<CanvasParticles>()->Simulation().Particles().size() > 0;
    EXPECT_TRUE(flying);
    EXPECT_TRUE(win->IsCanvasActive());
    win->Deactivate();
    // The canvas must outlast Deactivate until the fade ends, between 0.2 s and 0.4 s later.
    RunSeconds(0.2);
    EXPECT_TRUE(win->IsCanvasActive()) << "still fading";
    RunSeconds(0.2);
    EXPECT_FALSE(win->IsCanvasActive());
}

TEST_F(ResultsTest, TheOfferFollowsTheToolOrderPastTheModelInUse) {
    Config().NewToolOrder = {0, 1, 2};
    Player().ModelRejectionCount = 1;
    Player().ModelIndex = 1;
    // The rejection count picks the entry, here 1. That model is in use, so the offer moves on to
    // 2.
    EXPECT_EQ(ModelCameraController::GetNewModelIndex(), 2);
    Player().ModelIndex = 2;
    EXPECT_EQ(ModelCameraController::GetNewModelIndex(), 1);
    // The count wraps round the list: 4 % 3 = 1, and model 1 is not in use, so it is offered.
    Player().ModelRejectionCount = 4;
    EXPECT_EQ(ModelCameraController::GetNewModelIndex(), 1);
    // An empty order has no entry to pick and no length to wrap by, so the offer falls back to 0.
    Config().NewToolOrder = {};
    EXPECT_EQ(ModelCameraController::GetNewModelIndex(), 0);
}

TEST_F(ResultsTest, TheRevealGrantsTheModelFreelyOrForAVideoAndDecliningMovesOn) {
    Config().NewToolOrder = {0, 1, 2};
    // The camera starts inactive, so the search has to include inactive objects.
    auto cameras = engine::FindObjectsOfType<ModelCameraController>(true);
    ASSERT_EQ(cameras.size(), 1u);
    auto* camera = cameras.front();
    EXPECT_FALSE(camera->GetObject().ActiveSelf());

    // Free: granted 3 s after it shows.
    LevelManager::OnNewModelLevelReached.Raise();
    Run();
    EXPECT_TRUE(camera->GetObject().ActiveSelf());
    EXPECT_EQ(camera->ModelName->String(), ToolModelName(0));
    // The free grant also raises the rejection count, from 0 to 1, so that the next reveal starts
    // one entry further on.
    RunSeconds(3.1);
    EXPECT_EQ(Player().ModelIndex, 0);
    EXPECT_NE(std::find(Player().CompletedSkins.begin(), Player().CompletedSkins.end(), 0),
              Player().CompletedSkins.end());
    EXPECT_EQ(Player().ModelRejectionCount, 1);
    EXPECT_FALSE(camera->GetObject().ActiveSelf());

    // Offered: declining twice moves two entries along; a paid video grants the model it showed.
    Config().SyringeForceRewarded = 1;
    auto* offer = camera->GetObject().GetComponentInChildren<NewModelCanvas>(true);
    for (int i = 0; i < 2; ++i) {
        LevelManager::OnNewModelLevelReached.Raise();
        Run();
        EXPECT_FALSE(offer->noThanks->GetObject().ActiveSelf());
        // The decline button stays hidden at first and shows only after the wait.
        RunSeconds(3.1);
        EXPECT_TRUE(offer->noThanks->GetObject().ActiveSelf());
        // The second click must not count: two rounds take the count from 1 to 3, where counting
        // both clicks would give 5.
        offer->OnLoseItButtonClicked();
        offer->OnLoseItButtonClicked();
    }
    EXPECT_EQ(Player().ModelRejectionCount, 3);
    EXPECT_EQ(Player().ModelIndex, 0);

    LoadRewarded();
    LevelManager::OnNewModelLevelReached.Raise();
    Run();
    // Read before the purchase, because the grant changes the model in use, on which the offer
    // depends. By the rule above, 3 % 3 = 0 picks model 0, which is in use, so 1 is offered.
    const int shown = ModelCameraController::GetNewModelIndex();
    offer->OnGetNowButtonClicked();
    EXPECT_EQ(Player().ModelIndex, shown);
    EXPECT_NE(std::find(Player().CompletedSkins.begin(), Player().CompletedSkins.end(), shown),
              Player().CompletedSkins.end());
}

TEST_F(ResultsTest, ALevelLoadedOverTheResultsOrTheRevealLeavesThemWithoutActingOnIt) {
    // A full bar would lead to the reveal, and Next to the next level: dismissed, neither happens.
    Config().ProgressAmountForNewSyringe = 300;
    Player().AccuracyProgress = 250;
    Score(60);
    screen->Activate();
    RunSeconds(0.5);
    // Dismissed at 0.5 s, before the reveal due at 2.6 s; the 3 s that follow would show a timer
    // that was left running.
    screen->Dismiss();
    RunSeconds(3);
    EXPECT_FALSE(screen->IsCanvasActive());
    EXPECT_EQ(reveals, 0);
    screen->Deactivate();
    EXPECT_EQ(reveals, 0) << "a dismissed screen's Next does nothing";

    auto* camera = engine::FindObjectsOfType<ModelCameraController>(true).front();
    auto* offer = camera->GetObject().GetComponentInChildren<NewModelCanvas>(true);
    LevelManager::OnNewModelLevelReached.Raise();
    Run();
    ASSERT_TRUE(camera->GetObject().ActiveSelf());
    offer->Dismiss();
    // Four seconds run past the 3 s of the free grant, so a count still at 0 shows that the grant
    // was cancelled and not just late.
    RunSeconds(4);
    EXPECT_FALSE(camera->GetObject().ActiveSelf());
    EXPECT_EQ(Player().ModelRejectionCount, 0) << "the free grant's delay ended with the reveal";
}

}  // namespace
}  // namespace tincture
