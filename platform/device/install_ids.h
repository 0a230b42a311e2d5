#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// A text made once per install and kept in the preference store under the key; kept for the run only while no
// store is open. Main thread only.
std::string KeptPerInstall(std::string_view key, const std::function<std::string()>& make);

std::string RandomHexText(int digits);
// A random GUID in its lower-case hyphenated form (version 4).
std::string RandomGuidText();

}  // namespace platform
