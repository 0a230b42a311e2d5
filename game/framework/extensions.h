#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "sdk/core/boolean_extensions.h"

namespace tincture {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double RoundHalfToEven(double value);

using BooleanExtensions = kivra::BooleanExtensions;

struct DoubleExtensions {
    static float ToSingle(double value) { return static_cast<float>(value); }
};

struct IntegerExtensions {
    // To the nearest ten, halves to the even ten; with toLess a multiple of five first loses one, so that it
    // rounds down: 25 gives 20 either way, 35 gives 40, 15 with toLess gives 10.
    static int Round10(int value, bool toLess);
    static int Round10(int value) { return Round10(value, true); }
};

struct StringExtensions {
    // Lower case, blanks as "_": "Light Blue" gives "light_blue".
    static std::string AnalyticsFix(std::string_view text);
};

struct ColorExtensions {
    // Value (of hue, saturation, value) times four, or a quarter, converted back without clamping; alpha 1.
    static glm::vec4 MakeBrighter(glm::vec4 color);
    static glm::vec4 MakeDarker(glm::vec4 color);
};

struct Vector3Extensions {
    // Each component to the nearest multiple of step, halves to the even one.
    static glm::vec3 Snap(glm::vec3 value, float step);
};

}  // namespace tincture
