#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace engine::ui {
class PopupCard;
}

namespace platform {

class Settings;

// The consent status as the consent-management service reports it.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string ConsentStatusName(ConsentStatus status);

struct FormError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Our stand-in for the consent-management service: an update decides whether the player's region asks for consent,
// and the form is a small dialog that asks whether data may be used for ads. The status and the answer are kept in
// the preference store between runs; an answer, either one, makes the status Obtained. The build's "consent_form"
// settings say whether consent is required and make updates fail. Each callback runs once, at a coming frame, on the
// main thread, while its owner lives.
class ConsentForm : public engine::Entity {
public:
    struct Options {
        bool required = true;
        bool fail = false;

        // The "consent_form" member of the build's settings; absent members keep their defaults.
        static Options From(const Settings& settings);
    };
    using Done = std::function<void(std::optional<FormError>)>;

    ConsentForm() : ConsentForm(Options{}) {}
    explicit ConsentForm(Options options) : _options(options) {}
    ~ConsentForm() override;

    // As of the last update, in this run or an earlier one.
    ConsentStatus Status() const;
    // Whether the last answer allowed data to be used for ads.
    bool AdsAllowed() const;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, engine::LifeToken owner, Done done);
    // Shows the form when the status is Required; dismissed runs once it is answered, or at once otherwise.
    void LoadAndShowConsentFormIfRequired(engine::LifeToken owner, Done dismissed);
    // Shows the form again so that the answer can be changed.
    void ShowPrivacyOptionsForm(engine::LifeToken owner, Done dismissed);

    // The dialog on the screen, or nullptr.
    engine::ui::PopupCard* ShowingDialog() const;
    Options& MutableOptions() { return _options; }

    static constexpr int kUpdateFailedCode = 2;
    static constexpr int kFormShowingCode = 3;
    static constexpr int kSortOrder = 1100;

private:
    void Show(engine::LifeToken owner, Done dismissed);
    void Answer(bool allowAds);

    Options _options;
    engine::Ref<engine::Object> _dialog;
};

}  // namespace platform
