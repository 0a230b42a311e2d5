/*
 * Helpers for numbers, text, colours, UI boxes and random points. The colour functions go through
 * HSV to scale the brightness without shifting the hue. Rounding to tens and snapping to a step
 * both rest on one rounding that sends halves to the even neighbour.
 */
#include "game/framework/extensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/random.h"

namespace tincture {
namespace {

constexpr int kTen = 10;
constexpr int kFive = 5;
constexpr float kBrighter = 4;
constexpr float kDarker = 0.25f;
constexpr float kHueSectors = 6;

// Hue comes out in sixths of the circle and is then scaled to 0..1. Adding 6 before the fmod keeps
// the red sector from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a hue of about 0.92. Greys
// get hue 0, and black gets saturation 0 rather than a division by zero.
glm::vec3 RgbToHsv(glm::vec3 rgb) {
    float max = std::max({rgb.r, rgb.g, rgb.b});
    float min = std::min({rgb.r, rgb.g, rgb.b});
    float delta = max - min;
    float hue = 0;
    if (delta > 0) {
        if (max == rgb.r)
            hue = std::fmod((rgb.g - rgb.b) / delta + kHueSectors, kHueSectors);
        else if (max == rgb.g)
            hue = (rgb.b - rgb.r) / delta + 2;
        else
            hue = (rgb.r - rgb.g) / delta + 4;
        hue /= kHueSectors;
    }
    return {hue, max > 0 ? delta / max : 0, max};
}

// A value above 1 gives channels above 1.
glm::vec3 HsvToRgb(glm::vec3 hsv) {
    float h = hsv.x * kHueSectors, s = hsv.y, v = hsv.z;
    // A hue of exactly 1 gives sector 6, which the modulo brings back to 0, red again.
    int sector = static_cast<int>(std::floor(h)) % static_cast<int>(kHueSectors);
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// Alpha comes out as 1 whatever it was. With a factor of 4, (0.5, 0.25, 0) goes from value 0.5 to
// 2 and becomes (2, 1, 0).
glm::vec4 ScaleValue(glm::vec4 color, float factor) {
    auto hsv = RgbToHsv(glm::vec3(color));
    hsv.z *= factor;
    return glm::vec4(HsvToRgb(hsv), 1);
}

}  // namespace

double RoundHalfToEven(double value) {
    double rounded = std::round(value);
    // std::round sends halves away from zero, so an exact half is rounded again at half its size:
    // 2.5 gives 2 × round(1.25) = 2, and 3.5 gives 2 × round(1.75) = 4.
    if (std::abs(value - std::trunc(value)) == 0.5) rounded = 2 * std::round(value / 2);
    return rounded;
}

int IntegerExtensions::Round10(int value, bool toLess) {
    // The decrement pushes a 5 below the halfway point: 35 becomes 34 and gives 30, where it would
    // give 40 otherwise. Multiples of ten lose one too but round back to themselves.
    if (toLess && value % kFive == 0) --value;
    float tens = static_cast<float>(value) / kTen;
    return static_cast<int>(RoundHalfToEven(tens)) * kTen;
}

// Changes ASCII capitals and spaces alone; other bytes, such as those of UTF-8 sequences, pass
// through.
std::string StringExtensions::AnalyticsFix(std::string_view text) {
    std::string fixed(text);
    for (char& c : fixed) {
        if (c == ' ')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return fixed;
}

glm::vec4 ColorExtensions::MakeBrighter(glm::vec4 color) {
    return ScaleValue(color, kBrighter);
}

glm::vec4 ColorExtensions::MakeDarker(glm::vec4 color) {
    return ScaleValue(color, kDarker);
}

CentreBox Extentions::TransformBoundsTo(const engine::ui::RectTransform* rt, const engine::ui::RectTransform& target) {
    if (!rt) return {};
    // The canvas has no rotation, so the four corners' box is the two extreme corners' box.
    const engine::ui::Rect corners = rt->CanvasRect();
    const engine::ui::Placement toTarget = target.ToCanvas();
    const glm::vec2 a = toTarget.Inverse(corners.min), b = toTarget.Inverse(corners.max);
    // The mapping may flip an axis, so the corners are sorted again to keep the size from going
    // negative.
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    return {glm::vec3((low + high) * 0.5f, 0), glm::vec3(high - low, 0)};
}

// Turns a distance into a share of the scrollable travel: 300 along a content 1000 high in a view
// of 400 is 300 / 600 = 0.5.
float Extentions::NormalizeScrollDistance(const engine::ui::ScrollView& scrollRect, int axis, float distance) {
    const auto& viewport = engine::ui::RectOf(scrollRect.GetObject());
    const CentreBox content = scrollRect.Content() ? TransformBoundsTo(scrollRect.Content(), viewport) : CentreBox{};
    const glm::vec2 viewSize = viewport.Size();
    switch (axis) {
        case 0: return distance / (content.size.x - viewSize.x);
        case 1: return distance / (content.size.y - viewSize.y);
        case 2: return distance / content.size.z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

// Draws from the world-aligned box, so the point can lie outside a collider that doesn't fill it.
// The braces fix the order of the draws as x, y, z.
glm::vec3 ColliderExtensionMethods::GetRandomPointInBounds(const engine::Collider& collider) {
    const engine::Aabb box = collider.WorldBounds();
    return {Random::Range(box.min.x, box.max.x), Random::Range(box.min.y, box.max.y),
            Random::Range(box.min.z, box.max.z)};
}

// `step` must not be zero. With a step of 0.5, 1.25 is 2.5 steps and goes to 1.0.
glm::vec3 Vector3Extensions::Snap(glm::vec3 value, float step) {
    auto snap = [step](float v) { return static_cast<float>(RoundHalfToEven(v / step)) * step; };
    return {snap(value.x), snap(value.y), snap(value.z)};
}

}  // namespace tincture
