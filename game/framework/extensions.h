#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "sdk/core/boolean_extensions.h"

namespace engine {
class Collider;
namespace ui {
class RectTransform;
class ScrollView;
}  // namespace ui
}  // namespace engine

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

// A box given by its centre and size.
struct CentreBox {
    glm::vec3 center{0};
    glm::vec3 size{0};
};

struct Extentions {
    // The box in target's own space that encloses the four corners of rt; all zero when rt is missing.
    static CentreBox TransformBoundsTo(const engine::ui::RectTransform* rt, const engine::ui::RectTransform& target);
    // distance as a share of what the scroll view hides along axis 0 (x) or 1 (y): the content's size in the
    // view's space minus the view's own; axis 2 divides by the content box's depth. Other axes throw
    // std::out_of_range("Invalid Vector3 index!").
    static float NormalizeScrollDistance(const engine::ui::ScrollView& scrollRect, int axis, float distance);
};

struct ColliderExtensionMethods {
    // A point drawn per axis uniformly within the collider's world box.
    static glm::vec3 GetRandomPointInBounds(const engine::Collider& collider);
};

struct Vector3Extensions {
    // Each component to the nearest multiple of step, halves to the even one.
    static glm::vec3 Snap(glm::vec3 value, float step);
};

}  // namespace tincture
