/*
 * Opens and closes the settings panel, flips the player's two switches and passes consent results
 * on to the ad side. A switch tap changes the player record, reports the new state, saves, and
 * then redraws both switches from the record, so the panel shows what is stored. Opening takes
 * touches away at once and closing gives them back through a delayed call, which a new opening
 * must cancel. Without an analytics object, events go to the log instead.
 */
#include "game/ui/ui_settings.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/data/player_data.h"
#include "game/framework/input_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/haptic_manager.h"
#include "platform/ads/ad_mediation.h"
#include "platform/http/address_opener.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/consent/user_consent_manager.h"

namespace tincture {
namespace {

kivra::KivraAnalytics* Analytics() {
    return engine::FindObjectOfType<kivra::KivraAnalytics>();
}

void Click() {
    if (auto* audio = AudioManager::Instance()) audio->OnClick();
}

void SetInputDisabled(bool disabled) {
    if (auto* input = InputManager::Instance()) input->IsInputDisabled = disabled;
}

void PopUp(std::string_view name) {
    if (auto* analytics = Analytics())
        analytics->PopUp(name, "settings", "accept");
    else
        engine::LogInfo("KivraAnalytics - PopUp [{}, settings, accept]", name);
}

void ApplySwitch(engine::ui::Toggle* toggle, engine::ui::Image* icon, bool on, const char* onIcon,
                 const char* offIcon) {
    if (toggle) toggle->SetIsOn(on);
    if (icon) icon->SetSprite(on ? onIcon : offIcon);
}

}  // namespace

std::string SwitchAction(const std::string& name, bool on) {
    return name + (on ? "_True" : "_False");
}

void UISettings::Activate() {
    Click();
    if (auto* analytics = Analytics())
        analytics->OpenWindow("settings");
    else
        engine::LogInfo("KivraAnalytics - OpenWindow [settings]");
    if (auto* cmp = _cmpButton.TryGet()) cmp->SetActive(kivra::UserConsentManager::Instance().NeedShowCMPButton());
    if (auto* notice = _noInternetWidget.TryGet()) notice->SetActive(false);
    // A reopening within 0.3 s of closing finds the release still pending. Left alive, it would
    // switch touches back on under the open panel.
    _inputTween.Kill();
    SetInputDisabled(true);
    ShowSwitches();
    UIElement::Activate();
    _isOpen = true;
}

void UISettings::Deactivate() {
    Click();
    _inputTween.Kill();
    // Unscaled, so that touches come back even while game time is slowed or stopped.
    _inputTween = engine::DelayedCall(*this, kInputReleaseDelay, [] { SetInputDisabled(false); }).SetUnscaled();
    UIElement::Deactivate();
    _isOpen = false;
}

void UISettings::ShowSwitches() {
    const auto& player = PlayerData::Instance().Model;
    // The record stores "disabled" flags, so they are inverted for display: VibrationDisabled ==
    // false shows the switch on.
    ApplySwitch(VibrationToggle, VibrationImage, !player.VibrationDisabled, "ui/vibration_on.svg",
                "ui/vibration_off.svg");
    ApplySwitch(AudioToggle, AudioImage, !player.AudioDisabled, "ui/sound_on.svg", "ui/sound_off.svg");
}

void UISettings::Report(const std::string& action) {
    if (auto* analytics = Analytics())
        analytics->Settings(action);
    else
        engine::LogInfo("KivraAnalytics - Settings [{}]", action);
}

// The click comes before the flip, so that switching sound off still clicks and switching it on does not.
void UISettings::ToggleVibration() {
    Click();
    auto& player = PlayerData::Instance().Model;
    player.VibrationDisabled = !player.VibrationDisabled;
    // Read after the flip, so the report carries the new state: VibrationDisabled going from false
    // to true sends "vibration_False".
    Report(SwitchAction("vibration", !player.VibrationDisabled));
    PlayerData::SaveData();
    if (auto* haptics = HapticManager::Instance()) haptics->Haptic(HapticPreset::LightImpact, false);
    ShowSwitches();
}

void UISettings::ToggleAudio() {
    Click();
    auto& player = PlayerData::Instance().Model;
    player.AudioDisabled = !player.AudioDisabled;
    Report(SwitchAction("sound", !player.AudioDisabled));
    PlayerData::SaveData();
    if (auto* haptics = HapticManager::Instance()) haptics->Haptic(HapticPreset::LightImpact, false);
    ShowSwitches();
}

void UISettings::OnPrivacyPolicyButton() {
    Report("privacy_clicked");
    platform::OpenAddress(_privacyLink);
}

void UISettings::OnTermsOfUseButton() {
    Report("terms_clicked");
    platform::OpenAddress(_termsLink);
}

void UISettings::OnShowGDPRButtonClicked() {
    Report("gdpr_clicked");
    // The callback captures nothing, so it needs no handle to the panel; the CMP callbacks below
    // do, because they call back into it.
    kivra::UserConsentManager::Instance().ShowGdprFromSettings([] { PopUp("gdpr"); });
}

void UISettings::OnShowCMPButtonClicked() {
    Report("cmp_clicked");
    // The consent form can answer after the panel has been destroyed. Both callbacks go through
    // this handle and do nothing once the panel is gone.
    engine::Ref<UISettings> self(this);
    kivra::UserConsentManager::Instance().ShowCMPFromSettings(
        [self] {
            if (auto* settings = self.TryGet()) settings->OnCMPComplete();
        },
        [self] {
            if (auto* settings = self.TryGet()) settings->OnCMPInternetFailed();
        });
}

void UISettings::OnCMPComplete() {
    PopUp("cmp");
    const bool consent = kivra::UserConsentManager::Instance().HasUserConsent();
    // The answer goes to both the static flag and the mediation object in use, so the two agree
    // after the form closes.
    kivra::AdMediation::HasUserConsent = consent;
    kivra::AdServices::Mediation().SetHasUserConsent(consent);
}

void UISettings::OnCMPInternetFailed() {
    auto* notice = _noInternetWidget.TryGet();
    if (!notice) return;
    notice->SetActive(true);
    // Restarts the wait: after a second failure 2 s into the first notice, the old timer would
    // hide the new notice 1 s later instead of after the full 3 s.
    _noInternetTween.Kill();
    engine::Ref<engine::Object> held = notice;
    _noInternetTween = engine::DelayedCall(*this, kNoInternetTime, [held] {
                           if (auto* shown = held.TryGet()) shown->SetActive(false);
                       }).SetUnscaled();
}

}  // namespace tincture
