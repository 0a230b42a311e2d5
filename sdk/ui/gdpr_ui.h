#pragma once

#include "engine/core/lifetime.h"
#include "sdk/core/auto_singleton_component.h"

namespace engine::ui {
class Canvas;
}

namespace kivra {

class UIAccessModifyGDPR;
class UIDeleteGDPR;
class UIDidNotSharePanelGDPR;
class UIFirstConsentGDPR;
class UIInitialGDPR;
class UILearnMoreGDPR;
class UIPartnersGDPR;
class UISettingsPanelGDPR;
class UISettingsPanelGDPROn;
class UISupportBannerGDPR;
class UIWarningGDPR;

// The switcher of the SDK's own consent screens, on the canvas of the prepared object "Prefabs/GDPRCanvas", which it
// keeps across scene loads. At most one screen shows at a time; the support banner comes and goes on its own.
class GDPRUI final : public AutoSingletonComponent<GDPRUI> {
public:
    engine::Ref<UIInitialGDPR> InitialScreen;
    engine::Ref<UIWarningGDPR> WarningScreen;
    engine::Ref<UISupportBannerGDPR> SupportBanner;
    engine::Ref<UIDidNotSharePanelGDPR> LastScreen;
    engine::Ref<UISettingsPanelGDPR> SettingsPanelOff;
    engine::Ref<UISettingsPanelGDPROn> SettingsPanelOn;
    engine::Ref<UIDeleteGDPR> DeletePanel;
    engine::Ref<UIFirstConsentGDPR> FirstConsentScreen;
    engine::Ref<UILearnMoreGDPR> LearnMoreScreen;
    engine::Ref<UIPartnersGDPR> PartnersPanel;
    engine::Ref<UIAccessModifyGDPR> AccessModifyScreen;

    void Awake() override;

    // Hides every screen but the support banner.
    void DeactivateAllScreens();
    void ActivateInitialScreen();
    // The first question is the initial screen's.
    void ActivateFirstConsentScreen() { ActivateInitialScreen(); }
    void ActivateWarningScreen(bool adConsentGiven, bool analyticConsentGiven, bool isForFirstConsent);
    void ActivateLastScreen(bool adConsentGiven, bool analyticConsentGiven);
    // The "on" variant once this run's answer shared advertising, else the "off" one.
    void ActivateSettingsPanel();
    void ActivateDeleteScreen();
    // Shows the banner over whatever is shown.
    void ActivateSupportBanner();
    void ActivateLearnMoreScreen();
    // The two-toggle consent screen.
    void ActivateConsentScreen();
    void ActivatePartnersPanel();
    void ActivateAccessModifyScreen();
    void ActivatePopup() {}
    void ShowPopup() {}

private:
    template <class T>
    void Show(const engine::Ref<T>& screen);

    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace kivra
