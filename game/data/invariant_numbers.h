#pragma once

#include <string_view>

namespace tincture {

// Numbers in texts, written and read the same under every locale.

// Optional blanks around, an optional sign, digits; a 32-bit value. Anything else returns false.
bool TryParseInt(std::string_view text, int& value);
// Optional blanks around, an optional sign, digits with an optional point and exponent, within a float's
// range. Anything else (infinities and NaN too) returns false.
bool TryParseFloat(std::string_view text, float& value);

// The same float as a double with the shortest text that reads back as it, so that JSON writes 0.3 and not
// 0.30000001192092896.
double FloatForJson(float value);

}  // namespace tincture
