#pragma once
#include <vector>

namespace engine {

// A float function of time drawn through keys, as templates author animation and shape curves. Between
// two keys it is the cubic Hermite spline of their values and tangents; before the first key and after the
// last it holds their values. An infinite tangent on either side of a segment makes it a step that keeps
// the left key's value. An empty curve is 0 everywhere.
class FloatCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   // slope (value per time unit) arriving at the key
        float outTangent = 0.0f;  // slope leaving the key
    };

    FloatCurve() = default;
    // Keys are ordered by time; keys sharing a time keep their given order.
    explicit FloatCurve(std::vector<Key> keys);

    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // A NaN time gives NaN.
    float Evaluate(float time) const;
    // The curve's length as animations use it; 0 for an empty curve.
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
