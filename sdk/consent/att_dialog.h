#pragma once

#include <functional>

namespace kivra {

enum class ATTManagerAuthorizationStatus { NotDetermined = 0, Authorised = 1, Denied = 2, Restricted = 3 };

// The bridge to the system's tracking-permission dialog. This platform has none: every request is authorised at
// once.
class ATTDialog {
public:
    static void CallATTrackingDialog(std::function<void(ATTManagerAuthorizationStatus)> callback);
    // The system's answer by its code; a code it does not know counts as denied. Runs the waiting callback once.
    static void ATTCompleteCallback(int code);

private:
    static inline std::function<void(ATTManagerAuthorizationStatus)> _callback;
};

}  // namespace kivra
