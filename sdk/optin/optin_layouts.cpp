// The popup types' layouts beyond the first: each says how it differs from the shared base.

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "platform/http/address_opener.h"
#include "sdk/core/settings.h"
#include "sdk/optin/optin_layout.h"

namespace kivra {
namespace {

// The f suffix matters: 100 / 255 in whole numbers would be 0, while 100 / 255.f gives about
// 0.392, the 0 to 1 range that these colours use.
constexpr glm::vec4 kGrey{100 / 255.f, 100 / 255.f, 100 / 255.f, 1};
constexpr glm::vec4 kSoftGrey{140 / 255.f, 140 / 255.f, 140 / 255.f, 1};
constexpr glm::vec4 kBlue{48 / 255.f, 123 / 255.f, 246 / 255.f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kStylizedCard{0.925f, 0.906f, 1.0f, 1};
constexpr glm::vec4 kStylizedButton{0.98f, 0.98f, 1.0f, 1};
constexpr std::string_view kAreYouSure = "Are you sure?";
constexpr std::string_view kConfirm = "I understand and confirm";
constexpr std::string_view kLogoVideo = "optin/play_badge.svg", kLogoWarning = "optin/warning.svg";

// Switches the component's whole object on or off. A null component is skipped, so a layout can
// name widgets that its prepared object did not make.
template <class C>
void Show(C* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

}  // namespace

// --- type 2 (popup type 2): stylized skins, a more-info state behind No, emoji feedback

void IDFAOptinPopupType2::Refresh() {
    // Refresh is also the way back from the more-info state, so it must undo everything that
    // OnOptionNo changes there: the flag, the hidden No button, the description and the Back
    // label.
    _moreInfo = false;
    ResetX(true);
    Show(w.yes, true);
    Show(w.no, true);
    Show(w.hand, false);
    // No is enabled first and locked further down only when the test has DisabledNo, so a lock
    // left by an earlier test does not carry over.
    if (w.no) w.no->SetInteractable(true);
    Show(overlay, true);
    Show(w.emojiYes, false);
    Show(w.emojiNo, false);
    Show(w.wink, false);
    StopPulse();
    FillTexts();
    FillButtonLabels();
    const bool stylized = Has(Extras::Stylized);
    if (w.card) w.card->SetColor(stylized ? kStylizedCard : kWhite);
    if (w.topIcon) w.topIcon->SetSprite(stylized ? "optin/shield_stylized.svg" : "optin/shield.svg");
    if (w.desc) w.desc->SetColor(stylized ? kGrey : kSoftGrey);
    // The label's colour must change together with the face: grey text on the pale stylized face,
    // white text on the plain skin, where yesFace turns fully clear and the button's own face
    // shows through.
    if (w.yesLabel) w.yesLabel->SetColor(stylized ? kGrey : kWhite);
    // The stylized skin's button is a quiet one.
    if (w.yesFace) w.yesFace->SetColor(stylized ? kStylizedButton : glm::vec4(0));
    if (w.noLabel) w.noLabel->SetColor(stylized ? kGrey : kBlue);
    if (Has(Extras::DisabledNo) && w.no) w.no->SetInteractable(false);
    if (Has(Extras::Hand)) StartPulse(w.hand);
}

// The report waits in the feedback's done callback, so the celebration plays before the popup
// reacts. A test with none of these feedback extras gets the direct path: in the more-info state
// the button is labelled Back and refills the popup, otherwise it reports a Yes.
void IDFAOptinPopupType2::OnOptionYes() {
    if (Has(Extras::ConfettiParticle) || Has(Extras::HappyFaceParticle)) {
        for (Extras extra : Ui()->GetExtras()) {
            if (extra == Extras::ConfettiParticle)
                PlayFeedback(Feedback::Confetti, w.emojiYes, [this] { ReportYes(); });
            if (extra == Extras::HappyFaceParticle)
                PlayFeedback(Feedback::HappyFace, w.emojiYes, [this] { ReportYes(); });
        }
    } else if (Has(Extras::HappyThumbsUp)) {
        PlayFeedback(Feedback::Wink, w.wink, [this] { ReportYes(); });
    } else if (_moreInfo) {
        Refresh();
    } else {
        ReportYes();
    }
}

void IDFAOptinPopupType2::OnOptionNo() {
    // Entering more-info sets _moreInfo, which makes the last branch below skip ReportNo: the
    // first No then only opens the explanation. No is hidden and the pulse stopped, leaving the
    // Yes button, now labelled Back.
    if (Has(Extras::MoreInfoTransition) && Extra(Extras::MoreInfoTransition)) {
        EnterMoreInfo(w.yesLabel);
        Show(w.no, false);
        StopPulse();
        Show(w.hand, false);
    }
    if (Has(Extras::SadFaceParticle)) {
        // As the test has it, the pensive face ends in a Yes: it only closes the popup.
        PlayFeedback(Feedback::SadFace, w.emojiNo, [this] { ReportYesForNo(); });
    } else if (!_moreInfo) {
        ReportNo();
    }
}

// --- type 4 (popup type 6): the app's icon, and a more-info state that slides the header up

void IDFAOptinPopupType4::MoveHeader(glm::vec2 title, glm::vec2 icon, std::function<void()> done) {
    // A slide still running is stopped first, otherwise two tweens would set the same positions.
    _move.Kill();
    if (!w.title || !w.topIcon) {
        // With no header to move, the callback still runs at once, since the more-info description
        // is written only there.
        if (done) done();
        return;
    }
    auto& titleRect = engine::ui::RectOf(w.title->GetObject());
    auto& iconRect = engine::ui::RectOf(w.topIcon->GetObject());
    // The slide starts from where the header stands now, not from its home, so turning round
    // halfway does not make it jump. For a title going from -422 to -315, t = 0.5 gives -368.5.
    const glm::vec2 titleFrom = titleRect.AnchoredPosition(), iconFrom = iconRect.AnchoredPosition();
    _move = engine::To(Token(), kMoveTime, [&titleRect, &iconRect, titleFrom, iconFrom, title, icon](float t) {
        titleRect.SetAnchoredPosition(titleFrom + (title - titleFrom) * t);
        iconRect.SetAnchoredPosition(iconFrom + (icon - iconFrom) * t);
    });
    if (done) _move.Then(std::move(done));
}

void IDFAOptinPopupType4::Refresh() {
    _moreInfo = false;
    Show(w.yes, true);
    Show(w.no, true);
    SetLabel(w.desc, "");
    ResetX(true);
    MoveHeader(kTitleHome, kIconHome, nullptr);
    FillTexts();
    // FillTexts has just written the test's description as well as its title. This layout shows a
    // description only in the more-info state, so it is cleared again here, after the fill.
    SetLabel(w.desc, "");
    FillButtonLabels();
}

void IDFAOptinPopupType4::OnOptionYes() {
    // In the more-info state this button reads Back, so a tap restores the first state and must
    // not count as consent.
    if (_moreInfo) return Refresh();
    ReportYes();
}

void IDFAOptinPopupType4::OnOptionNo() {
    if (const auto* extra = Has(Extras::MoreInfoTransition) ? Extra(Extras::MoreInfoTransition) : nullptr) {
        SetLabel(w.yesLabel, "Back");
        // The flag is set before the slide ends, so a tap on Back during the 0.3 s already returns
        // instead of reporting a Yes.
        _moreInfo = true;
        // The callback runs after the slide, so it keeps its own copy of the text and does not
        // depend on the extra still being there.
        const std::string text = extra->text();
        MoveHeader(kTitleMoreInfo, kIconMoreInfo, [this, text] { SetLabel(w.desc, text); });
        Show(w.no, false);
        return;
    }
    if (!_moreInfo) ReportNo();
}

// --- type 5 (popup type 9): one button, unlocked by the privacy switch

void IDFAOptinPopupType5::Refresh() {
    _toggleOn = false;
    if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(privacyToggle)) toggle->SetIsOn(false, false);
    _moreInfo = false;
    // Yes stays locked until OnToggle finds the switch on. Each Refresh, including the return from
    // more-info, puts the switch off again, so the user has to set it anew.
    if (w.yes) w.yes->SetInteractable(false);
    Show(separator, true);
    Show(moreInfoButton, false);
    if (toggleRow) toggleRow->SetActive(true);
    FillTexts();
    FillButtonLabels();
    if (Has(Extras::MoreInfoTransition)) Show(moreInfoButton, true);
}

void IDFAOptinPopupType5::OnToggle() {
    auto* toggle = dynamic_cast<engine::ui::Toggle*>(privacyToggle);
    // The switch's own state is taken when the widget is a Toggle, so flag and picture cannot
    // drift apart. For a plain button the flag flips by itself on each tap.
    _toggleOn = toggle ? toggle->IsOn() : !_toggleOn;
    if (w.yes) w.yes->SetInteractable(_toggleOn);
}

void IDFAOptinPopupType5::OnMoreInfoClicked() {
    if (!EnterMoreInfo(w.yesLabel)) return;
    // Yes now serves as Back and must work even while the privacy switch is off. OnClickYes sees
    // _moreInfo and calls Refresh, which locks the button again.
    if (w.yes) w.yes->SetInteractable(true);
    if (toggleRow) toggleRow->SetActive(false);
    Show(separator, false);
    Show(moreInfoButton, false);
}

void IDFAOptinPopupType5::OnClickYes() {
    if (_moreInfo) return Refresh();
    ReportYes();
}

void IDFAOptinPopupType5::OnClickLink() {
    // The address is the build's; the opener takes only web addresses.
    platform::OpenAddress(Settings::Instance().OptinPrivacyPolicyUrl);
}

// --- type 6 (popup type 10): two buttons with emojis beside them

void IDFAOptinPopupType6::Refresh() {
    Show(w.emojiYes, false);
    Show(w.emojiNo, false);
    Show(w.yes, true);
    Show(w.no, true);
    if (w.no) w.no->SetInteractable(!Has(Extras::DisabledNo));
    FillTexts();
    FillButtonLabels();
    // This comes after FillButtonLabels because the emojis' places depend on the width of the
    // label texts.
    if (Has(Extras::EmojiButtons)) PlaceEmojis(w.noLabel);
}

// --- type 7 (popup type 11): a No walks through two "Are you sure?" screens

void IDFAOptinPopupType7::Refresh() {
    if (logo) logo->SetSprite(kLogoVideo);
    _screen = 0;
    _multipleMode = Has(Extras::Multiple);
    FillTexts();
    FillButtonLabels();
}

// Shows one step of the chain: 0 is the opening popup, 1 and 2 are the "Are you sure?" screens,
// whose texts come from the test's "multiple" extras.
void IDFAOptinPopupType7::TransitionToMultipleIndex(int screen) {
    const auto* config = Config();
    if (!config) return;
    const auto chain = ExtrasOfKind(*config, "multiple");
    if (screen == 0) return Refresh();
    // Screen 1 tells the second reason, screen 2 the first.
    const size_t index = screen == 1 ? 1 : 0;
    // The entry is checked before anything changes, so a missing one leaves the present screen
    // intact. Screen 1 reads index 1 and therefore needs at least two extras; screen 2 reads index
    // 0.
    if (index >= chain.size()) return;
    // Refresh sets _screen to 0 and restores the first logo, so it has to run before the lines
    // that set up screen 2.
    if (screen == 2) Refresh();
    _screen = screen;
    if (logo) logo->SetSprite(kLogoWarning);
    FillTexts(chain[index]->text_id());
    // The fixed title goes in after FillTexts, which would otherwise overwrite it with the extra's
    // own title.
    SetLabel(w.title, kAreYouSure);
    SetLabel(w.yesLabel, screen == 1 ? "OK" : "Back");
    SetLabel(w.noLabel, screen == 1 ? "More Info" : kConfirm);
}

void IDFAOptinPopupType7::OnYes() {
    if (!_multipleMode) return;
    // On screen 2 the Yes button reads "Back" and returns to the opening popup. On screens 0 and 1
    // it reports a Yes.
    if (_screen == 2) return TransitionToMultipleIndex(0);
    ReportYes();
}

void IDFAOptinPopupType7::OnNo() {
    if (!_multipleMode) return;
    if (_screen == 0) return TransitionToMultipleIndex(1);
    if (_screen == 1) return TransitionToMultipleIndex(2);
    // "I understand and confirm" closes the popup as the test has it; it is a No, so no consent.
    ReportYesForNo();
}

// --- type 8 (popup type 12): a title only, one Yes through several titles

void IDFAOptinPopupType8::Refresh() {
    _index = 0;
    if (const auto* config = Config())
        if (const auto* text = Ui()->GetText(config->data().text_id()))
            SetLabel(w.title, Ui()->TranslateText(text->title()));
    FillButtonLabels();
}

void IDFAOptinPopupType8::OnYes() {
    const auto* config = Config();
    if (!config) return;
    const auto chain = ExtrasOfKind(*config, "multiple");
    // _index counts the extras already passed. With two of them, the first tap shows chain[0], the
    // second chain[1], and the third reports the Yes. An extra whose text is not found keeps the
    // old title but still uses up its tap.
    if (_index < static_cast<int>(chain.size())) {
        if (const auto* text = Ui()->GetText(chain[_index]->text_id()))
            SetLabel(w.title, Ui()->TranslateText(text->title()));
        ++_index;
        return;
    }
    ReportYes(true);
}

// --- type 9 (popup type 13): the plainest

void IDFAOptinPopupType9::SetTexts() {
    FillTexts();
    FillButtonLabels();
}

// --- type 10 (popup type 14): one "Are you sure?" screen, softened or aggressive

void IDFAOptinPopupType10::Refresh() {
    if (logo) logo->SetSprite(kLogoVideo);
    _screen = 0;
    Show(w.emojiYes, false);
    Show(w.emojiNo, false);
    _multipleMode = Has(Extras::Multiple);
    FillTexts();
    FillButtonLabels();
    if (Has(Extras::EmojiButtons)) PlaceEmojis();
}

void IDFAOptinPopupType10::ToScreen(int screen) {
    const auto* config = Config();
    if (!config) return;
    if (screen == 0) return Refresh();
    const auto chain = ExtrasOfKind(*config, "multiple");
    // Without a "multiple" extra there is no second screen to fill, so the popup stays on its
    // first one.
    if (chain.empty()) return;
    _screen = 1;
    if (logo) logo->SetSprite(kLogoWarning);
    FillTexts(chain.front()->text_id());
    FillButtonLabels();
    // Without AggressiveOptin the second screen's Yes becomes "Back" and its No the confirmation.
    // With it, the labels just filled from the test stay, and so do the emojis. OnYes tests the
    // same extra, so label and action must change together.
    if (!Has(Extras::AggressiveOptin)) {
        SetLabel(w.yesLabel, "Back");
        SetLabel(w.noLabel, kConfirm);
        Show(w.emojiYes, false);
        Show(w.emojiNo, false);
    }
    SetLabel(w.title, kAreYouSure);
}

void IDFAOptinPopupType10::OnYes() {
    if (!_multipleMode) return;
    // Only the softened second screen treats Yes as Back; the aggressive one reports it as a Yes,
    // like the first screen.
    if (_screen == 1 && !Has(Extras::AggressiveOptin)) return ToScreen(0);
    ReportYes();
}

void IDFAOptinPopupType10::OnNo() {
    if (!_multipleMode) return;
    if (_screen == 0) return ToScreen(1);
    ReportYesForNo();
}

// --- type 11 (popup type 15): the tap game with its percentage and stick

void IDFAOptinPopupType11::Refresh() {
    StopPulse();
    Show(w.hand, false);
    Show(diamond, false);
    _stickTween.Kill();
    ResetTapGame();
    ShowProgress();
    if (Has(Extras::Hand)) StartPulse(w.hand);
    if (Has(Extras::DiamondIcon)) StartPulse(diamond);
    // Set after ResetTapGame, so that the reset cannot overwrite the test's choice.
    _game.decay = Has(Extras::KillProgress);
    FillTexts();
    FillButtonLabels();
}

void IDFAOptinPopupType11::OnButtonClick() {
    if (Tap()) ReportYes(true);
}

void IDFAOptinPopupType11::ShowProgress() {
    OptinLayout::ShowProgress();
    // Rounding down keeps "100%" for a full bar: a progress of 0.999 still reads "99%".
    if (w.barText) w.barText->SetText(std::to_string(static_cast<int>(std::floor(_game.progress * 100))) + "%");
    if (!stick) return;
    _stickTween.Kill();
    auto& rect = engine::ui::RectOf(stick->GetObject());
    // The stick's x runs from -10 at no progress through 377.5 at half to 765 when full. Starting
    // from its present x lets a new tap take over a running move without a jump; y is left alone.
    const float from = rect.AnchoredPosition().x, to = _game.progress * kStickTravel + kStickStart;
    _stickTween = engine::To(Token(), kBarTime, [&rect, from, to](float t) {
        rect.SetAnchoredPosition({from + (to - from) * t, rect.AnchoredPosition().y});
    });
}

// --- type 12 (popup type 16): the tap game, plain; it closes at once

void IDFAOptinPopupType12::Refresh() {
    if (Has(Extras::Hand)) StartPulse(w.hand);
    _game.decay = Has(Extras::KillProgress);
    FillTexts();
    FillButtonLabels();
}

void IDFAOptinPopupType12::OnButtonClick() {
    if (Tap()) ReportYes();
}

// --- types 13 and 14 (popup types 18 and 19)

void IDFAOptinPopupType13::Refresh() {
    _moreInfo = false;
    FillTexts();
    FillButtonLabels();
    Show(w.yes, true);
    Show(w.no, true);
    // All three pictures are hidden first so that exactly one choice shows; the warning wins when
    // a test has both WarningIcon and GamesIcon.
    for (auto* icon : {defaultIcon, warningIcon, gamesIcon}) Show(icon, false);
    if (Has(Extras::WarningIcon)) {
        Show(warningIcon, true);
    } else if (Has(Extras::GamesIcon)) {
        Show(gamesIcon, true);
    } else {
        Show(defaultIcon, true);
    }
}

void IDFAOptinPopupType13::OnClickedNo() {
    // With MoreInfoTransition, No switches between the popup and its explanation and reports
    // nothing; without it, No reports at once.
    if (!Has(Extras::MoreInfoTransition)) return ReportNo();
    if (_moreInfo) {
        LeaveMoreInfo();
        return Refresh();
    }
    // Here the Back label goes on No, so Yes is the button to hide, and only if the state was
    // really entered; otherwise both buttons stay.
    if (EnterMoreInfo(w.noLabel)) Show(w.yes, false);
}

void IDFAOptinPopupType14::Refresh() {
    IDFAOptinPopupType13::Refresh();
    // Works on the title the base Refresh has put on the label, so it must come after that call.
    if (w.title && Ui()) w.title->SetText(Ui()->TranslateText(w.title->String()));
}

}  // namespace kivra
