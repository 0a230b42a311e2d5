// Every popup type taken through its flow by touches, from the opening to what the choice leaves behind.

#include <gtest/gtest.h>

#include "tests/sdk/optin/optin_world.h"

namespace kivra {
namespace {

using testing::ExtraRow;
using testing::TestRow;

// Means that no answer is stored at all, which differs from a stored 0: a stored value of either
// kind stops later attempts, while this leaves the player free to be asked again.
constexpr std::optional<int> kNoAnswer = std::nullopt;

// One case: the test to open, the touches in order, and the state expected after the last one.
// Without a title the check of the title is skipped.
struct Flow {
    const char* name;
    TestRow test;
    std::vector<const char*> taps;  // control names; "wait" runs 2.5 s
    bool open;                      // a layout or a dialog is still on screen
    std::optional<int> response;    // the stored answer of the system's prompt
    const char* title = nullptr;    // the title shown at the end, when open
};

class PopupFlows : public testing::OptinWorld {
protected:
    // Each name must be tappable at that moment, so a control that is hidden or still waiting
    // fails the case. The assertion leaves only this method; the calling loop still runs its
    // checks and its cleanup.
    void Play(const Flow& flow) {
        Canvas(flow.test);
        Attempt();
        for (const char* name : flow.taps) {
            if (std::string(name) == "wait") {
                // Longer than the one-second delay of the x buttons in the table, and long enough
                // for the confetti and sad-face flows to close.
                RunSeconds(2.5);
                continue;
            }
            ASSERT_TRUE(Tap(name)) << flow.name << ": no " << name << " to tap";
        }
    }
    // A dialog takes precedence over a layout. With neither on screen, or with a layout that has
    // no title, the result is empty text.
    std::string ShownTitle() {
        if (auto* dialog = OptinNativeDialog::Current()) return dialog->title->String();
        auto* layout = Shown();
        return layout && layout->w.title ? layout->w.title->String() : "";
    }
};

// Every opening is made from the debug console, so the place never decides a case; the popup type,
// its extras and the touches do.
TEST_F(PopupFlows, EachTypeLeadsByTouchesToItsEnd) {
    const std::vector<std::pair<int, const char*>> one = {{1, "Allow"}};
    // Text id 0 names none of the set's texts; this extra brings its own text instead.
    const ExtraRow moreInfo{"more_info_transition", 0, 0, 0, "Why we ask"};
    // The same button can mean something else on each screen. In type 11, two No taps lead past
    // "Are you sure?", then a third No closes without an answer while a Yes returns to Title 1. In
    // type 14, No then Yes also goes back to Title 1, but with aggressive_optin the same two taps
    // store 1. With more_info_transition the first No opens the information, and type 2 leaves it
    // with Yes, type 18 with No.
    const Flow flows[] = {
        {"1 yes", {.popupType = 1}, {"OptinYes"}, false, 1},
        {"1 no", {.popupType = 1}, {"OptinNo"}, false, kNoAnswer},
        {"1 one button walks the multiple screens first",
         {.popupType = 1, .buttons = one, .extras = {{"multiple", 2, 1}, {"multiple", 3, 2}}},
         {"OptinYes", "OptinYes"},
         true,
         kNoAnswer,
         "Title 3 of \"Tincture\""},
        {"1 confetti, then yes", {.popupType = 1, .extras = {{"confetti_particle"}}}, {"OptinYes", "wait"}, false, 1},
        {"1 pensive face after no closes as a yes, which is no answer",
         {.popupType = 1, .extras = {{"sad_face_particle"}}},
         {"OptinNo", "wait"},
         false,
         kNoAnswer},
        {"1 question slices",
         {.popupType = 1,
          .buttons = {{1, "A"}, {0, "B"}, {1, "C"}, {0, "D"}},
          .extras = {{"question_multiple", 2, 1}, {"question_multiple", 3, 2}}},
         {"OptinYes"},
         true,
         kNoAnswer,
         "Title 2 of \"Tincture\""},
        {"1 x", {.popupType = 1, .extras = {{"x_button", 0, 0, 0}}}, {"OptinClose"}, false, kNoAnswer},
        {"2 more info, back, yes",
         {.popupType = 2, .extras = {moreInfo}},
         {"OptinNo", "OptinYes", "OptinYes"},
         false,
         1},
        {"2 x after a second",
         {.popupType = 2, .extras = {{"x_button", 0, 0, 1}}},
         {"wait", "OptinClose"},
         false,
         kNoAnswer},
        {"6 more info shows its text", {.popupType = 6, .extras = {moreInfo}}, {"OptinNo", "wait"}, true, kNoAnswer},
        {"6 x reports x",
         {.popupType = 6, .extras = {{"x_button", 0, 0, 1}}},
         {"wait", "OptinClose"},
         false,
         kNoAnswer},
        {"8 system-style dialog, yes", {.popupType = 8}, {"DialogYes"}, false, 1},
        {"8 system-style dialog, no", {.popupType = 8}, {"DialogNo"}, false, kNoAnswer},
        {"9 the switch unlocks the button", {.popupType = 9, .buttons = one}, {"PrivacyToggle", "OptinYes"}, false, 1},
        {"10 no", {.popupType = 10, .extras = {{"emoji"}}}, {"OptinNo"}, false, kNoAnswer},
        {"11 the second screen",
         {.popupType = 11, .extras = {{"multiple", 2, 1}, {"multiple", 3, 2}}},
         {"OptinNo"},
         true,
         kNoAnswer,
         "Are you sure?"},
        {"11 confirming the no closes as a yes, which is no answer",
         {.popupType = 11, .extras = {{"multiple", 2, 1}, {"multiple", 3, 2}}},
         {"OptinNo", "OptinNo", "OptinNo"},
         false,
         kNoAnswer},
        {"11 back to the first screen",
         {.popupType = 11, .extras = {{"multiple", 2, 1}, {"multiple", 3, 2}}},
         {"OptinNo", "OptinNo", "OptinYes"},
         true,
         kNoAnswer,
         "Title 1 of \"Tincture\""},
        {"12 yes through the titles",
         {.popupType = 12, .buttons = one, .extras = {{"multiple", 2, 1}}},
         {"OptinYes"},
         true,
         kNoAnswer,
         "Title 2 of \"Tincture\""},
        {"12 then the delayed yes",
         {.popupType = 12, .buttons = one, .extras = {{"multiple", 2, 1}}},
         {"OptinYes", "OptinYes"},
         false,
         1},
        {"13 yes", {.popupType = 13, .buttons = one}, {"OptinYes"}, false, 1},
        {"14 softened: confirming the no is no answer",
         {.popupType = 14, .extras = {{"multiple", 3, 1}}},
         {"OptinNo", "OptinNo"},
         false,
         kNoAnswer},
        {"14 softened: back",
         {.popupType = 14, .extras = {{"multiple", 3, 1}}},
         {"OptinNo", "OptinYes"},
         true,
         kNoAnswer,
         "Title 1 of \"Tincture\""},
        {"14 aggressive: its yes is a yes",
         {.popupType = 14, .extras = {{"multiple", 3, 1}, {"aggressive_optin"}}},
         {"OptinNo", "OptinYes"},
         false,
         1},
        {"15 four taps of five",
         {.popupType = 15, .buttons = one, .extras = {{"progress_amount", 0, 10}, {"tap_count", 0, 5}}},
         {"OptinYes", "OptinYes", "OptinYes", "OptinYes"},
         true,
         kNoAnswer},
        {"15 the fifth tap",
         {.popupType = 15, .buttons = one, .extras = {{"progress_amount", 0, 10}, {"tap_count", 0, 5}}},
         {"OptinYes", "OptinYes", "OptinYes", "OptinYes", "OptinYes"},
         false,
         1},
        {"16 two taps",
         {.popupType = 16, .buttons = one, .extras = {{"tap_count", 0, 2}}},
         {"OptinYes", "OptinYes"},
         false,
         1},
        {"17 yes hands over to the prompt", {.popupType = 17}, {"DialogYes"}, false, 1},
        {"17 more info, back, yes",
         {.popupType = 17, .extras = {moreInfo}},
         {"DialogNo", "DialogYes", "DialogYes"},
         false,
         1},
        {"18 more info hides yes, back shows it",
         {.popupType = 18, .extras = {moreInfo}},
         {"OptinNo", "OptinNo", "OptinYes"},
         false,
         1},
        {"18 no", {.popupType = 18}, {"OptinNo"}, false, kNoAnswer},
        {"19 yes", {.popupType = 19, .extras = {{"games_icon"}}}, {"OptinYes"}, false, 1},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        Play(flow);
        // Types 8 and 17 are tapped through a dialog that is not one of the controller's layouts,
        // so both places have to be looked at.
        const bool open = Shown() != nullptr || OptinNativeDialog::Current() != nullptr;
        EXPECT_EQ(open, flow.open);
        // The table expects either 1 or nothing: a popup's own No, its x and the flows that close
        // "as a yes" without reaching the prompt must not write an answer.
        EXPECT_EQ(Response(), flow.response);
        if (flow.title) {
            EXPECT_EQ(ShownTitle(), flow.title);
        }
        // One opening counts once, however many screens the touches went through, and whether or
        // not it was closed.
        EXPECT_EQ(Stored("_shown_amount"), 1);
        // The next case starts as a new player.
        if (IDFAOptinUI::Instance) engine::Object::DestroyImmediate(IDFAOptinUI::Instance->GetObject());
        // The dialog is looked up and destroyed by itself, since one left on screen would be taken
        // for the next case's result by the checks above.
        if (auto* dialog = OptinNativeDialog::Current()) engine::Object::DestroyImmediate(dialog->GetObject());
        Run(1);
        // A leftover answer would end the next flow at its attempt, before anything opened.
        PrefsStorage::Instance().Delete("IDFAOptinResponse");
        for (auto suffix : {"_shown", "_shown_amount", "_optin_shown", "_custom_choice_clicked"})
            PrefsStorage::Instance().Delete(std::string(testing::kTestId) + suffix);
    }
}

// tap_count is 9, so five taps cannot finish the game and the bar stays on screen to be read.
TEST_F(PopupFlows, TheTapGameCountsItsPercentAndDrains) {
    Canvas({.popupType = 15,
            .buttons = {{1, "Tap"}},
            .extras = {{"progress_amount", 0, 10}, {"tap_count", 0, 9}, {"kill_progress"}}});
    Attempt();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Tap("OptinYes"));
    RunSeconds(0.2);
    auto* layout = Shown();
    ASSERT_NE(layout, nullptr);
    // stoi reads the leading digits and ignores what follows, so a percent sign after the number
    // does no harm.
    const int shown = std::stoi(layout->w.barText->String());
    // Five taps give at most 50. The 0.2 s run costs about 2 points at 11 a second, and the frames
    // spent on tapping cost a little more; the lower bound of 44 leaves room for 6.
    EXPECT_GE(shown, 44) << "five taps of 10 %, draining a little meanwhile";
    EXPECT_LE(shown, 50);
    RunSeconds(1);
    // For example, 47 should have become about 36. The tolerance of 2 covers the rounding of the
    // text and the length of single frames.
    EXPECT_NEAR(std::stoi(layout->w.barText->String()), shown - 11, 2) << "11 points a second";
}

TEST_F(PopupFlows, TheXWaitsItsSecondsAndTheIconTokenTakesTheDescriptionsPlace) {
    // The set is made by hand because its description has to change before the store gets it. The
    // steps that follow repeat those of Canvas(), with Reload() after the set is in place.
    auto set = testing::MakeSet({.popupType = 1, .extras = {{"x_button", 0, 0, 2}}});
    // Index 0 is the text with id 1, the one a test uses by default.
    set->mutable_texts(0)->set_desc("$ICON_HEART");
    KivraGameConfig::Instance().CachedOptinConfig = set;
    IDFAOptin::Instance().Reload();
    engine::Prefabs::Instantiate(kOptinCanvasPrefab);
    Run(1);
    Attempt();
    // Shown() returns the base layout, while questionIcon is reached through type 1; the cast
    // gives null if any other layout had opened, and the assertion stops there.
    auto* layout = dynamic_cast<IDFAOptinPopupType1*>(Shown());
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->questionIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(layout->w.desc->GetObject().ActiveSelf());
    // The button is due after 2 seconds: at about 1.5 it must not be tappable yet, and one second
    // later, at about 2.5, it must be.
    RunSeconds(1.5);
    EXPECT_FALSE(CanTap("OptinClose"));
    RunSeconds(1);
    EXPECT_TRUE(CanTap("OptinClose"));
}

TEST_F(PopupFlows, ALinkOpensOnlyAWebAddress) {
    std::vector<std::string> opened;
    // Records the address instead of opening it. The fixture's TearDown resets the override, so no
    // reference to this local vector is left for later tests.
    platform::AddressOpenerOverride = [&](const std::string& url) { opened.push_back(url); };
    // Only the two web schemes get through, in the order given; the other two are dropped without
    // reaching the opener.
    for (const char* url : {"https://tincture.example/privacy", "javascript:alert(1)", "file:///etc/passwd",
                            "http://tincture.example/terms"})
        OpenTitleLink(url);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tincture.example/privacy", "http://tincture.example/terms"}));
}

}  // namespace
}  // namespace kivra
