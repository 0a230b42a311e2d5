// The SDK's consent screens, driven by touches, reporting to a game-config service on loopback.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "gameconfig/config/v3/resources/gdpr.pb.h"
#include "platform/http/address_opener.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/ui/gdpr.h"
#include "sdk/ui/gdpr_screens.h"
#include "sdk/ui/gdpr_texts.h"
#include "sdk/ui/gdpr_ui.h"
#include "sdk/ui/sdk_ui_prefabs.h"
#include "sdk/ui/ui_toggle_button.h"
#include "tests/sdk/support/sdk_world.h"
#include "tests/sdk/support/test_server.h"

namespace kivra {
namespace {

using engine::ui::EventSystem;
using engine::ui::PointerPhase;
using testing::TestServer;

// Runs the real screens against a real service: Open starts the SDK and the canvas, Tap plays the
// player, ShownScreens tells where the flow stands, and the server's records tell what was
// reported.
class ConsentScreens : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        // The GDPR instance outlives a test, so an answer left by an earlier one would change
        // which screens show. It is cleared at both ends.
        GDPR::Instance().Forget();
        engine::ui::Canvas::SetScreenSize({720, 1280});
        platform::AddressOpenerOverride = [this](const std::string& url) { _opened.push_back(url); };
        _server = std::make_unique<TestServer>();
        // Settings count only if they are filled in before Start, which merges them over the
        // defaults.
        _settings["endpoints"]["game_config"] = _server->Endpoint();
        _settings["privacy_site"] = {{"privacy", "https://example.test/privacy"},
                                     {"consent", "https://example.test/consent"},
                                     {"terms", "https://example.test/terms"},
                                     {"request", "https://example.test/request"}};
    }
    void TearDown() override {
        // The override captures this fixture, so it must be gone before the fixture is.
        platform::AddressOpenerOverride = nullptr;
        // Quits the SDK while the service is still up; only then is the server taken down.
        SdkWorld::TearDown();
        _server.reset();
        GDPR::Instance().Forget();
    }

    // The app as it starts: the SDK, then the consent screens' canvas, all of it hidden.
    void Open(const GdprTexts* stored = nullptr) {
        // Stored before the start, as texts left by an earlier run would be.
        if (stored) StoreGdprTexts(*stored);
        Start();
        RegisterSdkUiPrefabs();
        // Instantiate finds the prefab by name, so the registration has to come first, and
        // GDPRUI::Instance() is asked for only once the canvas exists.
        engine::Prefabs::Instantiate(kGdprCanvasPrefab);
        _ui = GDPRUI::Instance();
        Run();
    }

    // Searches only the controls that can be tapped now, so a hidden button fails the test instead
    // of being pressed unseen. Names such as ConfirmButton occur on more than one screen; the
    // first match is taken.
    void Tap(const std::string& name) {
        for (const auto& control : EventSystem::TappableControls())
            if (control.name == name) return TapAt(control.screenPosition);
        ADD_FAILURE() << name << " cannot be tapped";
    }
    void TapAt(glm::vec2 point) {
        // Press and release are fed separately with a Run() between them, so the UI handles the
        // press before the release arrives.
        EventSystem::Feed({0, PointerPhase::Down, point});
        Run();
        EventSystem::Feed({0, PointerPhase::Up, point});
        Run();
    }

    template <class T>
    static bool Shown(const engine::Ref<T>& screen) {
        return screen->GetObject().ActiveInHierarchy();
    }
    // The screens that show, by name.
    std::vector<std::string> ShownScreens() const {
        std::vector<std::string> shown;
        for (const auto& child : _ui->GetObject().Children())
            if (child->ActiveSelf()) shown.push_back(child->Name());
        return shown;
    }
    // The log line marks the end of a report on the client's side; the extra half second gives an
    // unwanted second report time to arrive and be counted. The whole log is searched, so a line
    // from an earlier report ends the wait at once.
    std::vector<gameconfig::v1::gdpr::services::GiveConsentRequest> ReportsAfterTheirEnd(const char* line) {
        EXPECT_TRUE(RunUntil([&] { return _log.CountContaining(line) > 0; })) << line;
        RunSeconds(0.5);
        return _server->ConsentRequests();
    }

    testing::BuildAssetsInUse _assets;
    std::unique_ptr<TestServer> _server;
    GDPRUI* _ui = nullptr;
    std::vector<std::string> _opened;
    testing::LogCapture _log;
};

