#pragma once

#include <functional>
#include <memory>

#include "engine/core/lifetime.h"
#include "sdk/core/auto_singleton.h"

namespace kivra {

// The consent module's manager: it settles the user's consent at start and reports whether it was given.
class UserConsentManager final : public AutoSingleton<UserConsentManager> {
public:
    // Returns at once; at a coming frame the stored answer is read and settled is called once.
    void HandleGdpr(std::function<void()> settled);
    // True once a stored consent ("cons" greater than 0) was read or the user accepted in this run.
    bool HasUserConsent() const { return _hasUserConsent; }
    void RemoveGDPRConsent();

    static constexpr std::string_view kConsentKey = "cons";

private:
    friend class AutoSingleton<UserConsentManager>;
    UserConsentManager() = default;

    bool _hasUserConsent = false;
    std::unique_ptr<engine::Entity> _flow;
};

}  // namespace kivra
