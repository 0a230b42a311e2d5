#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tincture {

// Reads the Android API level from the system's description ("... / API-33 (...)").
class AndroidVersionHelper {
public:
    static bool IsAndroidDevice();
    // The level, or -1 when the description does not give one.
    static int ApiLevel();
    // The three characters after the first "-" (the first three when there is none), as a decimal number
    // with blanks around it allowed; -1 when they are not one or fewer than three are there.
    static int ApiLevelOf(std::string_view description);

    // Where the facts come from; the device's by default, replaced in tests.
    static inline std::function<std::string()> OperatingSystemText;
    static inline std::function<bool()> IsAndroidPlatform;
};

}  // namespace tincture
