/*
 * Turns the cached config reply, or the player's answer, into one consent result and passes it to
 * the completion given to Start. Start completes at once when nothing has to be asked; otherwise
 * it opens the initial screen, and GiveConsent ends the wait later. Both ways go through Complete,
 * which stores the result and uses the completion up.
 */
#include "sdk/ui/gdpr.h"

#include <exception>

#include "gameconfig/config/v3/resources/gdpr.pb.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/log.h"
#include "sdk/ui/gdpr_texts.h"
#include "sdk/ui/gdpr_ui.h"

namespace kivra {

void GDPR::Start(Completion completeAction) {
    constexpr std::string_view kTag = "Start";
    _completeAction = std::move(completeAction);
    const auto response = KivraGameConfig::Instance().CachedGDPRConsentResponse;
    if (!response) {
        Log::Instance().Debug("GDPR does not seem to be applicable", kTag);
        return Complete({.NeedsConsent = false, .AdsConsent = true});
    }
    if (response->has_consent()) {
        // A refusal given earlier brings up the support banner before the completion runs.
        if (!response->ads_consent())
            if (auto* ui = GDPRUI::Instance()) ui->ActivateSupportBanner();
        return Complete({.NeedsConsent = response->needs_consent(), .AdsConsent = response->ads_consent()});
    }
    if (!response->needs_consent()) return Complete({.NeedsConsent = false, .AdsConsent = true});
    // A failure while storing the texts is only logged, so the initial screen opens all the same.
    try {
        StoreGdprTexts(response->localization());
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, kTag);
    }
    if (auto* ui = GDPRUI::Instance()) ui->ActivateInitialScreen();
}

void GDPR::GiveConsent(bool adsConsent) {
    Complete({.NeedsConsent = true, .AdsConsent = adsConsent});
    // The callback only logs, so a failed report leaves the result as it is.
    KivraGameConfig::Instance().GDPRSetConsent(adsConsent, [this](bool sent) {
        if (sent)
            OnSetConsentSuccess();
        else
            OnSetConsentError();
    });
}

void GDPR::Complete(SessionConsentResult result) {
    // Stored first, so a completion that reads Result() finds this answer.
    _result = result;
    // Forgotten before it runs, so that a completion that asks again waits for the next answer.
    if (auto completion = std::exchange(_completeAction, nullptr)) completion(result);
}

void GDPR::OnSetConsentSuccess() {
    Log::Instance().Debug("GDPRSetConsent success", "OnSetConsentSuccess");
}

void GDPR::OnSetConsentError() {
    Log::Instance().Debug("GDPRSetConsent failed", "OnSetConsentError");
}

void GDPR::Forget() {
    _completeAction = nullptr;
    _result.reset();
}

}  // namespace kivra