TEST_F(ConsentScreens, ARefusalGoesThroughTheWarningAndTheLastScreenAndIsReportedOnce) {
    Open();
    _ui->ActivateSettingsPanel();
    Run();
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOff"}) << "nothing answered yet this run";
    // The toggle starts off, so saving without touching it is a refusal.
    EXPECT_FALSE(_ui->SettingsPanelOff->AdvertisingToggle->State);

    Tap("SaveButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"WarningScreen"});
    Tap("BackButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOff"}) << "going back asks again";
    Tap("SaveButton");
    Tap("ConfirmButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"LastScreen"});
    EXPECT_TRUE(_server->ConsentRequests().empty()) << "nothing is reported before the last screen is accepted";
    Tap("ConfirmButton");

    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SupportBanner"});
    const auto reports = ReportsAfterTheirEnd("GDPRSetConsent success");
    // Two confirmations were tapped, yet just one report may go out.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].ads_consent());
    EXPECT_EQ(reports[0].advertising_id(), _device.advertisingId);
    EXPECT_FALSE(reports[0].app_bundle_id().empty());
    // Asserted, not expected, because the next line dereferences the result.
    ASSERT_TRUE(GDPR::Instance().Result());
    EXPECT_FALSE(GDPR::Instance().Result()->AdsConsent);

    EXPECT_EQ(_ui->SupportBanner->Text->String(), UISupportBannerGDPR::kDefaultText);
    Tap("PrivacyButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOff"});
    Tap("Close");
    EXPECT_TRUE(ShownScreens().empty());
    // Opening the settings again and closing them without saving reports nothing new.
    EXPECT_EQ(_server->ConsentRequests().size(), 1u);
}

TEST_F(ConsentScreens, SharingIsReportedAndTheSettingsThenOfferToStopIt) {
    Open();
    _ui->ActivateSettingsPanel();
    Run();
    // Taps the row, not the switch itself; the row flips the toggle too.
    Tap("AdvertisingRow");
    EXPECT_TRUE(_ui->SettingsPanelOff->AdvertisingToggle->State);
    Tap("SaveButton");
    // Agreeing skips the warning and the last screen and closes the panel directly.
    EXPECT_TRUE(ShownScreens().empty());
    const auto reports = ReportsAfterTheirEnd("GDPRSetConsent success");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].ads_consent());

    _ui->ActivateSettingsPanel();
    Run();
    ASSERT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOn"});
    auto& panel = *_ui->SettingsPanelOn;
    const std::string description = panel.DescText->String();
    Tap("SaveButton");
    EXPECT_TRUE(ShownScreens().empty()) << "without the link, save only closes";

    _ui->ActivateSettingsPanel();
    Run();
    // Keeps x and cuts y to a fifth, so a control at y 640 would be tapped at y 128, away from the
    // link.
    TapAt(EventSystem::TappableControls().front().screenPosition * glm::vec2(1, 0.2f));
    EXPECT_FALSE(panel.LinkClicked()) << "a tap beside the link is no tap on it";
    // Raised twice on purpose: the comparison below holds only if the note is added once.
    panel.DescText->LinkClicked.Raise("stop");
    panel.DescText->LinkClicked.Raise("stop");
    EXPECT_EQ(panel.DescText->String(), description + std::string(UISettingsPanelGDPROn::kStopSharingNote));
    EXPECT_EQ(panel.ButtonText->String(), UISettingsPanelGDPROn::kSaveMyChoice);
    Tap("SaveButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"WarningScreen"});
    Tap("BackButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOn"});
    EXPECT_FALSE(panel.LinkClicked());
    EXPECT_EQ(panel.DescText->String(), description) << "the panel comes back as it was";
    // Still only the report of the agreement: the withdrawal was left at the warning, before
    // anything is sent.
    EXPECT_EQ(_server->ConsentRequests().size(), 1u);
}

TEST_F(ConsentScreens, AReportTheServiceRefusesIsLoggedAsFailed) {
    // A script's last answer repeats, so a retry would be refused too, and would show as a second
    // request below.
    _server->Script("GiveConsent", {TestServer::Fail()});
    Open();
    _ui->ActivateLastScreen(false, true);
    Run();
    Tap("ConfirmButton");
    // The server records a request before refusing it, so the failed report is counted here.
    EXPECT_EQ(ReportsAfterTheirEnd("GDPRSetConsent failed").size(), 1u);
}

