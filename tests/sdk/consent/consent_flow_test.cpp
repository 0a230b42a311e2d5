// The consent flow at start: the popup on the first start, none later, the consent-management form only online,
// and the settings screen's entries.

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/jobs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/text.h"
#include "platform/consent_form/consent_form.h"
#include "platform/http/address_opener.h"
#include "sdk/consent/gdpr_window_controller.h"
#include "sdk/consent/user_consent_manager.h"
#include "sdk/consent/user_consent_settings.h"
#include "sdk/core/kivra.h"
#include "sdk/core/prefs_storage.h"
#include "tests/platform/http/test_http_server.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra {
namespace {

// Runs real starts of the app and checks what appears, what is stored and when the start is
// confirmed. On a first start the popup comes first, then a probe request to a local HTTP server,
// then the form, and last the confirmation event that _accepted counts. The tests press the
// buttons by raising their click events and run frames until the next step shows. The stored
// numbers "cons" and "cons_cmp" carry the answers from one start to the next, while the consent
// manager is forgotten in between.
class ConsentFlow : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        // The stored "cons" decides whether the popup is shown, so it is removed to make each test
        // begin as a first start. Tests that need another value set it before StartApp.
        engine::Preferences().Delete("cons");
        UserConsentManager::Forget();
        Online();
    }
    void TearDown() override {
        SdkWorld::TearDown();
        UserConsentManager::Forget();
    }

    // The probe's address decides whether a start counts as online, so a test changes it before
    // the start that should notice.
    void Online() { _settings["endpoints"]["probe"] = _probe.Url(); }
    void Offline() { _settings["endpoints"]["probe"] = ""; }

    // One start of the app, counting the consent confirmations it raises.
    void StartApp() {
        // Init is held back until the subscription is in place, since a confirmation raised before
        // it would not be counted.
        Start(/*init=*/false);
        Kivra::Instance()->UserConsentAccepted.Subscribe(_owner, [this] { ++_accepted; });
        Kivra::Instance()->Init();
    }
    void NextStart() {
        _accepted = 0;
        // With the manager forgotten, what the next start knows about consent has to come from the
        // stored values.
        UserConsentManager::Forget();
        Restart(/*init=*/false);
        // The subscription is made anew for the restarted app. The earlier one does not add to it:
        // the first test still counts exactly 1 after a restart.
        Kivra::Instance()->UserConsentAccepted.Subscribe(_owner, [this] { ++_accepted; });
        Kivra::Instance()->Init();
    }

    GDPRWindowController* Popup() { return engine::FindObjectOfType<GDPRWindowController>(); }
    platform::ConsentForm& Form() { return UserConsentManager::Instance().ConsentForm(); }
    int Stored(std::string_view key) { return PrefsStorage::Instance().GetInt(key, 0); }
    bool Confirmed() {
        return RunUntil([this] { return _accepted > 0; });
    }
    void Accept() {
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_NE(Popup(), nullptr);
        Popup()->_acceptButton->Clicked.Raise();
    }

    testing::BuildAssetsInUse _assets;
    platform::testing::TestHttpServer _probe;
    engine::Entity _owner;
    int _accepted = 0;
};

TEST_F(ConsentFlow, TheFirstStartWaitsForAcceptThenAsksTheFormOnline) {
    StartApp();
    RunSeconds(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(_accepted, 0) << "the popup has no decline: the start waits";
    EXPECT_FALSE(UserConsentManager::Instance().HasUserConsent());
    EXPECT_EQ(Popup()->_headerText->String(), "Your privacy");

    Accept();
    EXPECT_EQ(Stored("cons"), 1);
    EXPECT_TRUE(UserConsentManager::Instance().HasUserConsent());
    Run(2);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Form().ShowingDialog() != nullptr; })) << "the form follows online";
    EXPECT_EQ(_probe.Requests(), 1);
    EXPECT_EQ(_accepted, 0) << "and the start waits for it";
    Form().ShowingDialog()->ButtonAt(0).Clicked.Raise();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(_accepted, 1);
    EXPECT_EQ(Stored("cons_cmp"), 1);
    EXPECT_TRUE(UserConsentManager::Instance().NeedShowCMPButton());

    // The next start asks nothing: consent stands and the form's answer was obtained.
    NextStart();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(UserConsentManager::Instance().HasUserConsent());
    EXPECT_EQ(_probe.Requests(), 1) << "an obtained answer skips the probe and the update";
    // Confirmed() returns at the first confirmation, so another second is run to catch a second
    // one.
    RunSeconds(1);
    EXPECT_EQ(_accepted, 1) << "confirmed once in this start";
}

