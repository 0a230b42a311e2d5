// Where and how often the opt-in controller opens its test, and what it refuses.

#include <gtest/gtest.h>

#include "gameconfig/config/v6/resources/config.pb.h"
#include "tests/sdk/optin/optin_world.h"

namespace kivra {
namespace {

using Place = IDFAOptinUI::OptinPlace;
using testing::TestRow;

class OptinRules : public testing::OptinWorld {};

TEST_F(OptinRules, AReplyWithATestAndSessionStartShowsItOnceTheFetchHasEnded) {
    SetPlace(0);
    // Instantiated directly and not through Canvas(), which would already put a test into the
    // store; here the test has to arrive with the reply.
    engine::Prefabs::Instantiate(kOptinCanvasPrefab);
    Run(2);
    ASSERT_NE(IDFAOptinUI::Instance, nullptr);
    EXPECT_EQ(Shown(), nullptr) << "waits for the game config";

    // Place 1 is the one that a session-start attempt matches, so no explicit attempt is made
    // below: the end of the fetch alone must open the popup.
    gameconfig::v6::config::resources::Config reply;
    (*reply.mutable_game()->mutable_values())["optin_where"] = "1";
    *reply.mutable_optin() = *testing::MakeSet({.popupType = 2});
    SetRemoteValues({{"optin_where", std::string("")}});
    KivraGameConfig::Instance().OnGetGameConfigSuccess(reply);
    Run(2);
    ASSERT_NE(Shown(), nullptr);
    // The set's text holds $GAME_NAME; the layout shows the game's name in quotes in its place.
    EXPECT_EQ(Shown()->w.title->String(), "Title 1 of \"Tincture\"");
    EXPECT_EQ(Stored("_shown"), 1);
}

// A usable test is in the store and the fetch ends with an error, yet no place was configured, so
// nothing may be attempted.
TEST_F(OptinRules, TheShippedSettingsLeaveItDormant) {
    testing::LogCapture log;
    Canvas({.popupType = 1});
    KivraGameConfig::Instance().OnGetGameConfigError();
    Run(2);
    EXPECT_EQ(Shown(), nullptr);
    // This differs from an attempt at the wrong place, which removes the controller. Here it
    // survives because no attempt was made.
    EXPECT_NE(IDFAOptinUI::Instance, nullptr) << "place Off: no attempt at all";
    EXPECT_EQ(log.CountContaining("EnablePopup"), 0);
    EXPECT_FALSE(IDFAOptinUI::OnLevelWin(2));
}

// A refusal has two outcomes. A place that does not match, or "once" with an earlier show, removes
// the controller for good; a reached limit or a level hook that does not apply leaves it for a
// later attempt.
TEST_F(OptinRules, PlacesAndOccurrencesDecideEachAttempt) {
    struct Case {
        const char* name;
        int place;
        const char* occurence;
        int storedCount;  // shows before this run; the "_shown" flag with any
        std::function<void()> attempt;
        bool shown;
        bool controllerStays;
    };
    // These lambdas put the call off until the case has its place, stored counters and canvas.
    auto win = [](int progress) { return [progress] { IDFAOptinUI::OnLevelWin(progress); }; };
    auto lose = [](int progress) { return [progress] { IDFAOptinUI::OnLevelLose(progress); }; };
    auto at = [](Place where) { return [where] { IDFAOptinUI::EnablePopupStatic(testing::kTestId, where); }; };
    // A win reports the progress after the level and a loss the level itself, so win(3) and
    // lose(2) both belong to level 2. A win past that level, win(4), opens only when the test was
    // shown before. The limits compare the stored shows: with "every_level_until_3", two stored
    // shows allow a third and three refuse.
    const Case cases[] = {
        {"debug console passes any place", 0, "every_time", 0, at(Place::DebugConsole), true, true},
        {"debug panel passes any place", 4, "every_time", 0, at(Place::DebugPanel), true, true},
        {"another place ends the flow", 2, "every_time", 0, at(Place::SessionStart), false, false},
        {"once, first time", 1, "once", 0, at(Place::SessionStart), true, true},
        {"once, shown before", 1, "once", 1, at(Place::SessionStart), false, false},
        {"until 3, two shows", 1, "every_level_until_3", 2, at(Place::SessionStart), true, true},
        {"until 3, three shows", 1, "every_level_until_3", 3, at(Place::SessionStart), false, true},
        {"until 5, five shows", 1, "every_level_until_5", 5, at(Place::SessionStart), false, true},
        {"even_no has no limit", 1, "even_no", 40, at(Place::SessionStart), true, true},
        {"level 2: a win with progress 3", 3, "every_time", 0, win(3), true, true},
        {"level 2: a loss with progress 2", 3, "every_time", 0, lose(2), true, true},
        {"level 2: a win with progress 4, never shown", 3, "every_time", 0, win(4), false, true},
        {"level 2: a win with progress 4, shown before", 3, "every_time", 1, win(4), true, true},
        {"level 1: a loss with progress 1", 2, "every_time", 0, lose(1), true, true},
        {"first win: progress 2", 4, "every_time", 0, win(2), true, true},
        {"first win: a loss makes no attempt", 4, "every_time", 0, lose(2), false, true},
        {"session start from a level hook", 1, "every_time", 0, lose(7), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlace(c.place);
        // Written before the canvas exists, because its first frame can already make a
        // session-start attempt.
        if (c.storedCount > 0) {
            PrefsStorage::Instance().SetInt(std::string(testing::kTestId) + "_shown_amount", c.storedCount);
            PrefsStorage::Instance().SetInt(std::string(testing::kTestId) + "_shown", 1);
        }
        Canvas({.popupType = 1, .occurence = c.occurence});
        if (IDFAOptinUI::Instance && Shown()) {
            // Session start already tried at the first frame: take the canvas back to idle for the case.
            IDFAOptinUI::Instance->DisableAll();
            // The early show has raised the counter, so it is put back; otherwise the attempt
            // under test would end one above the expected count. The flag is removed only for
            // cases that began without it.
            PrefsStorage::Instance().SetInt(std::string(testing::kTestId) + "_shown_amount", c.storedCount);
            if (c.storedCount == 0) PrefsStorage::Instance().Delete(std::string(testing::kTestId) + "_shown");
        }
        c.attempt();
        Run(2);
        EXPECT_EQ(Shown() != nullptr, c.shown);
        EXPECT_EQ(IDFAOptinUI::Instance != nullptr, c.controllerStays);
        // A show adds exactly one and a refusal adds nothing: "even_no" goes from 40 to 41, while
        // three shows under "until 3" stay at 3.
        EXPECT_EQ(Stored("_shown_amount"), c.storedCount + (c.shown ? 1 : 0));
        if (IDFAOptinUI::Instance) engine::Object::DestroyImmediate(IDFAOptinUI::Instance->GetObject());
        Run(1);
        // Stored values outlive the canvas, so without this a later "once, first time" would count
        // as shown before.
        for (auto suffix : {"_shown", "_shown_amount"})
            PrefsStorage::Instance().Delete(std::string(testing::kTestId) + suffix);
    }
}

// After a warm-up's No the layout is gone but the controller still reports that it is showing,
// which turns away a second attempt in the same run.
TEST_F(OptinRules, AfterAWarmUpNoTheRunStaysShowingAndAStoredAnswerEndsEveryAttempt) {
    testing::LogCapture log;
    auto& ui = Canvas({.popupType = 1});
    Attempt();
    ASSERT_TRUE(Tap("OptinNo"));
    Attempt();
    EXPECT_EQ(log.CountContaining("IDFA Optin is already showing"), 1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(ui.IsShowing());
    EXPECT_FALSE(Response().has_value()) << "a warm-up's No is no answer of the system";

    // This controller would stay in the showing state and block the attempts below, so each answer
    // gets a new one.
    engine::Object::DestroyImmediate(ui.GetObject());
    // Both values end the flow: what counts is that an answer is stored, not whether it was yes or
    // no.
    for (int answer : {0, 1}) {
        PrefsStorage::Instance().SetInt("IDFAOptinResponse", answer);
        Canvas({.popupType = 1});
        Attempt();
        EXPECT_EQ(IDFAOptinUI::Instance, nullptr) << "the flow ends";
    }
    EXPECT_EQ(log.CountContaining("This user already answered the optin"), 2);
}

// Type 20 is accepted as a test although it has no layout to open, so the state, the event and the
// stored flag behave as after a normal show.
TEST_F(OptinRules, ATypeWithoutALayoutCountsAsShownAndTheDebugResetForgetsTheTest) {
    auto& ui = Canvas({.popupType = 20});
    int shownEvents = 0;
    engine::Entity watcher;
    IDFAOptin::Instance().OnIDFAOptinPopupShown.Subscribe(watcher, [&] { ++shownEvents; });
    Attempt();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(ui.IsShowing());
    EXPECT_EQ(shownEvents, 1);
    EXPECT_EQ(Stored("_shown"), 1);
    PrefsStorage::Instance().SetInt("IDFAOptinResponse", 1);
    IDFAOptinUI::ClearStoredState();
    EXPECT_FALSE(Response().has_value());
    EXPECT_FALSE(PrefsStorage::Instance().HasKey(std::string(testing::kTestId) + "_shown"));
}

// A refusal for bad data must leave no trace: one warning, no count, and a controller that stays
// alive and idle, so that a later attempt is not blocked.
TEST_F(OptinRules, MalformedTestsShowNothingAndDoNotCount) {
    struct Case {
        const char* name;
        TestRow test;
    };
    const std::vector<std::pair<int, const char*>> yesOnly = {{1, "Allow"}};
    // MakeSet creates texts 1 to 4, so text ids 8 and 9 name nothing. Where a row leaves the
    // buttons out it has the default two, too few for multiple_switch. Types 11, 14 and 15 each
    // depend on extras that the row omits or gives incompletely.
    const Case cases[] = {
        {"an unknown occurrence", {.occurence = "sometimes"}},
        {"the failure default's empty occurrence", {.occurence = ""}},
        {"no data", {.data = false}},
        {"no text for the test", {.textId = 9}},
        {"no buttons", {.buttons = {}}},
        {"two buttons, no Yes among them", {.popupType = 2, .buttons = {{0, "A"}, {0, "B"}}}},
        {"type 2 with one button", {.popupType = 2, .buttons = yesOnly}},
        {"type 11 without its multiple extras", {.popupType = 11}},
        {"type 11 with one multiple extra", {.popupType = 11, .extras = {{"multiple", 2, 1}}}},
        {"type 14 without multiple", {.popupType = 14}},
        {"type 15 without tap_count", {.popupType = 15, .buttons = yesOnly}},
        {"a multiple extra naming no text", {.popupType = 11, .extras = {{"multiple", 2, 1}, {"multiple", 8, 2}}}},
        {"multiple_switch with fewer than four buttons", {.popupType = 1, .extras = {{"multiple_switch"}}}},
        {"type 8 naming no text", {.popupType = 8, .textId = 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the expected single warning belongs to this case alone.
        testing::LogCapture log;
        Canvas(c.test);
        // The default place is the debug console, which passes any configured place, so the
        // refusal can only come from the test's data.
        Attempt();
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_EQ(OptinNativeDialog::Current(), nullptr);
        EXPECT_EQ(log.CountContaining("[WARN]Kivra/EnablePopup: Malformed test t_1"), 1);
        EXPECT_EQ(Stored("_shown_amount"), 0);
        ASSERT_NE(IDFAOptinUI::Instance, nullptr);
        EXPECT_FALSE(IDFAOptinUI::Instance->IsShowing());
        engine::Object::DestroyImmediate(IDFAOptinUI::Instance->GetObject());
        Run(1);
    }
}

}  // namespace
}  // namespace kivra
