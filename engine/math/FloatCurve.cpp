/*
 * Sorts the keys at construction, which the binary search in Evaluate depends on, and settles the
 * empty, NaN and out-of-range cases before reading a segment's two keys.
 */
#include "engine/math/FloatCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

FloatCurve::FloatCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float FloatCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (std::isnan(time)) return time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // First key later than `time`; the one before it starts the segment, so the segment has a length > 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    // Tested before the spline, where an infinite slope would make the sum infinite or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Tangents are slopes per time unit while s runs from 0 to 1, hence their scaling by dt. At s
    // = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * (k0.outTangent * dt) + h01 * k1.value + h11 * (k1.inTangent * dt);
}

}  // namespace engine
