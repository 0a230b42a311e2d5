/*
 * Turns keys into a smooth value over time. The constructor sorts the keys once, and Evaluate
 * relies on that order for its binary search.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Two equal times would divide by zero, so they get a flat slope.
    const float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The early returns leave time strictly between first and last key, so next is neither begin
    // nor end.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are per unit of time, hence the factor span. EaseInOut from 0 to 1 at 0.25 gives
    // h01 = 0.15625.
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
