/*
 * Makes random hex and GUID texts and keeps one text per key, in the preference store if there is
 * one, else in a map that lasts for the run.
 */
#include "platform/device/install_ids.h"

#include <map>
#include <mutex>
#include <random>

#include <fmt/format.h>

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"

namespace platform {

std::string RandomHexText(int digits) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string out;
    for (int i = 0; i < digits; ++i) out += "0123456789abcdef"[random() % 16];
    return out;
}

std::string RandomGuidText() {
    const std::string hex = RandomHexText(32);
    // Hex digit 12 is dropped for the fixed version digit 4, and digit 16 only picks the variant
    // digit: '0' is 48, 48 % 4 is 0, giving '8'.
    return fmt::format("{}-{}-4{}-{}{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(13, 3), "89ab"[hex[16] % 4],
                       hex.substr(17, 3), hex.substr(20, 12));
}

std::string KeptPerInstall(std::string_view key, const std::function<std::string()>& make) {
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> runOnly;
    std::lock_guard lock(mutex);
    if (engine::HasPreferences()) {
        auto& prefs = engine::Preferences();
        if (auto kept = prefs.GetString(key); !kept.empty()) return kept;
        // Runs with the mutex held, so make must not call KeptPerInstall itself.
        auto made = make();
        prefs.SetString(key, made);
        return made;
    }
    auto [slot, added] = runOnly.try_emplace(std::string(key));
    if (added) slot->second = make();
    return slot->second;
}

}  // namespace platform
