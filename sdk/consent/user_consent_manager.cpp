/*
 * Takes the user through consent at the start of the app: a popup when no answer is stored yet,
 * then the consent-management form when it is enabled, not yet settled and the device is online,
 * then the caller's callback. Instance builds the State that the flows share, and Forget drops it.
 * The flows are coroutines tied to the state's owner: callbacks from the popup, the form and the
 * network fill a shared value, and the coroutine waits until it is set. The answer is kept in the
 * preferences, and other methods reopen the popup or the form from the settings.
 */
#include "sdk/consent/user_consent_manager.h"

#include <ctime>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/lifetime.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/consent_form/consent_form.h"
#include "platform/http/http_client.h"
#include "platform/settings/settings.h"
#include "sdk/consent/consent_log.h"
#include "sdk/consent/consent_popup_prefab.h"
#include "sdk/consent/gdpr_window_controller.h"
#include "sdk/consent/user_consent_localization.h"
#include "sdk/consent/user_consent_settings.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"

namespace kivra {
namespace {

// The consent-management form is used from this day on, in the device's local time.
constexpr int kCmpYear = 2024, kCmpMonth = 1, kCmpDay = 16;

}  // namespace

NetworkStatusProvider::NetworkStatusProvider()
    : _httpClient(std::make_unique<platform::HttpClient>()), _answers(std::make_unique<engine::Entity>()) {}

NetworkStatusProvider::~NetworkStatusProvider() = default;

// Sends one HEAD request and waits for its response; a response that is not a success counts as
// NotConnected. The answer sits in a shared object, so a callback that comes after the routine's
// frame is gone still writes to live memory.
engine::Routine NetworkStatusProvider::CheckConnection() {
    auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    _httpClient->Head(Platform::Endpoint("probe"), _answers->Token(),
                      [answer](platform::HttpResponse response) { *answer = std::move(response); });
    // A routine stopped before the answer (at quit) takes its request with it, so that quitting never waits for it.
    struct CancelUnanswered {
        platform::HttpClient& client;
        std::shared_ptr<std::optional<platform::HttpResponse>> answer;
        ~CancelUnanswered() {
            if (!answer->has_value()) client.CancelAll();
        }
    } cancel{*_httpClient, answer};
    // Named, because this compiler destroys the temporaries of a co_await expression twice.
    auto answered = [answer] { return answer->has_value(); };
    co_await engine::WaitUntil(answered);
    ConnectionStatus =
        (*answer)->IsSuccess() ? InternetConnectionStatus::Connected : InternetConnectionStatus::NotConnected;
}

// What one start of the app knows; the next start begins afresh.
struct UserConsentManager::State {
    // Members are destroyed from the last to the first, so owner goes before the form and the
    // network client, which its routines hold by reference. Keep owner declared below them.
    std::unique_ptr<NetworkStatusProvider> network = std::make_unique<NetworkStatusProvider>();
    std::shared_ptr<UserConsentSettings> settings;
    std::shared_ptr<UserConsentLocalization> localization;
    std::unique_ptr<platform::ConsentForm> form;
    // Owns the flows' routines and the form's answers.
    engine::Entity owner;
    bool hasUserConsent = false;
    // Set once, in Create, from whether the key exists and not from its value: a withdrawn
    // consent, stored as -1, counts as answered and does not bring the popup back at the next
    // start.
    bool noAnsweredBefore = false;
    // Hides the settings button in NeedShowCMPButton unless the stored key allows it. The next
    // form update in CMP clears it.
    bool cmpHadError = false;
};

UserConsentManager::UserConsentManager() = default;
UserConsentManager::~UserConsentManager() = default;

// The first call, and the first one after Forget, builds the state. Settings, Localization,
// ConsentForm and Network use _state unchecked, so they need this call first.
UserConsentManager& UserConsentManager::Instance() {
    auto& manager = AutoSingleton<UserConsentManager>::Instance();
    if (!manager._state) manager.Create();
    return manager;
}

// Reaches the singleton directly, because Instance would build a state only to drop it. Both
// assets are unloaded so that the next Create loads them afresh, which also picks the language
// again.
void UserConsentManager::Forget() {
    AutoSingleton<UserConsentManager>::Instance()._state.reset();
    engine::Resources::Unload<UserConsentSettings>(GDPRSettingsFileName);
    engine::Resources::Unload<UserConsentLocalization>(GDPRLocalizationFileName);
}

void UserConsentManager::Create() {
    auto state = std::make_unique<State>();
    ConsentLogInfo("CMP flow is enabled in settings.");
    UserConsentSettings::RegisterLoader();
    UserConsentLocalization::RegisterLoader();
    RegisterConsentPopupPrefab();
    state->settings = engine::Resources::Load<UserConsentSettings>(GDPRSettingsFileName);
    if (!state->settings) {
        // Without its settings the popup still asks, with no links and the form switched off.
        ConsentLogError("Can't find User Consent Settings under Resources folder!");
        state->settings = std::make_shared<UserConsentSettings>();
    }
    state->localization = engine::Resources::Load<UserConsentLocalization>(GDPRLocalizationFileName);
    if (!state->localization) {
        ConsentLogError("Can't find User Consent Localization under Resources folder!");
        // With no entries GetLocalization throws, so ShowGdprScreen fails before a popup exists
        // and the start goes on without one.
        state->localization = std::make_shared<UserConsentLocalization>();
    }
    const auto* buildSettings = Platform::Current().settings;
    state->form = std::make_unique<platform::ConsentForm>(
        buildSettings ? platform::ConsentForm::Options::From(*buildSettings) : platform::ConsentForm::Options{});
    const bool answered = PrefsStorage::Instance().HasKey(PrefsConsentKey);
    state->noAnsweredBefore = !answered;
    const auto v = ManagerVersion;
    if (release)
        ConsentLogInfo(fmt::format("{}.{} version initialized!\nGDPR answer was received: {}.", v.major, v.minor,
                                   answered ? "True" : "False"));
    else
        ConsentLogInfo(fmt::format("{}.{}rc{} version initialized!\nGDPR answer was received: {}.", v.major, v.minor,
                                   v.build, answered ? "True" : "False"));
    // Stored last: if a step above throws, _state stays empty and the next Instance call tries
    // again.
    _state = std::move(state);
}

UserConsentSettings& UserConsentManager::Settings() {
    return *_state->settings;
}

UserConsentLocalization& UserConsentManager::Localization() {
    return *_state->localization;
}

platform::ConsentForm& UserConsentManager::ConsentForm() {
    return *_state->form;
}

NetworkStatusProvider& UserConsentManager::Network() {
    return *_state->network;
}

// Works without a state too and then answers false.
bool UserConsentManager::HasUserConsent() const {
    return _state && _state->hasUserConsent;
}

bool UserConsentManager::CmpHadError() const {
    return _state && _state->cmpHadError;
}

void UserConsentManager::HandleGdpr(std::function<void()> onConfirmed) {
    engine::StartRoutine(_state->owner.Token(), HandleGdprInternal(std::move(onConfirmed)));
}

engine::Routine UserConsentManager::HandleGdprInternal(std::function<void()> onConfirmed) {
    // Only a positive value is consent: SetConsent stores 1, RemoveGDPRConsent -1, and 0 stands
    // for no answer.
    _state->hasUserConsent = PrefsStorage::Instance().GetInt(PrefsConsentKey, 0) > 0;
    auto flow = SimpleGdprFlow(std::move(onConfirmed));
    co_await flow;
}

// The popup comes first, the form second, the callback third. onConfirmed also runs when the popup
// could not be shown, the device is offline or the form failed, so it means that the start may go
// on, not that consent was given; HasUserConsent tells that.
engine::Routine UserConsentManager::SimpleGdprFlow(std::function<void()> onConfirmed) {
    if (_state->noAnsweredBefore) {
        auto confirmed = std::make_shared<bool>(false);
        engine::Ref<engine::Object> popup;
        try {
            popup = ShowGdprScreen([confirmed] { *confirmed = true; }, false).GetObject();
        } catch (const std::exception& e) {
            ConsentLogError(
                fmt::format("The consent popup cannot be shown, so the start goes on without it: {}", e.what()));
        }
        // The popup has no decline: it waits for Accept however long that takes, unless it is gone.
        auto answered = [confirmed, popup] { return *confirmed || !popup; };
        co_await engine::WaitUntil(answered);
    }
    auto form = CMP();
    co_await form;
    if (onConfirmed) onConfirmed();
    TrySaveCMPConsentRequesFinished();
}

engine::Routine UserConsentManager::CMP() {
    // The status of earlier runs decides: Obtained or NotRequired skip the update.
    if (!IsCMPEnabled() || !CMPStatusIsRequired()) co_return;
    auto online = std::make_shared<bool>(false);
    auto probe = HasInternet(online);
    co_await probe;
    if (!*online) co_return;

    // Cleared only here, so a start that is offline or does not need the form leaves the flag as
    // it was.
    _state->cmpHadError = false;
    auto finished = std::make_shared<bool>(false);
    auto& form = *_state->form;
    const auto owner = _state->owner.Token();
    // Two steps in a chain: the update, then, from its callback, the form. Each path must set
    // finished, the failed update by itself and the form's callback with or without an error, or
    // the wait below would not end and the start would hang.
    form.RequestConsentInfoUpdate({.tagForUnderAgeOfConsent = _state->settings->IsUnderAgeOfConsent()}, owner,
                                  [this, &form, owner, finished](std::optional<platform::FormError> error) {
                                      if (error) {
                                          LogFormError(error->code, error->message);
                                          _state->cmpHadError = true;
                                          *finished = true;
                                          return;
                                      }
                                      form.LoadAndShowConsentFormIfRequired(
                                          owner, [this, finished](std::optional<platform::FormError> error) {
                                              if (error) {
                                                  LogFormError(error->code, error->message);
                                                  _state->cmpHadError = true;
                                              }
                                              *finished = true;
                                          });
                                  });
    auto dismissed = [finished] { return *finished; };
    co_await engine::WaitUntil(dismissed);
}

engine::Routine UserConsentManager::HasInternet(std::shared_ptr<bool> online) {
    auto& network = *_state->network;
    auto check = network.CheckConnection();
    co_await check;
    *online = network.ConnectionStatus == InternetConnectionStatus::Connected;
}

// The stored key lets NeedShowCMPButton offer the button on later starts even while the form's
// status is Unknown. A status of NotRequired or Unknown here leaves an earlier value in place.
void UserConsentManager::TrySaveCMPConsentRequesFinished() {
    const auto status = _state->form->Status();
    if (status == platform::ConsentStatus::Required || status == platform::ConsentStatus::Obtained) {
        // Nothing else of the start waits on this one; the store writes it through in any case.
        PrefsStorage::Instance().SetInt(PrefsCMPKey, 1);
    }
}

// With ignoreConsent, as from the settings, Accept closes the popup and stores nothing. Throws
// when the language has no complete entry or the template has no controller; both callers catch
// this.
GDPRWindowController& UserConsentManager::ShowGdprScreen(std::function<void()> onConfirmed, bool ignoreConsent) {
    auto& texts = *_state->localization;
    auto& settings = *_state->settings;
    // Every text first: an entry that fails leaves no popup behind.
    const std::string header = texts.GetGDPRHeaderLocalized(ignoreConsent);
    const std::string description = texts.GetGDPRDescriptionLocalized(settings.CompanyName(), ignoreConsent);
    const std::string terms = texts.GetGDPRTermsButtonTextLocalized(ignoreConsent);
    const std::string privacy = texts.GetGDPRPrivacyButtonTextLocalized(ignoreConsent);
    const std::string accept = texts.GetAcceptText(ignoreConsent);
    const bool isHindi = texts.GetIsHindi();
    const bool overflow = texts.IsOverflowRequired();
    const bool isThai = texts.GetIsThai();

    auto& popup = engine::Prefabs::Instantiate(settings.PopupTemplate());
    auto* controller = popup.GetComponentInChildren<GDPRWindowController>(true);
    if (!controller) {
        // The instance already exists, so it must go before the throw, or a popup that cannot be
        // answered would be left behind.
        engine::Object::Destroy(popup);
        throw std::runtime_error("the popup's template has no window controller");
    }
    // The popup may already be gone when the callback runs. The Ref lets the callback find out,
    // where a plain reference would dangle.
    engine::Ref<engine::Object> self = popup;
    controller->Initialize(
        [this, ignoreConsent, self] {
            if (!ignoreConsent) SetConsent();
            if (auto* object = self.TryGet()) engine::Object::Destroy(*object);
        },
        header, description, terms, privacy, settings.TermsLink(), settings.PrivacyLink(), accept, isHindi, overflow,
        isThai, settings.CompanyName(), settings.CompanyLogo());
    if (onConfirmed) controller->AddOnClickListener(std::move(onConfirmed));
    return *controller;
}

void UserConsentManager::SetConsent() {
    PrefsStorage::Instance().SetInt(PrefsConsentKey, 1);
    _state->hasUserConsent = true;
}

// Stores -1 and keeps the key: at the next start HasKey is true, so the popup does not ask again,
// and the value is not above 0, so there is no consent.
void UserConsentManager::RemoveGDPRConsent() {
    PrefsStorage::Instance().SetInt(PrefsConsentKey, -1);
    _state->hasUserConsent = false;
}

// When the popup cannot be shown, the error is logged and onConfirmed is not called.
void UserConsentManager::ShowGdprFromSettings(std::function<void()> onConfirmed) {
    try {
        ShowGdprScreen(std::move(onConfirmed), true);
    } catch (const std::exception& e) {
        ConsentLogError(fmt::format("The consent popup cannot be shown: {}", e.what()));
    }
}

// The language stays changed for later texts. A code without a complete entry only logs an error,
// because the lookup throws before a popup is made.
void UserConsentManager::ShowGdprWithoutConsentWithLanguage(std::string_view code) {
    _state->localization->SetLanguage(code);
    ShowGdprFromSettings({});
}

// A later part of the date counts only when the parts before it are equal: 15 January 2024 is too
// early, the 16th is reached, and 1 February 2024 is reached by its month, although day 1 is below
// 16.
bool UserConsentManager::CmpDateReached(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int year = local.tm_year + 1900, month = local.tm_mon + 1;
    if (year != kCmpYear) return year > kCmpYear;
    if (month != kCmpMonth) return month > kCmpMonth;
    return local.tm_mday >= kCmpDay;
}

// IgnoreCmpDate lifts the date only: with CmpEnabled off the answer is false all the same.
bool UserConsentManager::IsCMPEnabled() {
    const auto& settings = *_state->settings;
    if (settings.IgnoreCmpDate()) ConsentLogInfo("Settings: CMP date is ignored!");
    if (!settings.CmpEnabled()) return false;
    if (settings.IgnoreCmpDate()) return true;
    return CmpDateReached(engine::Time::Calendar());
}

// Unknown counts too, since the update that CMP then requests is what can settle it.
bool UserConsentManager::CMPStatusIsRequired() {
    const auto status = _state->form->Status();
    ConsentLogInfo(fmt::format("CMP consent status = {}", platform::ConsentStatusName(status)));
    return status == platform::ConsentStatus::Required || status == platform::ConsentStatus::Unknown;
}

// The stored key is enough alone, even with the form disabled or after an error. Without it the
// form must be enabled and free of errors, with a status other than NotRequired and Unknown.
bool UserConsentManager::NeedShowCMPButton() {
    const auto status = _state->form->Status();
    const bool shown = status != platform::ConsentStatus::NotRequired && status != platform::ConsentStatus::Unknown;
    return (IsCMPEnabled() && !_state->cmpHadError && shown) || PrefsStorage::Instance().GetInt(PrefsCMPKey, 0) == 1;
}

void UserConsentManager::ShowCMPFromSettings(std::function<void()> onComplete, std::function<void()> onInternetFailed) {
    engine::StartRoutine(_state->owner.Token(), CMPFromSettings(std::move(onComplete), std::move(onInternetFailed)));
}

// Two ends report back: onInternetFailed when offline, and onComplete once the form has answered,
// with an error or not. When the form is disabled or not required neither is called, so a caller
// must not wait for one.
engine::Routine UserConsentManager::CMPFromSettings(std::function<void()> onComplete,
                                                    std::function<void()> onInternetFailed) {
    if (!IsCMPEnabled()) co_return;
    auto online = std::make_shared<bool>(false);
    auto probe = HasInternet(online);
    co_await probe;
    if (!*online) {
        if (onInternetFailed) onInternetFailed();
        co_return;
    }
    if (_state->form->Status() == platform::ConsentStatus::NotRequired) {
        ConsentLogInfo("Settings: CMP does not required!");
        co_return;
    }
    auto finished = std::make_shared<bool>(false);
    _state->form->ShowPrivacyOptionsForm(_state->owner.Token(),
                                         [this, finished](std::optional<platform::FormError> error) {
                                             if (error) {
                                                 LogFormError(error->code, error->message);
                                                 _state->cmpHadError = true;
                                             }
                                             *finished = true;
                                         });
    auto dismissed = [finished] { return *finished; };
    co_await engine::WaitUntil(dismissed);
    if (onComplete) onComplete();
}

void UserConsentManager::LogFormError(int code, std::string_view message) {
    ConsentLogError(fmt::format("CMP flow error! Code {}. Message: {}", code, message));
}

}  // namespace kivra
