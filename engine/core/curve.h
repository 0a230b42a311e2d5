#pragma once

#include <vector>

namespace engine {

// A designer's easing curve: keys with tangents, evaluated as cubic Hermite segments. Before the first key
// and after the last the end values hold.
class Curve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    static Curve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    // Starts and ends flat.
    static Curve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;
};

}  // namespace engine
