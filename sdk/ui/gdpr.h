#pragma once

#include <functional>
#include <optional>

#include "sdk/core/auto_singleton.h"

namespace kivra {

struct SessionConsentResult {
    bool NeedsConsent = false;
    bool AdsConsent = false;
};

// This run's answer on the SDK's consent screens, and its report to the game-config service. Nothing keeps it
// between runs. Main thread only.
class GDPR final : public AutoSingleton<GDPR> {
public:
    using Completion = std::function<void(const SessionConsentResult&)>;

    // Decides from the config reply's consent part whether to ask: without one, with an answer already given, or
    // when none is needed, the completion runs at once; otherwise the texts are stored and the initial screen opens,
    // and the completion waits for the player's answer.
    void Start(Completion completeAction);
    // The player's answer: the result of this run, the waiting completion, then the report to the service, which
    // nobody waits for.
    void GiveConsent(bool adsConsent);
    // None until Start or GiveConsent has set it.
    const std::optional<SessionConsentResult>& Result() const { return _result; }

    void OnSetConsentSuccess();
    void OnSetConsentError();

    // Forgets the result and the completion, as a new run starts, for tests.
    void Forget();

private:
    friend class AutoSingleton<GDPR>;
    GDPR() = default;

    void Complete(SessionConsentResult result);

    Completion _completeAction;
    std::optional<SessionConsentResult> _result;
};

}  // namespace kivra
