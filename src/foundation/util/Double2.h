#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>

namespace Tavo {

struct Double3;

// Double-precision 2D vector for every world position, velocity and orbital quantity of the flight side.
// The scene itself stays in single precision; the conversions below are the only bridge between the two.
struct Double2 {
    double x = 0.0;
    double y = 0.0;

    // Magnitudes at or below this normalize to zero: 1e-5 as a float, widened.
    static constexpr double kNormalizeEpsilon = static_cast<double>(1e-5f);

    constexpr Double2() = default;
    constexpr Double2(double xValue, double yValue) : x(xValue), y(yValue) {}
    // Implicit: scene vectors are passed wherever world vectors are taken.
    constexpr Double2(engine::Vector2 v) : x(v.x), y(v.y) {}
    // Drops z.
    explicit Double2(const Double3& v);

    static constexpr Double2 zero() { return {0.0, 0.0}; }
    static constexpr Double2 ToDouble2(engine::Vector2 v) { return Double2(v); }

    constexpr Double2 operator-() const { return {-x, -y}; }
    friend constexpr Double2 operator+(Double2 a, Double2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Double2 operator+(Double2 a, engine::Vector2 b) { return a + Double2(b); }
    friend constexpr Double2 operator-(Double2 a, Double2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Double2 operator-(Double2 a, engine::Vector2 b) { return a - Double2(b); }
    friend constexpr Double2 operator-(Double2 a, engine::Vector3 b) {
        return {a.x - static_cast<double>(b.x), a.y - static_cast<double>(b.y)};
    }
    friend constexpr Double2 operator*(Double2 a, double s) { return {a.x * s, a.y * s}; }
    friend constexpr Double2 operator*(double s, Double2 a) { return {a.x * s, a.y * s}; }
    // Component-wise.
    friend constexpr Double2 operator*(Double2 a, Double2 b) { return {a.x * b.x, a.y * b.y}; }
    // No guard against s == 0: callers own that.
    friend constexpr Double2 operator/(Double2 a, double s) { return {a.x / s, a.y / s}; }

    constexpr Double2& operator+=(Double2 o) { return *this = *this + o; }
    constexpr Double2& operator-=(Double2 o) { return *this = *this - o; }
    constexpr Double2& operator*=(double s) { return *this = *this * s; }
    constexpr Double2& operator/=(double s) { return *this = *this / s; }

    // Plain floating comparison: a NaN component is never equal, not even to itself.
    friend constexpr bool operator==(Double2 a, Double2 b) { return a.x == b.x && a.y == b.y; }

    // Value equality in which NaN equals NaN (and -0 equals 0).
    bool Equals(Double2 o) const { return SameNumber(x, o.x) && SameNumber(y, o.y); }
    // Anything that is not a Double2 is never equal.
    template <class T>
    requires(!std::convertible_to<const T&, Double2>) bool Equals(const T&) const { return false; }
    // hash(x) ^ (hash(y) << 2); every zero and every NaN hash alike.
    std::int32_t GetHashCode() const;
    // "(x, y)" with each number in its shortest round-trip form.
    std::string ToString() const;

    // Each component rounded to single precision.
    explicit constexpr operator engine::Vector2() const { return ToVector2(); }
    explicit constexpr operator engine::Vector3() const { return ToVector3(); }
    constexpr engine::Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    constexpr engine::Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), 0.0f};
    }

    double magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr double sqrMagnitude() const { return x * x + y * y; }
    Double2 normalized() const {
        const double m = magnitude();
        return m > kNormalizeEpsilon ? Double2{x / m, y / m} : zero();
    }
    // Counter-clockwise from +x, in (-pi, pi].
    double AngleRadians() const { return std::atan2(y, x); }
    double AngleDegrees() const { return std::atan2(y, x) / (2.0 * kPi) * 360.0; }
    Double2 Rotate(double angle) const {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return {x * c - y * s, x * s + y * c};
    }

    static Double2 CosSin(double angle) { return {std::cos(angle), std::sin(angle)}; }
    static Double2 CosSin(double angle, double radius) {
        return {radius * std::cos(angle), radius * std::sin(angle)};
    }
    static constexpr double Dot(Double2 a, Double2 b) { return a.x * b.x + a.y * b.y; }
    // Not clamped: t outside [0, 1] extrapolates.
    static constexpr Double2 Lerp(Double2 a, Double2 b, double t) { return a * (1.0 - t) + b * t; }

    // Strict comparisons without a square root.
    constexpr bool MagnitudeGreaterThan(double d) const { return x * x + y * y > d * d; }
    constexpr bool MagnitudeLessThan(double d) const { return x * x + y * y < d * d; }

private:
    static constexpr double kPi = 3.14159265358979323846;
    static bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
};

}  // namespace Tavo
