/*
 * Binds each consent screen's text elements to fields of the stored texts and turns its button
 * taps into a move to another screen, an opened web page or a consent answer. Screens reach each
 * other through the switcher, while answers leave through GDPR::GiveConsent. Full consent can be
 * given straight from a screen with its toggles on. A refusal has to pass the warning and then the
 * last screen, whose accept button reports it. Choices live in the toggle components and are read
 * at the moment of the tap, then travel on as flags set by the switcher.
 */
#include "sdk/ui/gdpr_screens.h"

#include <exception>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "gameconfig/config/v3/resources/gdpr.pb.h"
#include "platform/http/address_opener.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/log.h"
#include "sdk/ui/gdpr.h"
#include "sdk/ui/gdpr_ui.h"
#include "sdk/ui/ui_toggle_button.h"

namespace kivra {
namespace {

using T = GdprTexts;

// A missing toggle is skipped, so a canvas without one of them still works.
void SetToggle(const engine::Ref<UIToggleButton>& toggle, bool state) {
    if (auto* button = toggle.TryGet()) button->SetState(state);
}

void Flip(const engine::Ref<UIToggleButton>& toggle) {
    if (auto* button = toggle.TryGet()) button->Toggle();
}

// A missing toggle counts as off; without an age toggle, for example, the start button can't
// become available.
bool IsOn(const engine::Ref<UIToggleButton>& toggle) {
    auto* button = toggle.TryGet();
    return button && button->State;
}

}  // namespace

// The stored texts are read before any element is touched, so an unreadable preference leaves the
// whole screen as it was. With nothing stored the filler gets null and sets the canvas's own
// texts.
void GdprScreen::FillTexts(std::string_view tag) {
    try {
        const auto stored = StoredGdprTexts();
        _filler.Fill(Texts(), stored ? &*stored : nullptr);
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, tag);
    }
}

// The instance is dereferenced without a check, so the switcher must exist before any button
// handler runs.
GDPRUI& GdprScreen::Switcher() {
    return *GDPRUI::Instance();
}

// The initial screen.

std::vector<GdprTextBinding> UIInitialGDPR::Texts() {
    // Only the title has the game-name flag; a placeholder in another of these texts would be
    // shown as written.
    return {{TitleText, &T::initial_text_title, true},         {DescText, &T::initial_text_desc},
            {RowPrivacyText, &T::initial_text_privacy_policy}, {RowAdvertisingText, &T::initial_text_ads_consent},
            {RowAnalyticsText, &T::initial_text_analytics},    {AcceptButtonText, &T::initial_text_accept_button}};
}

void UIInitialGDPR::Start() {
    AllOff();
    FillTexts("Start");
}

void UIInitialGDPR::OnDisable() {
    AllOff();
}

// Keeps the start button in step with the toggles: with privacy and age off, the rule in the
// toggle handlers also gives "not possible".
void UIInitialGDPR::AllOff() {
    SetToggle(LumoPrivacyToggle, false);
    SetToggle(AdsToggle, false);
    SetToggle(AgeToggle, false);
    // Also when the screen is hidden, so that it never comes back with its toggles off and its start possible.
    if (auto* start = StartButton.TryGet()) start->SetInteractable(false);
}

// The flip comes first because the start button is worked out from the new state. Privacy on with
// age off leaves start disabled; turning age on as well enables it, and turning either off
// disables it again.
void UIInitialGDPR::OnTogglePrivacy() {
    Flip(LumoPrivacyToggle);
    if (auto* start = StartButton.TryGet()) start->SetInteractable(IsOn(LumoPrivacyToggle) && IsOn(AgeToggle));
}

// Advertising has no say in whether start is possible. Its toggle matters in OnAcceptButton, where
// off leads to the warning.
void UIInitialGDPR::OnToggleAds() {
    Flip(AdsToggle);
    if (auto* start = StartButton.TryGet()) start->SetInteractable(IsOn(LumoPrivacyToggle) && IsOn(AgeToggle));
}

// Flips the age toggle, the second of the two that start depends on.
void UIInitialGDPR::OnToggleAnalytics() {
    Flip(AgeToggle);
    if (auto* start = StartButton.TryGet()) start->SetInteractable(IsOn(LumoPrivacyToggle) && IsOn(AgeToggle));
}

// No answer is reported when advertising is off; the warning screen takes over.
void UIInitialGDPR::OnAcceptButton() {
    if (IsOn(AdsToggle)) {
        GDPR::Instance().GiveConsent(true);
        Switcher().DeactivateAllScreens();
    } else {
        // The age toggle must be read before the switch: hiding this screen runs OnDisable, which
        // turns all its toggles off. As an argument it is evaluated before the call, and it
        // travels on as the analytics flag.
        Switcher().ActivateWarningScreen(false, IsOn(AgeToggle), false);
    }
}

void UIInitialGDPR::OnPrivacyPolicyButton() {
    OpenPrivacyPage(PrivacyPage::Privacy);
}

void UIInitialGDPR::OnAdLinkButton() {
    OpenPrivacyPage(PrivacyPage::Consent);
}

