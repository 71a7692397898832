#pragma once
#include "src/foundation/util/Double2.h"
#include "engine/math/Vector3.h"
#include <cmath>
#include <string>

namespace Tavo {

// Double-precision 3D vector: map camera positions (z is the negative view distance), planet positions
// relative to the camera and cross products of orbit plane vectors. Narrowed only for drawing.
struct Double3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Double3() = default;
    constexpr Double3(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr Double3(double xValue, double yValue) : x(xValue), y(yValue), z(0.0) {}
    explicit constexpr Double3(Double2 v) : x(v.x), y(v.y), z(0.0) {}

    static constexpr Double3 zero() { return {0.0, 0.0, 0.0}; }
    static constexpr Double3 FromDouble2(Double2 v) { return Double3(v); }

    double magnitude() const { return std::sqrt(x * x + y * y + z * z); }

    static constexpr Double3 Add(Double3 a, Double3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static constexpr Double3 Subtract(Double3 a, Double3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    static constexpr Double3 Multiply(Double3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
    static constexpr Double3 Divide(Double3 a, double k) { return {a.x / k, a.y / k, a.z / k}; }
    friend constexpr Double3 operator+(Double3 a, Double3 b) { return Add(a, b); }
    friend constexpr Double3 operator-(Double3 a, Double3 b) { return Subtract(a, b); }
    friend constexpr Double3 operator*(Double3 a, double k) { return Multiply(a, k); }
    friend constexpr Double3 operator/(Double3 a, double k) { return Divide(a, k); }

    static constexpr double Dot(Double3 a, Double3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Double3 Cross(Double3 a, Double3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Only a z component: the signed parallelogram area.
    static constexpr Double3 Cross(Double2 a, Double2 b) { return {0.0, 0.0, a.x * b.y - a.y * b.x}; }

    // Turns x and y about the z axis; the result's z is 0.
    Double3 Rotate(double angle) const {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return {x * c - y * s, x * s + y * c, 0.0};
    }

    constexpr engine::Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    explicit constexpr operator engine::Vector3() const { return ToVector3(); }

    // "(x, y, z)" in the default number text.
    std::string ToString() const;
};

}  // namespace Tavo
