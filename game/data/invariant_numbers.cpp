#include "game/data/invariant_numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace tincture {
namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";
constexpr int kShortestFloatChars = 32;

std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// from_chars takes a minus but no plus.
std::string_view WithoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return {};
    }
    return text;
}

template <class T, class... Format>
bool ParseWhole(std::string_view text, T& value, Format... format) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return false;
    T parsed{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, format...);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// The shortest text that reads back as the same float: 0.3f is "0.3", 30 is "30".
std::string FloatText(float value) {
    char buffer[kShortestFloatChars];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

bool TryParseInt(std::string_view text, int& value) {
    return ParseWhole(text, value);
}

bool TryParseFloat(std::string_view text, float& value) {
    // "inf" and "nan" would be stored as JSON nulls, which no later start could read.
    float parsed = 0;
    if (!ParseWhole(text, parsed, std::chars_format::general) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

double FloatForJson(float value) {
    auto text = FloatText(value);
    double wide = value;
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return wide;
}

}  // namespace tincture