// The analytics row's link leads to the terms page.
void UIInitialGDPR::OnAnalyticsButton() {
    OpenPrivacyPage(PrivacyPage::Terms);
}

void UIInitialGDPR::OnTellMoreButton() {
    Switcher().ActivateLearnMoreScreen();
}

// The warning and the last screen.

std::vector<GdprTextBinding> UIWarningGDPR::Texts() {
    return {{TitleText, &T::warning_title},
            {DescText, &T::warning_desc},
            {BackButtonText, &T::warning_accept_button},
            {ConfirmText, &T::warning_confirm}};
}

// Relies on the flags that ActivateWarningScreen set before showing the screen. From the
// two-toggle screen with advertising on and analytics off, AdConsentGiven is true and accepting
// gives consent; from the initial screen it is false and the last screen follows.
void UIWarningGDPR::OnAcceptButtonClicked() {
    if (AdConsentGiven) {
        Switcher().DeactivateAllScreens();
        GDPR::Instance().GiveConsent(true);
    } else {
        Switcher().ActivateLastScreen(false, true);
    }
}

// Reports no answer; the settings variant shown depends on the answer given earlier in this run,
// if any.
void UIWarningGDPR::OnCancelButtonClicked() {
    Switcher().ActivateSettingsPanel();
}

std::vector<GdprTextBinding> UIDidNotSharePanelGDPR::Texts() {
    return {{TitleText, &T::warning_result_title},
            {DescText, &T::warning_result_desc},
            {BackButtonText, &T::warning_result_accept_button},
            {ConfirmText, &T::warning_result_confirm}};
}

void UIDidNotSharePanelGDPR::OnAcceptButtonClicked() {
    // AdConsentGiven was set by ActivateLastScreen; the warning screen passes false there, which
    // makes this the report of a refusal.
    GDPR::Instance().GiveConsent(AdConsentGiven);
    Switcher().DeactivateAllScreens();
    // The banner is not among the screens hidden above and stays as the player's way back to the
    // settings.
    Switcher().ActivateSupportBanner();
}

// The settings, "off".

std::vector<GdprTextBinding> UISettingsPanelGDPR::Texts() {
    return {{TitleText, &T::privacy_title},        {DescText, &T::privacy_desc_off},
            {ButtonText, &T::privacy_desc_button}, {AdvertisingToggleText, &T::privacy_row_1},
            {AccessOrModifyText, &T::am_title},    {DeleteMyDataText, &T::delete_title}};
}

// Runs each time the panel is shown, so a toggle switched on but not saved is off again on the
// next visit.
void UISettingsPanelGDPR::OnEnable() {
    SetToggle(AdvertisingToggle, false);
}

void UISettingsPanelGDPR::OnToggleAdvertising() {
    Flip(AdvertisingToggle);
}

// Toggling alone changes nothing outside the panel; saving with the toggle on gives consent, and
// saving with it off asks again through the warning.
void UISettingsPanelGDPR::OnSaveButtonClicked() {
    if (IsOn(AdvertisingToggle)) {
        Switcher().DeactivateAllScreens();
        GDPR::Instance().GiveConsent(true);
    } else {
        Switcher().ActivateWarningScreen(false, true, true);
    }
}

void UISettingsPanelGDPR::OnLinkClicked() {
    OpenPrivacyPage(PrivacyPage::Consent);
}

void UISettingsPanelGDPR::OnAccessModifyClicked() {
    OpenPrivacyPage(PrivacyPage::Request);
}

void UISettingsPanelGDPR::OnDeleteMyDataClicked() {
    Switcher().ActivateDeleteScreen();
}

// The settings, "on".

std::vector<GdprTextBinding> UISettingsPanelGDPROn::Texts() {
    return {{TitleText, &T::privacy_title}, {DescText, &T::privacy_desc}, {ButtonText, &T::privacy_button_first_phase}};
}

void UISettingsPanelGDPROn::Awake() {
    // The description's text element raises a tap only when it lands on one of its links.
    if (auto* desc = DescText.TryGet())
        desc->LinkClicked.Subscribe(*this, [this](const std::string&) { OnHyperLinkClicked(); });
}

// Moves the panel to its second phase, in which the description says sharing will stop and the
// button offers to save that.
void UISettingsPanelGDPROn::OnHyperLinkClicked() {
    // A second tap would only repeat the note.
    if (_isHyperLinkClicked) return;
    // Set before the elements are checked, so saving leads to the warning even if the note could
    // not be shown. OnDisable clears it, and the next visit starts in the first phase.
    _isHyperLinkClicked = true;
    auto* desc = DescText.TryGet();
    auto* button = ButtonText.TryGet();
    if (!desc || !button) return;
    std::optional<GdprTexts> stored;
    // If reading fails, stored stays empty and the built-in note below is used, so the tap still
    // has a visible effect.
    try {
        stored = StoredGdprTexts();
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "OnHyperLinkClicked");
    }
    if (stored) {
        desc->SetText(stored->privacy_desc() + "\n\n\n" + stored->privacy_desc_2());
        button->SetText(stored->privacy_button_second_phase());
    } else {
        desc->SetText(desc->String() + std::string(kStopSharingNote));
        button->SetText(kSaveMyChoice);
    }
}

