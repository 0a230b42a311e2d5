// The debug console's privacy option, followed by touches through the SDK's consent screens, up to the report that a
// game-config service on loopback receives.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/sdkglue/debug_options.h"
#include "platform/debug_console/debug_console.h"
#include "sdk/ui/gdpr.h"
#include "sdk/ui/gdpr_screens.h"
#include "sdk/ui/gdpr_ui.h"
#include "sdk/ui/sdk_ui_prefabs.h"
#include "tests/sdk/support/sdk_world.h"
#include "tests/sdk/support/test_server.h"

namespace tincture {
namespace {

using engine::ui::EventSystem;
using engine::ui::PointerPhase;

// A fixture that runs the SDK against a loopback server, so that a consent answer can be followed
// from the touch to the request it causes.
class PrivacyOption : public kivra::testing::SdkWorld {
protected:
    // The order matters: the server must exist before its endpoint can be written into the
    // settings, and the settings must be complete before Start.
    void SetUp() override {
        SdkWorld::SetUp();
        kivra::GDPR::Instance().Forget();
        engine::ui::Canvas::SetScreenSize({720, 1280});
        _server = std::make_unique<kivra::testing::TestServer>();
        _settings["endpoints"]["game_config"] = _server->Endpoint();
        Start();
        kivra::RegisterSdkUiPrefabs();
        engine::Prefabs::Instantiate(kivra::kGdprCanvasPrefab);
        Run();
    }
    // The world ends before the server it reports to, and the answer is forgotten last so that the
    // next test starts with none.
    void TearDown() override {
        SdkWorld::TearDown();
        _server.reset();
        kivra::GDPR::Instance().Forget();
    }

    // Touches the first tappable control of that name. Down and up are fed with a frame run after
    // each, so the screens see a press and then a release. A missing control records a failure
    // without stopping the test.
    void Tap(const std::string& name) {
        for (const auto& control : EventSystem::TappableControls()) {
            if (control.name != name) continue;
            EventSystem::Feed({0, PointerPhase::Down, control.screenPosition});
            Run();
            EventSystem::Feed({0, PointerPhase::Up, control.screenPosition});
            Run();
            return;
        }
        ADD_FAILURE() << name << " cannot be tapped";
    }
    // Lists the direct children of the consent UI that are switched on, in child order, so a
    // comparison with one name also proves that no other screen is showing.
    std::vector<std::string> ShownScreens() const {
        std::vector<std::string> shown;
        for (const auto& child : kivra::GDPRUI::Instance()->GetObject().Children())
            if (child->ActiveSelf()) shown.push_back(child->Name());
        return shown;
    }

    kivra::testing::BuildAssetsInUse _assets;
    kivra::testing::LogCapture _log;
    std::unique_ptr<kivra::testing::TestServer> _server;
};

TEST_F(PrivacyOption, LeadsByTouchesToOneConsentReportWithTheChosenFlag) {
    struct Step {
        const char* tap;
        const char* shownAfter;  // the one screen that shows after the tap, or nullptr for none
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool adsConsent;
    };
    // The refusal saves without touching the advertising row and has to be confirmed on two
    // further screens. Sharing turns the row first, which keeps the same panel up, and then saves
    // with no screen left.
    const Case cases[] = {
        {"a refusal, asked twice",
         {{"SaveButton", "WarningScreen"}, {"ConfirmButton", "LastScreen"}, {"ConfirmButton", "SupportBanner"}},
         false},
        {"sharing", {{"AdvertisingRow", "SettingsPanelOff"}, {"SaveButton", nullptr}}, true},
    };
    const auto options = MakeDebugOptions();
    const auto* option = options->Find("ShowGDPRSettings");
    ASSERT_NE(option, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivra::GDPR::Instance().Forget();
        // The server keeps its requests across the cases, so each case counts from here: the
        // second starts at 1 and must end at 2.
        const size_t before = _server->ConsentRequests().size();
        option->invoke();
        Run();
        ASSERT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOff"}) << "nothing answered yet this run";
        for (const Step& step : c.steps) {
            Tap(step.tap);
            EXPECT_EQ(ShownScreens(),
                      step.shownAfter ? std::vector<std::string>{step.shownAfter} : std::vector<std::string>{})
                << "after " << step.tap;
        }
        ASSERT_TRUE(RunUntil([&] { return _server->ConsentRequests().size() > before; }));
        // The first report ends the wait above; this extra half second gives a duplicate time to
        // arrive and be counted.
        RunSeconds(0.5);
        const auto reports = _server->ConsentRequests();
        ASSERT_EQ(reports.size(), before + 1) << "exactly one report";
        EXPECT_EQ(reports.back().ads_consent(), c.adsConsent);
        EXPECT_EQ(reports.back().advertising_id(), _device.advertisingId);
        kivra::GDPRUI::Instance()->DeactivateAllScreens();
        // The refusal ends with the banner showing, and the next case expects the settings panel
        // alone. TryGet covers the case where there is no banner.
        if (auto* banner = kivra::GDPRUI::Instance()->SupportBanner.TryGet()) banner->GetObject().SetActive(false);
        Run();
    }

    // Once sharing was reported, the option opens the other side of the settings.
    option->invoke();
    Run();
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"SettingsPanelOn"});
}

}  // namespace
}  // namespace tincture
