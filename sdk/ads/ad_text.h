#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kivra {

// Numbers as the device's culture writes them: the shortest text that reads back as the same value, with the
// culture's decimal separator ("1.5" in en_US, "1,5" in de_DE).
std::string CultureNumber(double value);
std::string CultureNumber(float value);
std::string CultureNumber(double value, std::string_view locale);
// The decimal separator of a phone locale ("de_DE", "pt_BR", "en").
char DecimalSeparator(std::string_view locale);
// The invariant form: a point, whatever the device.
std::string InvariantNumber(double value);
std::string InvariantNumber(float value);
// A decimal float as the invariant culture reads it: blanks around, a sign, a decimal point and an exponent allowed.
std::optional<float> ParseInvariantFloat(std::string_view text);

}  // namespace kivra
