/*
 * Shows one consent screen at a time by hiding the whole set and then activating the one asked
 * for. The warning and last screens also receive the player's choices as flags before they appear.
 * The support banner stands outside this set, and the settings variant is picked from the current
 * consent result.
 */
#include "sdk/ui/gdpr_ui.h"

#include "engine/ui/canvas.h"
#include "sdk/ui/gdpr.h"
#include "sdk/ui/gdpr_screens.h"

namespace kivra {
namespace {

// A screen that is not set is skipped, so asking for it hides the others and shows nothing.
template <class T>
void SetShown(const engine::Ref<T>& screen, bool shown) {
    if (auto* component = screen.TryGet()) component->GetObject().SetActive(shown);
}

}  // namespace

void GDPRUI::Awake() {
    AutoSingletonComponent::Awake();
    _canvas = GetObject().GetComponent<engine::ui::Canvas>();
    GetObject().DontDestroyOnLoad();
}

template <class T>
void GDPRUI::Show(const engine::Ref<T>& screen) {
    DeactivateAllScreens();
    SetShown(screen, true);
}

// Each screen is listed by hand; a new one must be added here or it stays visible under the next
// screen shown.
void GDPRUI::DeactivateAllScreens() {
    SetShown(InitialScreen, false);
    SetShown(WarningScreen, false);
    SetShown(LastScreen, false);
    SetShown(SettingsPanelOff, false);
    SetShown(SettingsPanelOn, false);
    SetShown(DeletePanel, false);
    SetShown(FirstConsentScreen, false);
    SetShown(LearnMoreScreen, false);
    SetShown(PartnersPanel, false);
    SetShown(AccessModifyScreen, false);
}

void GDPRUI::ActivateInitialScreen() {
    Show(InitialScreen);
}

void GDPRUI::ActivateWarningScreen(bool adConsentGiven, bool analyticConsentGiven, bool isForFirstConsent) {
    DeactivateAllScreens();
    // The flags are written while the screen is still hidden, so they are in place before it can
    // be enabled or tapped.
    if (auto* warning = WarningScreen.TryGet()) {
        warning->AdConsentGiven = adConsentGiven;
        warning->AnalyticConsentGiven = analyticConsentGiven;
        warning->IsForFirstConsent = isForFirstConsent;
    }
    SetShown(WarningScreen, true);
}

void GDPRUI::ActivateLastScreen(bool adConsentGiven, bool analyticConsentGiven) {
    DeactivateAllScreens();
    if (auto* last = LastScreen.TryGet()) {
        last->AdConsentGiven = adConsentGiven;
        last->AnalyticConsentGiven = analyticConsentGiven;
    }
    SetShown(LastScreen, true);
}

// Only the advertising part of the answer counts; no answer yet and a refusal both give the "off"
// variant.
void GDPRUI::ActivateSettingsPanel() {
    const auto& result = GDPR::Instance().Result();
    if (result && result->AdsConsent)
        Show(SettingsPanelOn);
    else
        Show(SettingsPanelOff);
}

void GDPRUI::ActivateDeleteScreen() {
    Show(DeletePanel);
}

// Bypasses Show on purpose of keeping the current screen, which Show would hide.
void GDPRUI::ActivateSupportBanner() {
    SetShown(SupportBanner, true);
}

void GDPRUI::ActivateLearnMoreScreen() {
    Show(LearnMoreScreen);
}

void GDPRUI::ActivateConsentScreen() {
    Show(FirstConsentScreen);
}

void GDPRUI::ActivatePartnersPanel() {
    Show(PartnersPanel);
}

void GDPRUI::ActivateAccessModifyScreen() {
    Show(AccessModifyScreen);
}

}  // namespace kivra