TEST_F(ConsentFlow, OfflineTheFormIsSkippedAndTheStartGoesOn) {
    Offline();
    StartApp();
    Run(2);
    Accept();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(Form().ShowingDialog(), nullptr);
    // The form was never asked, so no answer is stored. "cons" is already 1 from Accept, which is
    // why the next start can go straight to the form.
    EXPECT_EQ(Form().Status(), platform::ConsentStatus::Unknown);
    EXPECT_EQ(Stored("cons_cmp"), 0);
    EXPECT_FALSE(UserConsentManager::Instance().NeedShowCMPButton());

    // Online again at the next start, the form comes without a popup.
    Online();
    NextStart();
    ASSERT_TRUE(RunUntil([this] { return Form().ShowingDialog() != nullptr; }));
    EXPECT_EQ(Popup(), nullptr);
    // The other button counts as an answer too: "cons_cmp" becomes 1 here just as it does after
    // button 0 in the test above.
    Form().ShowingDialog()->ButtonAt(1).Clicked.Raise();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(Stored("cons_cmp"), 1);
}

TEST_F(ConsentFlow, AProbeThatIsNotASuccessCountsAsOffline) {
    platform::testing::TestHttpServer missing(404);
    _settings["endpoints"]["probe"] = missing.Url();
    StartApp();
    Run(2);
    Accept();
    ASSERT_TRUE(Confirmed());
    // The request did reach the server, so it is the 404 status, and not a failed connection, that
    // makes the flow skip the form.
    EXPECT_EQ(missing.Requests(), 1);
    EXPECT_EQ(Form().ShowingDialog(), nullptr);
}

