/*
 * Samples, flips and intersects segments by way of the fraction t, which is 0 at start and 1 at
 * end.
 */
#include "src/foundation/util/Line2.h"

#include <cmath>
#include <utility>

namespace Tavo {

float Line2::GetYAtX(float x) const {
    return start.y + (x - start.x) / (end.x - start.x) * (end.y - start.y);
}

float Line2::ClampedYAtX(float x) const {
    // Dividing by the signed width makes t grow from start to end even when the segment runs
    // leftwards: from x = 10 to x = 0, sampling at 12 gives t = -0.2 and so start.y.
    const float t = (x - start.x) / (end.x - start.x);
    if (t <= 0.0f) return start.y;
    if (t >= 1.0f) return end.y;
    return start.y + t * (end.y - start.y);
}

engine::Vector2 Line2::ClampedPointAtX(float x) const {
    const float t = (x - start.x) / (end.x - start.x);
    if (t <= 0.0f) return start;
    if (t >= 1.0f) return end;
    return {x, start.y + t * (end.y - start.y)};
}

engine::Vector2 Line2::ClampedPointAtY(float y) const {
    const float t = (y - start.y) / (end.y - start.y);
    if (t <= 0.0f) return start;
    if (t >= 1.0f) return end;
    return start + (end - start) * t;
}

float Line2::AbsSlope(engine::Vector2 a, engine::Vector2 b) {
    return std::fabs(Slope(a, b));
}

void Line2::FlipX() {
    std::swap(start.x, end.x);
}
void Line2::FlipY() {
    std::swap(start.y, end.y);
}
void Line2::Reverse() {
    std::swap(start, end);
}

bool Line2::Intersect(const Line2& a, const Line2& b, engine::Vector2& point) {
    const float d =
        (a.end.y - a.start.y) * (b.end.x - b.start.x) - (a.end.x - a.start.x) * (b.end.y - b.start.y);
    if (d == 0.0f) {
        point = engine::Vector2(0.0f, 0.0f);
        return false;
    }
    // t is the fraction along a. For (0,0)-(2,2) and (0,2)-(2,0), d = 8 and t = 4 / 8, which gives
    // (1, 1).
    const float t =
        ((a.start.x - b.start.x) * (b.end.y - b.start.y) + (b.start.y - a.start.y) * (b.end.x - b.start.x)) /
        d;
    point = a.start + (a.end - a.start) * t;
    return true;
}

}  // namespace Tavo
