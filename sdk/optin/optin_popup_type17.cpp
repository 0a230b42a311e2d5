/*
 * Asks the tracking question through a chain of system-style dialogs instead of a popup layout.
 * The transition methods pick texts and buttons from the test's config and CallNative puts them on
 * screen; Answer passes the result to the controller as an authorization status. OnChoice takes an
 * answer and decides what follows: another dialog, or on a Yes the system's prompt. An answer is a
 * bare bool, so the member flags have to remember which dialog it belongs to.
 */
#include "sdk/optin/optin_popup_type17.h"

#include <algorithm>
#include <vector>

#include "gameconfig/config/v3/resources/optin.pb.h"
#include "sdk/core/log.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/optin/idfa_optin_ui.h"
#include "sdk/optin/optin_layout.h"
#include "sdk/optin/optin_native_dialog.h"

namespace kivra {
namespace {

using Extras = IDFAOptinUI::Extras;
constexpr std::string_view kBack = "Back";

IDFAOptinUI* Ui() {
    return IDFAOptinUI::Instance;
}

// The answer of one of these dialogs travels the way the system's own answers do.
void Answer(bool choice) {
    // If the controller is gone by the time the dialog is answered, the answer is dropped.
    if (auto* ui = Ui())
        ui->OnChoiceToAtt(choice ? IDFAOptinUI::TrackingAuthorizationStatus::Authorized
                                 : IDFAOptinUI::TrackingAuthorizationStatus::Denied);
}

}  // namespace

// Null without a controller. A non-null config therefore also proves that Ui() can be
// dereferenced, which the methods below rely on after their own check.
const optin::OptinConfig* IDFAOptinPopupType17::GetConfig() const {
    return Ui() ? Ui()->GetConfig() : nullptr;
}

void IDFAOptinPopupType17::Activate() {
    _moreInfoTransitioned = false;
    _yesOnce = false;
    TransitionBase();
}

void IDFAOptinPopupType17::TransitionBase() {
    const auto* config = GetConfig();
    if (!config) return;
    auto& ui = *Ui();
    const auto* text = ui.GetText(config->data().text_id());
    const auto* yes = FindButton(*config, 1);
    const auto* no = FindButton(*config, 0);
    _yesIsBack = false;
    // Option 1 is Yes and option 0 is No, so a test with both gives a count of 2 and a test with
    // Yes alone gives 1, with an empty No text.
    CallNative((yes ? 1 : 0) + (no ? 1 : 0), ui.TranslateText(text ? text->title() : ""),
               ui.TranslateText(text ? text->desc() : ""), yes ? yes->text() : "", no ? no->text() : "");
}

void IDFAOptinPopupType17::TransitionToMultiple(int /*index*/, std::int64_t textId) {
    const auto* config = GetConfig();
    if (!config) return;
    auto& ui = *Ui();
    const auto* text = ui.GetText(textId);
    const auto* yes = FindButton(*config, 1);
    const auto* no = FindButton(*config, 0);
    _yesIsBack = false;
    CallNative((yes ? 1 : 0) + (no ? 1 : 0), ui.TranslateText(text ? text->title() : ""),
               ui.TranslateText(text ? text->native_desc() : ""), yes ? yes->text() : "", no ? no->text() : "");
}

// Needs a live controller, since Ui() is dereferenced unchecked; the callers here have fetched a
// config first.
void IDFAOptinPopupType17::CallNative(int buttonCount, std::string title, const std::string& message,
                                      const std::string& yes, const std::string& no) {
    auto& ui = *Ui();
    title = ui.TranslateText(title);
    const bool vertical = ui.HasExtra(Extras::VerticalNativeButtons);
    // The four-text request has no count: it shows both buttons.
    OptinNativeDialog::Show({.title = title,
                             .message = message,
                             .yes = yes,
                             .no = no,
                             .buttons = vertical ? 2 : buttonCount,
                             .vertical = vertical},
                            Answer);
}

bool IDFAOptinPopupType17::OnChoice(bool choice) {
    const auto* config = GetConfig();
    if (!config || _yesOnce) return false;
    auto& ui = *Ui();
    // Comes before the split into Yes and No because the more-info dialog has just a "Back"
    // button: either answer returns to the test's own question and is not taken as consent.
    if (_moreInfoTransitioned) {
        _moreInfoTransitioned = false;
        TransitionBase();
        return true;
    }
    Log::Instance().Debug(std::string("Type17 choice: ") + (choice ? "True" : "False"), "OnChoice");
    if (!choice && ui.HasExtra(Extras::Multiple)) {
        const auto chain = ExtrasOfKind(*config, "multiple");
        if (_currentMultipleIndex >= static_cast<int>(chain.size())) {
            _currentMultipleIndex = 0;
            return false;
        }
        TransitionToMultiple(_currentMultipleIndex, chain[_currentMultipleIndex]->text_id());
        _currentMultipleIndex = (_currentMultipleIndex + 1) % static_cast<int>(chain.size());
    }
    if (!choice && ui.HasExtra(Extras::MultipleEndless)) {
        const auto chain = ExtrasOfKind(*config, "endless_multiple");
        // An empty chain leaves here, since 0 >= 0, so front() below has an element to return.
        if (_currentMultipleIndex >= static_cast<int>(chain.size())) {
            _currentMultipleIndex = 0;
            return false;
        }
        const auto* text = ui.GetText(chain.front()->text_id());
        CallNative(1, ui.TranslateText(text ? text->title() : ""), ui.TranslateText(text ? text->desc() : ""),
                   std::string(kBack), "");
        _yesIsBack = true;
        return true;
    }
    if (!choice && ui.HasExtra(Extras::MoreInfoTransition) && !_moreInfoTransitioned) {
        _moreInfoTransitioned = true;
        if (const auto* extra = ui.GetExtraData(Extras::MoreInfoTransition)) {
            const auto* text = ui.GetText(config->data().text_id());
            CallNative(1, ui.TranslateText(text ? text->title() : ""), extra->text(), std::string(kBack), "");
            _yesIsBack = true;
        }
        return true;
    }
    if (!choice) return false;
    // Set before the calls below, so that an answer arriving while they run is turned away at the
    // top. Activate clears it for the next showing.
    _yesOnce = true;
    ui.OnClickedYes(false);
    PrefsStorage::Instance().SetInt(ui.CurrentTestIdentifier + "_custom_choice_clicked", 1);
    // Only the test's own Yes leads on to the system's prompt; "Back" taken as a Yes is no consent.
    if (!_yesIsBack) ui.AskSystemPrompt();
    return true;
}

}  // namespace kivra
