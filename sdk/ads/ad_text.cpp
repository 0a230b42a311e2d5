/*
 * Turns numbers into text and back, either in the style of a phone locale or in a fixed form with
 * a point. The culture functions pick a separator from the locale and swap it into fmt's shortest
 * output, while the invariant ones return that output untouched. The parser reads only the point
 * form, so text made for a comma locale does not come back through it.
 */
#include "sdk/ads/ad_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/device/device.h"
#include "sdk/core/platform.h"

namespace kivra {
namespace {

// Languages that write a decimal point; the rest of the world writes a comma.
constexpr std::array<std::string_view, 34> kPointLanguages{
    "am", "ar", "bn", "cy", "en", "fil", "ga", "gu", "he", "hi", "iw", "ja", "km", "kn", "ko", "lo", "ml",
    "mr", "ms", "mt", "my", "ne", "pa",  "si", "sw", "ta", "te", "th", "tl", "ur", "xh", "zh", "zu", "ps"};
// Places whose language writes a comma elsewhere but a point here.
constexpr std::array<std::string_view, 12> kPointLocales{"de_CH", "fr_CH", "it_CH", "de_LI", "es_MX", "es_US",
                                                         "es_PR", "es_DO", "es_GT", "es_HN", "es_PA", "es_PE"};

// Kept generic so that a float is formatted as a float: 0.1f gives "0.1", while widening it to
// double first would give 0.10000000149011612.
template <class F>
std::string ShortestWith(F value, char separator) {
    std::string text = fmt::format("{}", value);
    if (separator != '.') std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

}  // namespace

char DecimalSeparator(std::string_view locale) {
    // The exact place is tried before the language, because "es_MX" needs a point while plain "es"
    // gets a comma. The match is on the underscore form only.
    const std::string_view region = locale.substr(0, 5);
    if (std::find(kPointLocales.begin(), kPointLocales.end(), region) != kPointLocales.end()) return '.';
    const std::string_view language = locale.substr(0, locale.find_first_of("_-"));
    // With no language to go by, the point is used.
    if (language.empty()) return '.';
    return std::find(kPointLanguages.begin(), kPointLanguages.end(), language) != kPointLanguages.end() ? '.' : ',';
}

std::string CultureNumber(double value, std::string_view locale) {
    return ShortestWith(value, DecimalSeparator(locale));
}

std::string CultureNumber(double value) {
    return CultureNumber(value, Platform::Device().Locale());
}

std::string CultureNumber(float value) {
    return ShortestWith(value, DecimalSeparator(Platform::Device().Locale()));
}

std::string InvariantNumber(double value) {
    return fmt::format("{}", value);
}

std::string InvariantNumber(float value) {
    return fmt::format("{}", value);
}

std::optional<float> ParseInvariantFloat(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "1,5" stops at the comma and is refused. "inf" and "nan"
    // do parse, so they are turned away by the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace kivra