TEST_F(ConsentScreens, TheInitialScreenStartsOnlyWithPrivacyAndAgeAndAsksAgainWithoutAds) {
    Open();
    struct Case {
        std::vector<const char*> rows;
        bool startable;
    };
    // Privacy and age are both needed, and ads makes no difference: privacy with ads stays
    // blocked, while privacy with age can start with or without it.
    for (const auto& c :
         {Case{{"PrivacyRowSwitch"}, false}, Case{{"PrivacyRowSwitch", "AdsRowSwitch"}, false},
          Case{{"AgeRowSwitch", "AdsRowSwitch"}, false}, Case{{"PrivacyRowSwitch", "AgeRowSwitch"}, true},
          Case{{"PrivacyRowSwitch", "AgeRowSwitch", "AdsRowSwitch"}, true}}) {
        _ui->ActivateInitialScreen();
        Run();
        for (const char* row : c.rows) Tap(row);
        EXPECT_EQ(_ui->InitialScreen->StartButton->Interactable(), c.startable) << c.rows.size() << " rows on";
        // Closing the screen lets each case begin with all toggles off; otherwise a tap could
        // switch off a row that the case before had switched on.
        _ui->DeactivateAllScreens();
        Run();
    }

    _ui->ActivateInitialScreen();
    Run();
    EXPECT_FALSE(_ui->InitialScreen->StartButton->Interactable()) << "every toggle is off again";
    EXPECT_EQ(_ui->InitialScreen->TitleText->String(), "Welcome to Tincture!");
    Tap("PrivacyRowSwitch");
    // The row's own name this time, where the cases above tap its switch; either turns the toggle
    // on.
    Tap("AgeRow");
    Tap("StartButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"WarningScreen"});
    EXPECT_FALSE(_ui->WarningScreen->AdConsentGiven);
    EXPECT_TRUE(_ui->WarningScreen->AnalyticConsentGiven);
    EXPECT_FALSE(_ui->WarningScreen->IsForFirstConsent);
    // Leaves time for a report to arrive, so the empty list means that none was sent and not that
    // it was read too early.
    RunSeconds(0.5);
    EXPECT_TRUE(_server->ConsentRequests().empty());
}

TEST_F(ConsentScreens, StoredTextsReplaceTheCanvasTexts) {
    GdprTexts stored;
    stored.set_initial_text_title("Hello [REPLACE_GAME_NAME] painter");
    // The doubled backslash stores two characters, a backslash and an n, which the screen has to
    // turn into a real line break.
    stored.set_initial_text_desc("One\\nTwo");
    stored.set_warning_title("Wait!");
    Open(&stored);
    _ui->ActivateInitialScreen();
    Run();
    EXPECT_EQ(_ui->InitialScreen->TitleText->String(), "Hello Tincture painter");
    EXPECT_EQ(_ui->InitialScreen->DescText->String(), "One\nTwo");
    EXPECT_EQ(_ui->InitialScreen->AcceptButtonText->String(), "Start playing") << "an empty field keeps the canvas's";
    _ui->ActivateWarningScreen(false, true, true);
    _ui->ActivateSupportBanner();
    Run();
    EXPECT_EQ(_ui->WarningScreen->TitleText->String(), "Wait!");
    // No support text was stored, so the banner falls back to its default.
    EXPECT_EQ(_ui->SupportBanner->Text->String(), UISupportBannerGDPR::kDefaultText);
}

TEST_F(ConsentScreens, UnreadableStoredTextsAreLoggedAndTheCanvasTextsStay) {
    // Written directly under the key, since StoreGdprTexts takes a message and not arbitrary text.
    PrefsStorage::Instance().SetString(kGdprTextsKey, "{not json");
    // Announced before Open, so the one exception logged for the bad text is expected by the time
    // it comes.
    ExpectExceptions(1);
    Open();
    _ui->ActivateWarningScreen(false, true, true);
    Run();
    EXPECT_EQ(_ui->WarningScreen->TitleText->String(), "Are you sure?");
}

TEST_F(ConsentScreens, LinksOpenTheirPagesAndOnlyWebAddresses) {
    Open();
    _ui->ActivateInitialScreen();
    Run();
    // The link names match keys of the privacy_site settings, which supply the addresses.
    _ui->InitialScreen->RowPrivacyText->LinkClicked.Raise("privacy");
    _ui->InitialScreen->RowAnalyticsText->LinkClicked.Raise("terms");
    _ui->ActivateSettingsPanel();
    Run();
    Tap("AccessOrModify");
    Tap("DeleteMyData");
    ASSERT_EQ(ShownScreens(), std::vector<std::string>{"DeletePanel"});
    auto& desc = *_ui->DeletePanel->DescText;
    EXPECT_NE(desc.String().find("https://example.test/request"), std::string::npos);
    desc.LinkClicked.Raise("javascript:alert(1)");
    desc.LinkClicked.Raise("file:///etc/passwd");
    desc.LinkClicked.Raise("https://example.test/request");
    // The two raised links give the first two entries, the taps on the settings panel the third,
    // and the https link the fourth. The javascript and file addresses leave no entry.
    EXPECT_EQ(_opened, (std::vector<std::string>{"https://example.test/privacy", "https://example.test/terms",
                                                 "https://example.test/request", "https://example.test/request"}));
    // Back leads to the panel that the delete screen was opened from, still the off one because no
    // consent was given.
    Tap("BackButton");
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOff"});
}

}  // namespace
}  // namespace kivra
