/*
 * Computes easing curves from a few "in" shapes. The out and in-out variants are derived by
 * mirroring those shapes, so a change to one shape alters its whole family.
 */
#include "engine/core/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas with the same steepness, each shifted sideways and raised so that neighbours meet
// at 1. At t = 2 / d the second has t = 0.5 / d after the shift, giving 0.25 + 0.75 = 1. Changing
// one constant alone breaks a joint.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Plays the shape at half size, then its mirror image. With a square, t = 0.25 gives 0.5 * 0.5 / 2
// = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875.
template <class In>
float InOut(float t, In in) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Clamping here makes both ends exact; just above 0 the expo shape already starts near 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto power = [](int n) { return [n](float x) { return std::pow(x, static_cast<float>(n)); }; };
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto expo = [](float x) { return x == 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    // Dips below zero before rising: x = 0.5 gives about -0.088.
    auto back = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    auto elastic = [](float x) { return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3)); };
    // Bounce is the one family defined by its out form, so the in form is the mirrored one.
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    // Runs the shape backwards from the end: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return out(sine);
        case Ease::InOutSine: return InOut(t, sine);
        case Ease::InQuad: return power(2)(t);
        case Ease::OutQuad: return out(power(2));
        case Ease::InOutQuad: return InOut(t, power(2));
        case Ease::InCubic: return power(3)(t);
        case Ease::OutCubic: return out(power(3));
        case Ease::InOutCubic: return InOut(t, power(3));
        case Ease::InQuart: return power(4)(t);
        case Ease::OutQuart: return out(power(4));
        case Ease::InOutQuart: return InOut(t, power(4));
        case Ease::InQuint: return power(5)(t);
        case Ease::OutQuint: return out(power(5));
        case Ease::InOutQuint: return InOut(t, power(5));
        case Ease::InExpo: return expo(t);
        case Ease::OutExpo: return out(expo);
        case Ease::InOutExpo: return InOut(t, expo);
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return out(circ);
        case Ease::InOutCirc: return InOut(t, circ);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return out(back);
        case Ease::InOutBack: return InOut(t, back);
        case Ease::InElastic: return elastic(t);
        case Ease::OutElastic: return out(elastic);
        case Ease::InOutElastic: return InOut(t, elastic);
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, bounce);
    }
    return t;
}

}  // namespace engine
