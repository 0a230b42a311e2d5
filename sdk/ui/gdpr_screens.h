#pragma once

#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "sdk/core/kivra_behaviour.h"
#include "sdk/ui/gdpr_texts.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kivra {

class GDPRUI;
class UIToggleButton;

// What every consent screen shares: its texts, set from the stored consent texts over the canvas's own, and the
// switcher it hands the player on to. Each screen below says only which texts it has and what its buttons do.
class GdprScreen : public KivraBehaviour {
protected:
    // The screen's text elements and the stored field of each.
    virtual std::vector<GdprTextBinding> Texts() { return {}; }
    // A failure to read or set them is logged under the tag; the texts set before it stay.
    void FillTexts(std::string_view tag);
    static GDPRUI& Switcher();

private:
    GdprTextFiller _filler;
};

// The first question: the privacy policy, advertising and the age row, each a toggle; start is possible once the
// privacy policy and the age row are on.
class UIInitialGDPR final : public GdprScreen {
public:
    engine::Ref<UIToggleButton> LumoPrivacyToggle, AdsToggle, AgeToggle;
    engine::Ref<engine::ui::Button> StartButton;
    engine::Ref<engine::ui::Text> TitleText, DescText, RowPrivacyText, RowAdvertisingText, RowAnalyticsText,
        AcceptButtonText;

    void Start() override;
    void OnDisable() override;

    void OnTogglePrivacy();
    void OnToggleAds();
    void OnToggleAnalytics();
    void OnAcceptButton();
    void OnPrivacyPolicyButton();
    void OnAdLinkButton();
    void OnAnalyticsButton();
    void OnTellMoreButton();

private:
    std::vector<GdprTextBinding> Texts() override;
    void AllOff();
};

// Asks again after a refusal before it is taken.
class UIWarningGDPR : public GdprScreen {
public:
    bool AdConsentGiven = false, AnalyticConsentGiven = false, IsForFirstConsent = false;
    engine::Ref<engine::ui::Text> TitleText, DescText, BackButtonText, ConfirmText;

    void Start() override { FillTexts("Start"); }
    virtual void OnAcceptButtonClicked();
    void OnCancelButtonClicked();

protected:
    std::vector<GdprTextBinding> Texts() override;
};

// The refusal, stated once more; accepting it is the only way a refusal is reported.
class UIDidNotSharePanelGDPR final : public UIWarningGDPR {
public:
    void OnAcceptButtonClicked() override;

private:
    std::vector<GdprTextBinding> Texts() override;
};

// The settings while advertising is not shared: one toggle for it, links to the privacy site, delete.
class UISettingsPanelGDPR final : public GdprScreen {
public:
    engine::Ref<UIToggleButton> AdvertisingToggle;
    engine::Ref<engine::ui::Text> TitleText, DescText, ButtonText, AdvertisingToggleText, AccessOrModifyText,
        DeleteMyDataText;

    void Start() override { FillTexts("Start"); }
    void OnEnable() override;

    void OnToggleAdvertising();
    void OnSaveButtonClicked();
    void OnLinkClicked();
    void OnAccessModifyClicked();
    void OnDeleteMyDataClicked();

private:
    std::vector<GdprTextBinding> Texts() override;
};

// The settings while advertising is shared: a link in the description to stop sharing, then save.
class UISettingsPanelGDPROn final : public GdprScreen {
public:
    engine::Ref<engine::ui::Text> TitleText, DescText, ButtonText;

    void Awake() override;
    void OnEnable() override { FillTexts("OnEnable"); }
    void OnDisable() override { _isHyperLinkClicked = false; }

    void OnHyperLinkClicked();
    void OnSaveButtonClicked();
    bool LinkClicked() const { return _isHyperLinkClicked; }

    static constexpr std::string_view kStopSharingNote =
        "\n\n\nYou will stop sharing information for Advertising purposes. Please click on 'Save my choice.'";
    static constexpr std::string_view kSaveMyChoice = "Save my choice";

private:
    std::vector<GdprTextBinding> Texts() override;
    bool _isHyperLinkClicked = false;
};

// Two toggles, advertising and analytics; both on is consent, anything else is asked again.
class UIFirstConsentGDPR final : public GdprScreen {
public:
    engine::Ref<UIToggleButton> AdvertisingToggle, AnalyticsToggle;

    void OnToggleAdvertising();
    void OnToggleAnalytics();
    void OnSaveButtonClicked();
    void OnBackButtonClicked();
};

// How to have the player's data deleted: the description's links open the privacy site.
class UIDeleteGDPR final : public GdprScreen {
public:
    engine::Ref<engine::ui::Text> TitleText, DescText, BackButtonText;

    void Awake() override;
    void Start() override { FillTexts("Start"); }
    void OnClose();

private:
    std::vector<GdprTextBinding> Texts() override;
};

// A small strip that stays after a refusal and leads back to the settings.
class UISupportBannerGDPR final : public GdprScreen {
public:
    engine::Ref<engine::ui::Text> Text;

    void Start() override;
    void OnPrivacyButtonClicked();
    void OnCloseButtonClicked();

    static constexpr std::string_view kDefaultText = "Support us by allowing data sharing";
};

// What the data is used for, in three rows.
class UILearnMoreGDPR final : public GdprScreen {
public:
    engine::Ref<engine::ui::Text> GameTitle, DescText, Desc2Text, Row1Text, Row2Text, Row3Text, AcceptButtonText;

    void Start() override { FillTexts("Start"); }
    void OnPrivacySettingsButtonClicked();
    void OnPartnersButtonClicked();

private:
    std::vector<GdprTextBinding> Texts() override;
};

// Who the data is shared with.
class UIPartnersGDPR final : public GdprScreen {
public:
    engine::Ref<engine::ui::Text> TitleText, DescText;

    void Start() override { FillTexts("Start"); }
    void OnBackButtonClicked();

private:
    std::vector<GdprTextBinding> Texts() override;
};

// How to see or correct the data: the player's advertising id to quote and the request form of the privacy site.
class UIAccessModifyGDPR final : public GdprScreen {
public:
    engine::Ref<engine::ui::Text> TitleText, DescText, IdLabelText, IdText, SaveButtonText, BackButtonText;

    void Start() override;
    void OnRequestButtonClicked();
    void OnBackButtonClicked();

private:
    std::vector<GdprTextBinding> Texts() override;
};

}  // namespace kivra
