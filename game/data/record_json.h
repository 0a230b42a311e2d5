#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "game/data/invariant_numbers.h"

namespace tincture {

// A stored record whose text is not JSON, or whose member holds a value of another kind.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One field of a record: its name in JSON (and in the remote configuration and the debug panel), and
// the member it is. Types lists the member types the record uses.
template <class Model, class... Types>
struct RecordField {
    std::string_view name;
    std::variant<Types Model::*...> member;
};

// Values as the records store them: integers, floats by their shortest text, lists as arrays, an absent
// optional as null, a 2D vector as {"x", "y"}, an int map as an object with decimal keys.
using RecordJson = nlohmann::ordered_json;

inline RecordJson ToJson(int value) {
    return value;
}
inline RecordJson ToJson(float value) {
    return FloatForJson(value);
}
inline RecordJson ToJson(bool value) {
    return value;
}
inline RecordJson ToJson(const std::string& value) {
    return value;
}
inline RecordJson ToJson(glm::vec2 value) {
    return {{"x", FloatForJson(value.x)}, {"y", FloatForJson(value.y)}};
}
inline RecordJson ToJson(const std::map<int, int>& values) {
    RecordJson object = RecordJson::object();
    for (auto [key, value] : values) object[std::to_string(key)] = value;
    return object;
}
template <class T>
RecordJson ToJson(const std::vector<T>& values) {
    RecordJson array = RecordJson::array();
    for (const auto& value : values) array.push_back(ToJson(value));
    return array;
}
template <class T>
RecordJson ToJson(const std::optional<T>& value) {
    return value ? ToJson(*value) : RecordJson(nullptr);
}

[[noreturn]] inline void ThrowKind(const nlohmann::json& value, std::string_view wanted) {
    throw RecordError("found " + std::string(value.type_name()) + " where " + std::string(wanted) + " belongs");
}

// A whole number that fits 32 bits; 2.0 is taken, 2.5 and 4294967297 are not.
inline void FromJson(const nlohmann::json& value, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        if (auto whole = value.get<std::uint64_t>(); whole <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<int>(whole);
            return;
        }
    } else if (value.is_number_integer()) {
        if (auto whole = value.get<std::int64_t>(); whole >= kMin && whole <= kMax) {
            out = static_cast<int>(whole);
            return;
        }
    } else if (value.is_number_float()) {
        if (double number = value.get<double>(); number >= kMin && number <= kMax && number == std::trunc(number)) {
            out = static_cast<int>(number);
            return;
        }
    }
    ThrowKind(value, "a 32-bit integer");
}
// A number within a float's range: a larger one would become infinite, which JSON cannot hold.
inline void FromJson(const nlohmann::json& value, float& out) {
    if (!value.is_number() || !(std::abs(value.get<double>()) <= std::numeric_limits<float>::max()))
        ThrowKind(value, "a number of a float's range");
    out = static_cast<float>(value.get<double>());
}
inline void FromJson(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) ThrowKind(value, "true or false");
    out = value.get<bool>();
}
inline void FromJson(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) ThrowKind(value, "a text");
    out = value.get<std::string>();
}
inline void FromJson(const nlohmann::json& value, glm::vec2& out) {
    if (!value.is_object()) ThrowKind(value, "an object of x and y");
    if (auto x = value.find("x"); x != value.end()) FromJson(*x, out.x);
    if (auto y = value.find("y"); y != value.end()) FromJson(*y, out.y);
}
inline void FromJson(const nlohmann::json& value, std::map<int, int>& out) {
    if (!value.is_object()) ThrowKind(value, "an object");
    std::map<int, int> read;
    for (auto& [key, count] : value.items()) {
        int id = 0;
        if (!TryParseInt(key, id)) throw RecordError("the key \"" + key + "\" is not an integer");
        FromJson(count, read[id]);
    }
    out = std::move(read);
}
template <class T>
void FromJson(const nlohmann::json& value, std::vector<T>& out) {
    if (!value.is_array()) ThrowKind(value, "an array");
    std::vector<T> read(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) FromJson(value[i], read[i]);
    out = std::move(read);
}
template <class T>
void FromJson(const nlohmann::json& value, std::optional<T>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    T read{};
    FromJson(value, read);
    out = std::move(read);
}

// The record as one JSON object, its members in the order of the fields.
template <class Field, class Model>
RecordJson WriteRecord(const Model& model, std::span<const Field> fields) {
    RecordJson object = RecordJson::object();
    for (const auto& field : fields)
        std::visit([&](auto member) { object[std::string(field.name)] = ToJson(model.*member); }, field.member);
    return object;
}

// Overwrites the fields whose members the object holds; members it does not know are ignored.
template <class Field, class Model>
void ReadRecord(const nlohmann::json& object, Model& model, std::span<const Field> fields) {
    if (!object.is_object()) ThrowKind(object, "an object");
    for (const auto& field : fields) {
        auto found = object.find(field.name);
        if (found == object.end()) continue;
        try {
            std::visit([&](auto member) { FromJson(*found, model.*member); }, field.member);
        } catch (const RecordError& e) {
            throw RecordError(std::string(field.name) + ": " + e.what());
        }
    }
}

// Parses a whole text; RecordError when it is not JSON or holds a number beyond a double's range.
inline nlohmann::json ParseRecordText(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw RecordError(e.what());
    }
}

}  // namespace tincture
