/*
 * Reads JSON files into one tree and answers dotted-path lookups with a check of the value's kind.
 * Loading compares the optional overlay with the base before merging, so a mismatch throws while
 * the base is still unchanged. The typed getters share one lookup, and the whole-number getter
 * builds on the number getter.
 */
#include "platform/settings/settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

namespace platform {
namespace {

using nlohmann::json;

bool IsNumber(const json& value) {
    return value.is_number();
}

// The kinds an overlay must keep; integers and fractions are both numbers.
bool SameKind(const json& a, const json& b) {
    // nlohmann stores 3, -3 and 3.5 under different types, so comparing types alone would refuse
    // an overlay that turns 3 into 3.5.
    return a.type() == b.type() || (IsNumber(a) && IsNumber(b));
}

std::string KindName(const json& value) {
    return IsNumber(value) ? "number" : value.type_name();
}

std::string WithArticle(const std::string& word) {
    return (word.find_first_of("aeiou") == 0 ? "an " : "a ") + word;
}

// nlohmann's messages begin with "[json.exception.parse_error.101] ", which says nothing to a person.
std::string Plain(const std::exception& e) {
    std::string message = e.what();
    if (message.starts_with("[json.exception.")) message.erase(0, message.find("] ") + 2);
    return message;
}

// Walks the overlay's members, so a key the base lacks passes together with whatever lies beneath
// it. Arrays are compared as arrays, without a look at their elements.
void CheckKinds(const json& base, const json& over, const std::string& path, const std::filesystem::path& file) {
    for (auto& [key, value] : over.items()) {
        auto member = path.empty() ? key : path + "." + key;
        auto found = base.find(key);
        if (found == base.end()) continue;
        if (!SameKind(*found, value))
            throw SettingsError(fmt::format("The settings file {} gives \"{}\" as {}; it must be {}", file.string(),
                                            member, WithArticle(KindName(value)), WithArticle(KindName(*found))));
        // SameKind has passed, so the base's member is an object too and can be searched by key.
        if (value.is_object()) CheckKinds(*found, value, member, file);
    }
}

}  // namespace

json ReadJsonObject(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    if (stream) text << stream.rdbuf();
    // An empty file sets the fail bit on text and not on stream, so it gets past this test and the
    // parser reports it. A directory is tested by itself because some platforms let it be opened.
    if (!stream || stream.bad() || std::filesystem::is_directory(file))
        throw SettingsError(fmt::format("The settings file {} cannot be read", file.string()));
    json root;
    try {
        root = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw SettingsError(fmt::format("The settings file {} is not valid JSON: {}", file.string(), Plain(e)));
    }
    if (!root.is_object())
        throw SettingsError(fmt::format("The settings file {} must hold a JSON object", file.string()));
    return root;
}

void DeepMerge(json& base, const json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    // base[key] creates a null member for a new key, and the inner call then replaces that null
    // whole. Merging {"a":{"y":2}} into {"a":{"x":1}} keeps x and adds y.
    for (auto& [key, value] : over.items()) DeepMerge(base[key], value);
}

Settings Settings::Load(const std::filesystem::path& base, const std::filesystem::path& overlay) {
    json root = ReadJsonObject(base);
    if (!overlay.empty()) {
        json over = ReadJsonObject(overlay);
        CheckKinds(root, over, "", overlay);
        DeepMerge(root, over);
    }
    return Settings(std::move(root));
}

// Goes down one member per dot: "sdk.LogLevel" looks up "sdk", then "LogLevel" inside it. An empty
// path gives the root, a member holding JSON null counts as found, and a key that itself contains
// a dot cannot be reached.
const json* Settings::Find(std::string_view path) const {
    const json* node = &_root;
    while (!path.empty()) {
        auto dot = path.find('.');
        auto key = path.substr(0, dot);
        if (!node->is_object()) return nullptr;
        auto found = node->find(key);
        if (found == node->end()) return nullptr;
        node = &*found;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return node;
}

const json& Settings::At(std::string_view path) const {
    auto node = Find(path);
    if (!node) throw SettingsError(fmt::format("The setting \"{}\" is missing", path));
    return *node;
}

namespace {
[[noreturn]] void WrongKind(std::string_view path, const json& value, std::string_view wanted) {
    throw SettingsError(fmt::format("The setting \"{}\" is {}, not {}", path, WithArticle(KindName(value)),
                                    WithArticle(std::string(wanted))));
}
}  // namespace

std::string Settings::String(std::string_view path) const {
    auto& value = At(path);
    if (!value.is_string()) WrongKind(path, value, "string");
    return value.get<std::string>();
}

bool Settings::Bool(std::string_view path) const {
    auto& value = At(path);
    if (!value.is_boolean()) WrongKind(path, value, "boolean");
    return value.get<bool>();
}

double Settings::Number(std::string_view path) const {
    auto& value = At(path);
    if (!value.is_number()) WrongKind(path, value, "number");
    return value.get<double>();
}

int Settings::Int(std::string_view path) const {
    double number = Number(path);
    // The range is checked before the cast because converting a double outside int's range is
    // undefined. 3.0 gives 3, while 3.5 throws.
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        throw SettingsError(fmt::format("The setting \"{}\" is {}, not a whole number", path, number));
    return int(number);
}

}  // namespace platform
