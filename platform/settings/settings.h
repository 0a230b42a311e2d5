#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// A settings file that cannot be read or parsed, or a value of the wrong kind: its message is one line.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build's settings: every id, key, address and switch, from assets/settings.json with an optional file
// merged over it. Read by path, with dots between the members: "endpoints.tracker", "sdk.LogLevel".
class Settings {
public:
    // Reads the build's file and merges the overlay over it when one is given. The overlay may change a
    // value but not its kind (a number stays a number), so a typo fails at start and not in the middle of
    // a session.
    static Settings Load(const std::filesystem::path& base, const std::filesystem::path& overlay = {});
    explicit Settings(nlohmann::json root) : _root(std::move(root)) {}

    bool Has(std::string_view path) const { return Find(path) != nullptr; }
    // Throw SettingsError when the value is absent or of another kind.
    std::string String(std::string_view path) const;
    bool Bool(std::string_view path) const;
    double Number(std::string_view path) const;
    int Int(std::string_view path) const;
    const nlohmann::json& At(std::string_view path) const;

    const nlohmann::json& Json() const { return _root; }

private:
    const nlohmann::json* Find(std::string_view path) const;

    nlohmann::json _root;
};

// Merges over into base: objects member by member, anything else replaced whole.
void DeepMerge(nlohmann::json& base, const nlohmann::json& over);

// Reads a file of one JSON object; throws SettingsError with one line.
nlohmann::json ReadJsonObject(const std::filesystem::path& file);

}  // namespace platform