TEST_F(ConsentFlow, QuittingDuringTheProbeEndsItsRequest) {
    // The answer is held back for 4000 ms, well beyond the 1500 ms allowed after Quit below. Jobs
    // that reach 0 in that time were therefore ended, not answered.
    platform::testing::TestHttpServer slow(200, std::chrono::milliseconds(4000));
    _settings["endpoints"]["probe"] = slow.Url();
    // With consent already stored there is no popup to accept, and the start goes directly to the
    // probe.
    _store.Prefs().SetInt("cons", 1);
    StartApp();
    ASSERT_TRUE(RunUntil([&] { return slow.Requests() == 1; }));
    EXPECT_GE(engine::JobsInFlight(), 1);
    Quit();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (engine::JobsInFlight() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(engine::JobsInFlight(), 0) << "the request went with its routine";
    EXPECT_EQ(_accepted, 0);
}

TEST_F(ConsentFlow, ARemovedConsentShowsNoPopupAndStillConfirms) {
    // -1 is what RemoveGDPRConsent stores. It differs from a missing value, which brings up the
    // popup, and from 1, which counts as consent.
    _store.Prefs().SetInt("cons", -1);
    _settings["consent_form"]["required"] = false;
    StartApp();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(UserConsentManager::Instance().HasUserConsent());
    EXPECT_EQ(Form().Status(), platform::ConsentStatus::NotRequired);
    EXPECT_EQ(Stored("cons_cmp"), 0);
}

TEST_F(ConsentFlow, AFormErrorHidesTheSettingsButtonForTheRun) {
    _settings["consent_form"]["fail"] = true;
    testing::LogCapture log;
    StartApp();
    Run(2);
    Accept();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(log.CountContaining("[Ombrel User Consent Manager] CMP flow error! Code 2. Message: "), 1);
    EXPECT_TRUE(UserConsentManager::Instance().CmpHadError());
    EXPECT_FALSE(UserConsentManager::Instance().NeedShowCMPButton());
    // Only the stored number changes here, from 0 to 1, and the button comes back although the
    // error of this run still stands.
    PrefsStorage::Instance().SetInt("cons_cmp", 1);
    EXPECT_TRUE(UserConsentManager::Instance().NeedShowCMPButton()) << "unless the form was answered before";
}

TEST_F(ConsentFlow, APopupThatCannotBeBuiltNeverHoldsTheStart) {
    // The path is changed before the start because the popup's settings are loaded from the assets
    // during it.
    engine::Application::SetAssetsPath(std::filesystem::temp_directory_path() / "no-assets-here");
    testing::LogCapture log;
    StartApp();
    ASSERT_TRUE(Confirmed());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(log.CountContaining("Can't find User Consent Settings under Resources folder!"), 1);
    EXPECT_EQ(log.CountContaining("The consent popup cannot be shown, so the start goes on without it"), 1);
    // The confirmation event means that the consent flow has ended, not that the user agreed. Code
    // that needs consent must ask HasUserConsent.
    EXPECT_FALSE(UserConsentManager::Instance().HasUserConsent());
}

TEST_F(ConsentFlow, FromTheSettingsThePopupStoresNothingAndTheFormNeedsTheInternet) {
    _store.Prefs().SetInt("cons", 1);
    StartApp();
    ASSERT_TRUE(RunUntil([this] { return Form().ShowingDialog() != nullptr; }));
    Form().ShowingDialog()->ButtonAt(0).Clicked.Raise();
    ASSERT_TRUE(Confirmed());

    UserConsentManager::Instance().RemoveGDPRConsent();
    EXPECT_EQ(Stored("cons"), -1);
    bool closed = false;
    // The callback looks for the popup at the moment it runs, and the flag is checked right after
    // the click with no frame in between. So the popup must be gone, and the callback called,
    // within the click itself.
    UserConsentManager::Instance().ShowGdprFromSettings([this, &closed] { closed = Popup() == nullptr; });
    Run(2);
    ASSERT_NE(Popup(), nullptr);
    Accept();
    EXPECT_TRUE(closed) << "the callback runs once the popup is gone";
    EXPECT_EQ(Stored("cons"), -1) << "Accept from the settings stores nothing";
    Run(2);
    EXPECT_EQ(Popup(), nullptr);

    int completed = 0, failed = 0;
    // The form was already answered in this test, yet the settings entry shows it again. Only the
    // flow at start skips an obtained answer.
    UserConsentManager::Instance().ShowCMPFromSettings([&] { ++completed; }, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([this] { return Form().ShowingDialog() != nullptr; }));
    Form().ShowingDialog()->ButtonAt(1).Clicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));

    // Offline only the no-connection callback runs.
    platform::Settings offline(nlohmann::json{{"endpoints", {{"probe", ""}}}});
    Platform::Current().settings = &offline;
    UserConsentManager::Instance().ShowCMPFromSettings([&] { ++completed; }, [&] { ++failed; });
    const bool answered = RunUntil([&] { return failed == 1; });
    // The platform points at a local object, so the build's settings are put back before the
    // ASSERT, which could otherwise leave the test with the pointer dangling.
    Platform::Current().settings = _buildSettings.get();
    ASSERT_TRUE(answered);
    // The counters are not reset, so this 1 is still the online answer from above.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Form().ShowingDialog(), nullptr);
}

TEST(ConsentDate, TheFormStartsOnTheSixteenthOfJanuary2024LocalTime) {
    auto local = [](int year, int month, int day, int hour, int minute) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so January 2024 becomes 124 and 0.
        t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = hour, t.tm_min = minute;
        // A negative value lets mktime work out whether daylight saving time applies on that date.
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    };
    EXPECT_FALSE(UserConsentManager::CmpDateReached(local(2024, 1, 15, 23, 59)));
    EXPECT_TRUE(UserConsentManager::CmpDateReached(local(2024, 1, 16, 0, 0)));
    // The day, 2, is below 16 but the year is later, so the date has to be compared as a whole and
    // not field by field. The next line is the reverse: a higher month and day in an earlier year.
    EXPECT_TRUE(UserConsentManager::CmpDateReached(local(2025, 1, 2, 0, 0)));
    EXPECT_FALSE(UserConsentManager::CmpDateReached(local(2023, 12, 31, 12, 0)));
}

}  // namespace
}  // namespace kivra
