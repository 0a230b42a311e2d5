/*
 * Keeps a consent status and an ads choice in the preference store and asks for the choice in a
 * dialog. An update sets the status to Required or NotRequired, LoadAndShowConsentFormIfRequired
 * then decides by it whether to call Show, and Answer stores the choice and makes the status
 * Obtained. Callers hear back through Later, which posts to the main thread under their own token,
 * so no callback runs inside the call that caused it.
 */
#include "platform/consent_form/consent_form.h"

#include "engine/core/jobs.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "platform/settings/settings.h"

namespace platform {
namespace {

constexpr std::string_view kStatusKey = "platform.consent_form.status";
constexpr std::string_view kAdsKey = "platform.consent_form.ads";
constexpr float kDialogWidth = 980;

// An empty callback is accepted and skipped; no error means success.
void Later(engine::LifeToken owner, ConsentForm::Done done, std::optional<FormError> error = std::nullopt) {
    engine::PostToMainThread(owner, [done = std::move(done), error = std::move(error)] {
        if (done) done(error);
    });
}

// Without a preference store the value is dropped, and Status goes on reading Unknown.
void Store(std::string_view key, int value) {
    if (engine::HasPreferences()) engine::Preferences().SetInt(key, value);
}

}  // namespace

std::string ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return std::to_string(static_cast<int>(status));
}

ConsentForm::Options ConsentForm::Options::From(const Settings& settings) {
    Options options;
    if (settings.Has("consent_form.required")) options.required = settings.Bool("consent_form.required");
    if (settings.Has("consent_form.fail")) options.fail = settings.Bool("consent_form.fail");
    return options;
}

ConsentForm::~ConsentForm() {
    // The dialog's canvas is an object of its own, created without a parent, so it has to be
    // removed here.
    if (auto* dialog = _dialog.TryGet()) engine::Object::Destroy(*dialog);
}

ConsentStatus ConsentForm::Status() const {
    const int stored = engine::HasPreferences() ? engine::Preferences().GetInt(kStatusKey, 0) : 0;
    // A stored number outside 0 to 3, such as 7, reads as Unknown instead of becoming an invalid
    // enum value.
    return stored >= 0 && stored <= static_cast<int>(ConsentStatus::Obtained) ? static_cast<ConsentStatus>(stored)
                                                                              : ConsentStatus::Unknown;
}

bool ConsentForm::AdsAllowed() const {
    // Anything but a stored 1 counts as a refusal, including no answer yet and no preference
    // store.
    return engine::HasPreferences() && engine::Preferences().GetInt(kAdsKey, 0) == 1;
}

void ConsentForm::RequestConsentInfoUpdate(const ConsentRequestParameters&, engine::LifeToken owner, Done done) {
    if (_options.fail) {
        Later(owner, std::move(done), FormError{kUpdateFailedCode, "The consent information could not be updated"});
        return;
    }
    // An answer already given outlasts later updates; otherwise the player would be asked again
    // after each one.
    if (Status() != ConsentStatus::Obtained)
        Store(kStatusKey, static_cast<int>(_options.required ? ConsentStatus::Required : ConsentStatus::NotRequired));
    Later(owner, std::move(done));
}

void ConsentForm::LoadAndShowConsentFormIfRequired(engine::LifeToken owner, Done dismissed) {
    // Unknown skips the form as well, so an update has to come first for it to show.
    if (Status() != ConsentStatus::Required) {
        Later(owner, std::move(dismissed));
        return;
    }
    Show(owner, std::move(dismissed));
}

void ConsentForm::ShowPrivacyOptionsForm(engine::LifeToken owner, Done dismissed) {
    Show(owner, std::move(dismissed));
}

engine::ui::PopupCard* ConsentForm::ShowingDialog() const {
    auto* dialog = _dialog.TryGet();
    return dialog ? dialog->GetComponentInChildren<engine::ui::PopupCard>() : nullptr;
}

void ConsentForm::Show(engine::LifeToken owner, Done dismissed) {
    using namespace engine::ui;
    // One form at a time: the second caller gets the error, and the first keeps its form and
    // callback.
    if (_dialog) {
        Later(owner, std::move(dismissed), FormError{kFormShowingCode, "The form is already showing"});
        return;
    }
    auto& root = engine::Object::Create("ConsentFormCanvas");
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    root.AddComponent<GraphicRaycaster>();
    _dialog = root;
    auto& popup = Popup(root, "ConsentForm",
                        {.title = "Your data choices",
                         .body = "We and our partners use data from this device to choose the ads you see and to "
                                 "measure them. You can change your answer at any time in the settings.",
                         .buttons = {{"ALLOW", Tone::Go}, {"REFUSE", Tone::Neutral}},
                         .closeButton = false,
                         .width = kDialogWidth});
    popup.ButtonAt(0).GetObject().SetName("ConsentFormAccept");
    popup.ButtonAt(1).GetObject().SetName("ConsentFormDecline");
    // The index follows the order of the buttons above: 0 is ALLOW. Swapping them would turn the
    // answers round.
    popup.Chosen.Subscribe(*this, [this, owner, dismissed = std::move(dismissed)](int index) {
        // Answer goes first, so the choice is stored before the caller's callback can read it.
        Answer(index == 0);
        Later(owner, dismissed);
    });
}

void ConsentForm::Answer(bool allowAds) {
    Store(kAdsKey, allowAds ? 1 : 0);
    Store(kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    // The card is still closing itself; its canvas goes at the next frame.
    engine::PostToMainThread(Token(), [this] {
        if (auto* dialog = _dialog.TryGet()) engine::Object::Destroy(*dialog);
        _dialog = nullptr;
    });
}

}  // namespace platform
