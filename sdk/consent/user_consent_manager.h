#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "sdk/core/auto_singleton.h"

namespace platform {
class ConsentForm;
class HttpClient;
enum class ConsentStatus;
}  // namespace platform

namespace kivra {

class GDPRWindowController;
class UserConsentLocalization;
class UserConsentSettings;

enum class InternetConnectionStatus { Unknown = 0, Connected = 1, NotConnected = 2 };

// Tells whether the device reaches the internet: one HEAD request to the probe page (the settings'
// "endpoints.probe") with a time-out of 5 s. Only a success status counts as connected.
class NetworkStatusProvider {
public:
    NetworkStatusProvider();
    ~NetworkStatusProvider();

    // One probe; ConnectionStatus holds its result when the routine ends.
    engine::Routine CheckConnection();
    InternetConnectionStatus ConnectionStatus = InternetConnectionStatus::Unknown;

    platform::HttpClient& Client() { return *_httpClient; }

private:
    std::unique_ptr<platform::HttpClient> _httpClient;
    std::unique_ptr<engine::Entity> _answers;
};

// The consent module's controller. At start it shows the consent popup until the user accepts (first launch only),
// then runs the consent-management form when that is switched on, required and the device is online, and only then
// confirms. The answers are kept under "cons" and "cons_cmp". A popup that cannot be built is skipped, so that the
// start never waits on it. Lines go straight to the engine's log. Main thread only.
class UserConsentManager final : public AutoSingleton<UserConsentManager> {
public:
    // Creates the manager, and its state for this start, on first use.
    static UserConsentManager& Instance();
    // Forgets this start's state and cached assets, so that the next Instance() starts afresh, as the next run of the
    // app would. For tests.
    static void Forget();

    // Returns at once; onConfirmed runs once when the start-up flow ends.
    void HandleGdpr(std::function<void()> onConfirmed);
    bool HasUserConsent() const;
    // Whether the settings screen shows the button of the consent-management form.
    bool NeedShowCMPButton();
    // The popup again: Accept closes it without storing anything, then onConfirmed runs.
    void ShowGdprFromSettings(std::function<void()> onConfirmed);
    // The consent-management service's privacy options; offline only onInternetFailed runs.
    void ShowCMPFromSettings(std::function<void()> onComplete, std::function<void()> onInternetFailed);
    void ShowGdprWithoutConsentWithLanguage(std::string_view code);
    void RemoveGDPRConsent();
    // Builds and shows one popup; throws when it cannot be built.
    GDPRWindowController& ShowGdprScreen(std::function<void()> onConfirmed, bool ignoreConsent);
    void SetConsent();

    bool IsCMPEnabled();
    bool CMPStatusIsRequired();
    bool NeedShowCmp() { return IsCMPEnabled() && CMPStatusIsRequired(); }
    // Whether a form error was reported in this run.
    bool CmpHadError() const;

    // The form's date gate: the device's local date at or after 2024-01-16.
    static bool CmpDateReached(std::chrono::system_clock::time_point now);

    UserConsentSettings& Settings();
    UserConsentLocalization& Localization();
    platform::ConsentForm& ConsentForm();
    NetworkStatusProvider& Network();

    struct Version {
        int major, minor, build;
    };
    static constexpr Version ManagerVersion{4, 0, 14};
    static constexpr bool release = false;
    static constexpr std::string_view PrefsConsentKey = "cons";
    static constexpr std::string_view PrefsCMPKey = "cons_cmp";
    static constexpr std::string_view kConsentKey = PrefsConsentKey;
    static constexpr std::string_view GDPRSettingsFileName = "UserConsentSettings";
    static constexpr std::string_view GDPRLocalizationFileName = "UserConsentLocalization";

private:
    friend class AutoSingleton<UserConsentManager>;
    UserConsentManager();
    ~UserConsentManager();

    struct State;
    void Create();
    engine::Routine HandleGdprInternal(std::function<void()> onConfirmed);
    engine::Routine SimpleGdprFlow(std::function<void()> onConfirmed);
    engine::Routine CMP();
    engine::Routine HasInternet(std::shared_ptr<bool> online);
    engine::Routine CMPFromSettings(std::function<void()> onComplete, std::function<void()> onInternetFailed);
    void TrySaveCMPConsentRequesFinished();
    void LogFormError(int code, std::string_view message);

    std::unique_ptr<State> _state;
};

}  // namespace kivra
