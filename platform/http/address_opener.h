#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Opens an address in the system's browser. Only http: and https: addresses are opened, by starting the desktop's
// opener directly (never through a shell); anything else is refused with a warning. Returns whether it was handed on.
bool OpenAddress(std::string_view url);

// Takes the place of the system's opener while set, for tests.
inline std::function<void(const std::string& url)> AddressOpenerOverride;

}  // namespace platform
