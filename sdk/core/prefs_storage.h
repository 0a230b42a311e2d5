#pragma once

#include <string>
#include <string_view>

#include "sdk/core/auto_singleton.h"

namespace kivra {

// The SDK's key-value store over the app's preference store. Every write is on disk when it returns.
// Without an open store reads give the caller's default and writes are dropped with an error line.
// Main thread only.
class PrefsStorage final : public AutoSingleton<PrefsStorage> {
public:
    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void Delete(std::string_view key);

private:
    friend class AutoSingleton<PrefsStorage>;
    PrefsStorage() = default;
};

}  // namespace kivra
