/*
 * Rounds to steps, wraps angles, projects points onto lines and compares rectangles. The functions
 * keep no state, so they can be called in any order. Line crossings are delegated to Line2, and
 * both angle wrappers share RemoveTurns before their own loops settle the final range.
 */
#include "src/foundation/util/MathUtility.h"

#include "src/foundation/util/Line2.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavo {
namespace {

// Beyond this many degrees the whole turns come off in one exact step; below it, one turn at a time,
// which keeps the results of ordinary angles bit for bit as the turn-by-turn rule gives them.
constexpr double kStepwiseLimit = 1e7;

// fmod keeps the sign, so the result lies within (-360, 360) and the callers' loops still have to
// bring it into range. Without this step, subtracting 360 from a huge double could leave it
// unchanged and the loop would not end.
double RemoveTurns(double degrees) {
    if (std::fabs(degrees) > kStepwiseLimit) return std::fmod(degrees, 360.0);
    return degrees;
}

}  // namespace

double MathUtility::RoundToStep(double value, double step) {
    // In the default rounding mode halves go to the even multiple: with step 1, 2.5 gives 2 and
    // 3.5 gives 4.
    return std::nearbyint(value / step) * step;
}

float MathUtility::RoundToStep(float value, float step) {
    return std::nearbyint(value / step) * step;
}

engine::Vector2 MathUtility::RoundToStep(engine::Vector2 value, float step) {
    return {RoundToStep(value.x, step), RoundToStep(value.y, step)};
}

engine::Vector2 MathUtility::RoundToStep(engine::Vector2 value, engine::Vector2 step) {
    return {RoundToStep(value.x, step.x), RoundToStep(value.y, step.y)};
}

int MathUtility::StepsBetween(double step, double a, double b) {
    // Truncates toward zero: step 0.5 from 0 to 1.8 gives 3, and from 1.8 to 0 gives -3.
    const double steps = std::trunc((b - a) / step);
    // Converting NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(steps)) return 0;
    if (steps >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (steps <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(steps);
}

bool MathUtility::IsBetween(double v, double a, double b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

double MathUtility::NormalizeAngle180(double degrees) {
    // An infinity would stay infinite however many turns were taken off, so it must not reach the
    // loops.
    if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
    degrees = RemoveTurns(degrees);
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees < -180.0) degrees += 360.0;
    // Both ends are kept: 540 becomes 180 and -540 becomes -180.
    return degrees;
}

double MathUtility::NormalizeAngle360(double degrees) {
    if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
    degrees = RemoveTurns(degrees);
    while (degrees > 360.0) degrees -= 360.0;
    while (degrees < 0.0) degrees += 360.0;
    // 360 itself stays 360, and -90 becomes 270.
    return degrees;
}

float MathUtility::AngleDegrees(engine::Vector2 v) {
    return std::atan2(v.y, v.x) * 57.29578f;
}

double MathUtility::ProjectOntoLine(Double2 a, Double2 b, Double2 p) {
    const Double2 line = b - a;
    // The result is an unclamped fraction of a to b: a = (0,0), b = (4,0), p = (6,3) gives 24 / 16
    // = 1.5.
    return Double2::Dot(p - a, line) / line.sqrMagnitude();
}

float MathUtility::ProjectOntoLine(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p) {
    const engine::Vector2 line = b - a;
    return engine::Vector2::Dot(p - a, line) / line.SqrMagnitude();
}

engine::Vector2 MathUtility::LineIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                              engine::Vector2 p4, bool& parallel) {
    engine::Vector2 point;
    parallel = !Line2::Intersect(Line2(p1, p2), Line2(p3, p4), point);
    return point;
}

bool MathUtility::InsideRect(const engine::Rect& rect, engine::Vector2 point, float margin) {
    // Strict on all sides, so a point on the widened edge is outside; a negative margin shrinks
    // the rectangle.
    return point.x > rect.xMin() - margin && point.x < rect.xMax() + margin &&
           point.y > rect.yMin() - margin && point.y < rect.yMax() + margin;
}

void MathUtility::GetMargins(const engine::Rect& outer, const engine::Rect& inner, bool clamp,
                             engine::Vector2& min, engine::Vector2& max) {
    min = engine::Vector2(inner.xMin() - outer.xMin(), inner.yMin() - outer.yMin());
    max = engine::Vector2(outer.xMax() - inner.xMax(), outer.yMax() - inner.yMax());
    // A side where inner sticks out of outer is negative until clamped: outer x 0..10 with inner x
    // 2..13 gives max.x = -3, clamped to 0.
    if (clamp) {
        min = engine::Vector2(std::max(min.x, 0.0f), std::max(min.y, 0.0f));
        max = engine::Vector2(std::max(max.x, 0.0f), std::max(max.y, 0.0f));
    }
}

}  // namespace Tavo
