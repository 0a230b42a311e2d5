/*
 * Answers a tracking request with Authorised before the call returns, and turns numeric system
 * codes into the status enum.
 */
#include "sdk/consent/att_dialog.h"

namespace kivra {

void ATTDialog::CallATTrackingDialog(std::function<void(ATTManagerAuthorizationStatus)> callback) {
    if (callback) callback(ATTManagerAuthorizationStatus::Authorised);
}

void ATTDialog::ATTCompleteCallback(int code) {
    const auto status = code >= 0 && code <= static_cast<int>(ATTManagerAuthorizationStatus::Restricted)
                            ? static_cast<ATTManagerAuthorizationStatus>(code)
                            : ATTManagerAuthorizationStatus::Denied;
    auto callback = std::move(_callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _callback = nullptr;
    if (callback) callback(status);
}

}  // namespace kivra
