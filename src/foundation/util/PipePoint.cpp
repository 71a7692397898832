/*
 * Blends two cross-sections: LerpByHeight turns a height into a fraction, and Lerp applies that
 * fraction to every field.
 */
#include "src/foundation/util/PipePoint.h"

#include <algorithm>

namespace Tavo {

namespace {

float LerpFloat(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

PipePoint PipePoint::Lerp(const PipePoint& a, const PipePoint& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {engine::Vector2::LerpUnclamped(a.position, b.position, t),
            engine::Vector2::LerpUnclamped(a.width, b.width, t), LerpFloat(a.height, b.height, t),
            LerpFloat(a.cutLeft, b.cutLeft, t), LerpFloat(a.cutRight, b.cutRight, t)};
}

PipePoint PipePoint::LerpByHeight(const PipePoint& a, const PipePoint& b, float h) {
    const float span = b.height - a.height;
    // Equal heights would divide by zero, so t is 0 there. Heights 2 and 6 with h = 3 give 0.25.
    const float t = span == 0.0f ? 0.0f : std::clamp((h - a.height) / span, 0.0f, 1.0f);
    return Lerp(a, b, t);
}

}  // namespace Tavo
