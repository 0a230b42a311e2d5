#include "sdk/consent/user_consent_manager.h"

#include "engine/core/jobs.h"
#include "sdk/core/prefs_storage.h"

namespace kivra {

void UserConsentManager::HandleGdpr(std::function<void()> settled) {
    _flow = std::make_unique<engine::Entity>();
    engine::PostToMainThread(_flow->Token(), [this, settled = std::move(settled)] {
        _hasUserConsent = PrefsStorage::Instance().GetInt(kConsentKey) > 0;
        if (settled) settled();
    });
}

void UserConsentManager::RemoveGDPRConsent() {
    _hasUserConsent = false;
    PrefsStorage::Instance().Delete(kConsentKey);
}

}  // namespace kivra
