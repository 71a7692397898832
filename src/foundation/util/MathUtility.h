#pragma once
#include "src/foundation/util/Double2.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tavo {

// Rounding to a step, interpolation, clamping, angle normalisation and small line and rectangle tests.
// Angles are degrees here.
class MathUtility {
public:
    // value / step rounded to the nearest whole number, halves to even, times step.
    static double RoundToStep(double value, double step);
    static float RoundToStep(float value, float step);
    static engine::Vector2 RoundToStep(engine::Vector2 value, float step);
    static engine::Vector2 RoundToStep(engine::Vector2 value, engine::Vector2 step);

    // (b - a) / step truncated towards zero, e.g. whole orbit periods between two times. NaN gives 0;
    // results beyond the int range saturate.
    static int StepsBetween(double step, double a, double b);

    // Not clamped.
    static double Lerp(double a, double b, double t) { return b * t + (1.0 - t) * a; }
    // No guard against a == b.
    static float InverseLerp(float a, float b, float v) { return (v - a) / (b - a); }
    static double InverseLerpSafe(double a, double b, double v) { return a == b ? 0.0 : (v - a) / (b - a); }

    static bool IsBetween(double v, double a, double b);
    static double Clamp(double v, double min, double max) { return v < min ? min : (v > max ? max : v); }
    static double Clamp01(double v) { return Clamp(v, 0.0, 1.0); }

    // Into [-180, 180] and [0, 360] by whole turns. A non-finite angle has no turn to remove and gives NaN.
    static double NormalizeAngle180(double degrees);
    static double NormalizeAngle360(double degrees);

    static float AngleDegrees(engine::Vector2 v);
    static engine::Vector3 ToVector3(engine::Vector2 v, float z) { return {v.x, v.y, z}; }

    // Line parameter of p's projection onto the line a-b, not clamped.
    static double ProjectOntoLine(Double2 a, Double2 b, Double2 p);
    static float ProjectOntoLine(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p);

    // Crossing of the infinite lines p1-p2 and p3-p4; parallel lines give (0, 0) and set `parallel`.
    static engine::Vector2 LineIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                            engine::Vector2 p4, bool& parallel);

    // Strictly inside the rectangle grown by `margin` on every side.
    static bool InsideRect(const engine::Rect& rect, engine::Vector2 point, float margin);
    // How far inner lies inside outer at the minimum and maximum corners; with `clamp`, never negative.
    static void GetMargins(const engine::Rect& outer, const engine::Rect& inner, bool clamp,
                           engine::Vector2& min, engine::Vector2& max);
};

}  // namespace Tavo
