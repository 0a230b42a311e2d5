#include "sdk/optin/idfa_optin_ui.h"

namespace kivra {

std::string IDFAOptinUI::GetCurrentTestIdentifier() {
    return Instance ? Instance->CurrentTestIdentifier : std::string();
}

void IDFAOptinUI::EnablePopupStatic(const std::string& testId, OptinPlace where) {
    if (Instance) Instance->EnablePopup(testId, where);
}

}  // namespace kivra
