/*
 * Checks the settings menu and the tutorial, and how both hold back touches meant for the tool.
 * The fixture adds an input manager, whose IsInputDisabled flag shows whether touches are blocked,
 * and records haptics instead of playing them. The tests then open, close and press through the
 * screens' own handlers. Delays are pinned from both sides, with one check shortly before the
 * expected moment and one shortly after.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/data/player_data_model.h"
#include "game/framework/input_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_tutorial.h"
#include "platform/http/address_opener.h"
#include "tests/game/ui/screens_fixture.h"

namespace tincture {
namespace {

class MenusTest : public testing::ScreensTest {
protected:
    // PlayPreset is a static hook, and the function put there captures this fixture, so it must
    // not outlive the test.
    void SetUp() override {
        ScreensTest::SetUp();
        _input = &engine::Object::Create("InputManager").AddComponent<DefaultInputManager>();
        engine::Object::Create("HapticManager").AddComponent<HapticManager>();
        HapticManager::PlayPreset = [this](HapticPreset preset) { _haptics.push_back(preset); };
        Build();
    }
    // Both hooks are global. They capture the fixture or a test's local variables, so they are
    // cleared before the next test can call them.
    void TearDown() override {
        HapticManager::PlayPreset = nullptr;
        platform::AddressOpenerOverride = nullptr;
        ScreensTest::TearDown();
    }

    UISettings& Settings() { return *UIContext::GetElement<UISettings>(); }
    UITutorial& Tutorial() { return *UIContext::GetElement<UITutorial>(); }
    // Parses the saved preference afresh, so a test sees what was really written and not the
    // record in memory.
    PlayerDataModel Stored() {
        return PlayerDataModel::FromJson(engine::Preferences().GetString(PlayerData::kPreferenceKey));
    }

    InputManager* _input = nullptr;
    std::vector<HapticPreset> _haptics;
};

TEST_F(MenusTest, SwitchesAreStoredAndShownAndOnlyVibrationOnGivesAHaptic) {
    auto& settings = Settings();
    settings.Activate();
    EXPECT_TRUE(settings.AudioToggle->IsOn());
    EXPECT_TRUE(settings.VibrationToggle->IsOn());

    // The haptic depends on the vibration setting after the switch. Sound off gives one, vibration
    // off none, sound on none, and vibration on the second, which makes the two compared at the
    // end.
    settings.ToggleAudio();
    EXPECT_TRUE(Stored().AudioDisabled);
    EXPECT_FALSE(settings.AudioToggle->IsOn());
    EXPECT_EQ(_haptics.size(), 1u) << "vibration is still on";

    settings.ToggleVibration();
    EXPECT_TRUE(Stored().VibrationDisabled);
    EXPECT_FALSE(settings.VibrationToggle->IsOn());
    EXPECT_EQ(_haptics.size(), 1u) << "switching vibration off gives none";
    settings.ToggleAudio();
    EXPECT_EQ(_haptics.size(), 1u) << "nor does sound while vibration is off";

    settings.ToggleVibration();
    EXPECT_EQ(_haptics, (std::vector{HapticPreset::LightImpact, HapticPreset::LightImpact}));

    // The record as stored is what the next opening shows.
    Player().AudioDisabled = true;
    // Sound was switched back on above, so the toggle can show off only if opening reads the
    // record again.
    settings.Deactivate();
    settings.Activate();
    EXPECT_FALSE(settings.AudioToggle->IsOn());
    EXPECT_EQ(SwitchAction("sound", false), "sound_False");
    EXPECT_EQ(SwitchAction("vibration", true), "vibration_True");
}

TEST_F(MenusTest, ClosingKeepsTouchesFromTheToolBrieflyAndReopeningCancelsTheRelease) {
    auto& settings = Settings();
    settings.Activate();
    EXPECT_TRUE(_input->IsInputDisabled);
    // The release comes between 0.2 s and 0.35 s after closing.
    settings.Deactivate();
    RunSeconds(0.2);
    EXPECT_TRUE(_input->IsInputDisabled);
    // Reopened with the first release still pending. If that timer were left running, it would
    // free the touches within the next 0.5 s, under an open menu.
    settings.Activate();
    RunSeconds(0.5);
    EXPECT_TRUE(_input->IsInputDisabled) << "the pending release was cancelled";
    settings.Deactivate();
    RunSeconds(0.35);
    EXPECT_FALSE(_input->IsInputDisabled);
}

TEST_F(MenusTest, LinksOpenOnlyWebAddresses) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them.
    platform::AddressOpenerOverride = [&](const std::string& url) { opened.push_back(url); };
    auto& settings = Settings();
    // rfind with position 0 tests only the start of the string, so 0 means the link begins with
    // https.
    EXPECT_EQ(settings._privacyLink.rfind("https://", 0), 0u);
    // None of these may reach the opener: three have another scheme and the last has none. The
    // final comparison finds any that slip through.
    for (std::string link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/terms", "$(reboot)"}) {
        settings._termsLink = link;
        settings.OnTermsOfUseButton();
    }
    settings._termsLink = "http://example.com/terms";
    settings.OnTermsOfUseButton();
    settings.OnPrivacyPolicyButton();
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/terms", settings._privacyLink}));
}

TEST_F(MenusTest, TheNoInternetNoticeShowsWhenTheConsentOptionsCannotBeReached) {
    auto& settings = Settings();
    settings.Activate();
    EXPECT_FALSE(settings._noInternetWidget->ActiveSelf());
    // Calls the failure handler directly, so no network is involved.
    settings.OnCMPInternetFailed();
    EXPECT_TRUE(settings._noInternetWidget->ActiveSelf());
}

TEST_F(MenusTest, TheTutorialPopsUpLocksItsButtonAndEndsWithTouchesBack) {
    auto& tutorial = Tutorial();
    tutorial.Activate();
    EXPECT_TRUE(_input->IsInputDisabled);
    // The popup is there between 1.4 s and 1.6 s after opening. Its button unlocks about 3 s
    // later, checked at 4.5 s and 4.7 s in total.
    RunSeconds(1.4);
    EXPECT_FALSE(tutorial.IsPoppedUp());
    RunSeconds(0.2);
    EXPECT_TRUE(tutorial.IsPoppedUp());
    RunSeconds(2.9);
    EXPECT_FALSE(tutorial.NextButton->Interactable());
    RunSeconds(0.2);
    EXPECT_TRUE(tutorial.NextButton->Interactable());
    tutorial.OnNextButton();
    EXPECT_TRUE(tutorial.Tutorial2->ActiveSelf());
    EXPECT_FALSE(tutorial.NextButton->Interactable()) << "locked again on the second page";
    // The second page has a lock of its own, so the wait is needed again before the last press.
    RunSeconds(3.1);
    tutorial.OnNextButton();
    EXPECT_FALSE(tutorial.Popup);
    EXPECT_FALSE(_input->IsInputDisabled);
    // Once finished, opening again must not block touches, as no popup would be left to give them
    // back.
    tutorial.Activate();  // over for this scene
    EXPECT_FALSE(_input->IsInputDisabled);
}

TEST_F(MenusTest, ALevelLoadDuringTheTutorialStartsItAfreshOrEndsIt) {
    auto& tutorial = Tutorial();
    tutorial.Activate();
    // Five seconds are past both the popup and the button's lock, so the press below turns the
    // page.
    RunSeconds(5);
    tutorial.OnNextButton();
    ASSERT_EQ(tutorial.Progress(), 1);

    // The first level loaded again: page one, popping up anew.
    tutorial.Activate();
    EXPECT_EQ(tutorial.Progress(), 0);
    EXPECT_FALSE(tutorial.IsPoppedUp());
    EXPECT_TRUE(tutorial.Tutorial1->ActiveSelf());
    EXPECT_FALSE(tutorial.Tutorial2->ActiveSelf());
    EXPECT_FALSE(tutorial.NextButton->Interactable());
    EXPECT_TRUE(_input->IsInputDisabled);
    RunSeconds(1.6);
    EXPECT_TRUE(tutorial.IsPoppedUp());

    // A later level: the tutorial closes for good and the tool reads touches again.
    Player().CurrentLevel = 2;
    // This opening happens with the popup up and touches blocked, so ending the tutorial must also
    // release them.
    tutorial.Activate();
    EXPECT_FALSE(tutorial.Popup);
    EXPECT_FALSE(_input->IsInputDisabled);
}

TEST_F(MenusTest, TheStickWithButtonModeHasNoTutorial) {
    Config().StickWithButton = 1;
    // The check on the input flag matters here: without a popup, nothing would later lift a block.
    Tutorial().Activate();
    EXPECT_FALSE(Tutorial().Popup);
    EXPECT_FALSE(_input->IsInputDisabled);
}

}  // namespace
}  // namespace tincture