// Without a tap on the link the player has changed nothing, so the panel just closes and no answer
// is reported.
void UISettingsPanelGDPROn::OnSaveButtonClicked() {
    if (_isHyperLinkClicked)
        Switcher().ActivateWarningScreen(false, true, true);
    else
        Switcher().DeactivateAllScreens();
}

// The first consent screen.

void UIFirstConsentGDPR::OnToggleAdvertising() {
    Flip(AdvertisingToggle);
}

void UIFirstConsentGDPR::OnToggleAnalytics() {
    Flip(AnalyticsToggle);
}

void UIFirstConsentGDPR::OnSaveButtonClicked() {
    // One toggle is not enough: advertising on and analytics off goes to the warning with true and
    // false, and no answer is given yet.
    if (IsOn(AdvertisingToggle) && IsOn(AnalyticsToggle)) {
        GetObject().SetActive(false);
        GDPR::Instance().GiveConsent(true);
    } else {
        Switcher().ActivateWarningScreen(IsOn(AdvertisingToggle), IsOn(AnalyticsToggle), true);
    }
}

void UIFirstConsentGDPR::OnBackButtonClicked() {
    Switcher().DeactivateAllScreens();
}

// Delete my data.

std::vector<GdprTextBinding> UIDeleteGDPR::Texts() {
    return {{TitleText, &T::delete_title}, {DescText, &T::delete_desc}, {BackButtonText, &T::am_back_btn}};
}

// The tapped link's id is itself used as the address, so the links in the description must carry
// full addresses as their ids.
void UIDeleteGDPR::Awake() {
    if (auto* desc = DescText.TryGet())
        desc->LinkClicked.Subscribe(*this, [](const std::string& id) { platform::OpenAddress(id); });
}

void UIDeleteGDPR::OnClose() {
    Switcher().ActivateSettingsPanel();
}

// The support banner.

void UISupportBannerGDPR::Start() {
    // No stored texts and an empty banner text both end in kDefaultText, not in the canvas's text
    // as on the other screens. If the stored texts can't be read, the element is left as it is.
    try {
        const auto stored = StoredGdprTexts();
        auto* text = Text.TryGet();
        if (!text) return;
        const std::string desc = stored ? stored->banner_desc() : std::string();
        text->SetText(desc.empty() ? std::string(kDefaultText) : desc);
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "Start");
    }
}

// The banner has to hide itself, because the switcher leaves it out when it hides the screens;
// otherwise it would stay over the settings.
void UISupportBannerGDPR::OnPrivacyButtonClicked() {
    GetObject().SetActive(false);
    Switcher().ActivateSettingsPanel();
}

void UISupportBannerGDPR::OnCloseButtonClicked() {
    GetObject().SetActive(false);
}

// Learn more and the partners.

std::vector<GdprTextBinding> UILearnMoreGDPR::Texts() {
    return {{GameTitle, &T::learn_more_title, true}, {DescText, &T::learn_more_desc},
            {Row1Text, &T::learn_more_row_1},        {Row2Text, &T::learn_more_row_2},
            {Row3Text, &T::learn_more_row_3},        {AcceptButtonText, &T::learn_more_accept_button}};
}

// The initial screen turned its toggles off when it was hidden, so the player comes back to an
// unanswered question.
void UILearnMoreGDPR::OnPrivacySettingsButtonClicked() {
    Switcher().ActivateInitialScreen();
}

void UILearnMoreGDPR::OnPartnersButtonClicked() {
    Switcher().ActivatePartnersPanel();
}

std::vector<GdprTextBinding> UIPartnersGDPR::Texts() {
    return {{TitleText, &T::partners_title}, {DescText, &T::partners_desc}};
}

void UIPartnersGDPR::OnBackButtonClicked() {
    Switcher().ActivateLearnMoreScreen();
}

// Access or modify my data.

std::vector<GdprTextBinding> UIAccessModifyGDPR::Texts() {
    // IdText has no binding because its content is the player's id, which Start sets.
    return {{TitleText, &T::am_title},
            {DescText, &T::am_desc},
            {IdLabelText, &T::am_idfa_label},
            {SaveButtonText, &T::am_save_btn},
            {BackButtonText, &T::am_back_btn}};
}

// The id is read once, here. No analytics, no id and an empty id all show the zero GUID, so the
// field is not left blank.
void UIAccessModifyGDPR::Start() {
    FillTexts("Start");
    auto* id = IdText.TryGet();
    auto* analytics = KivraAnalytics::Instance();
    // The two branches have different types, so the result is a temporary optional; binding it to
    // a const reference keeps it alive to the end of the method.
    const auto& known = analytics ? analytics->UserData().AdvertisingIdentifier : std::nullopt;
    if (id) id->SetText(known && !known->empty() ? *known : std::string(KivraGameConfig::kZeroGuid));
}

void UIAccessModifyGDPR::OnRequestButtonClicked() {
    OpenPrivacyPage(PrivacyPage::Request);
}

void UIAccessModifyGDPR::OnBackButtonClicked() {
    Switcher().ActivateSettingsPanel();
}

}  // namespace kivra
