#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Half of the angle in radians. Reducing the degrees first (fmod is exact) keeps big inputs such as
// accumulated headings from losing precision in the conversion.
float HalfAngleRad(float deg) {
    return std::fmod(deg, 360.0f) * kDegToRad * 0.5f;
}

// Radians to degrees in [0,360), with -0 folded to 0.
float ToPositiveDegrees(float rad) {
    float deg = rad * kRadToDeg;
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;  // a tiny negative angle can round up to exactly 360
    return deg + 0.0f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = HalfAngleRad(xDeg);
    const float hy = HalfAngleRad(yDeg);
    const float hz = HalfAngleRad(zDeg);
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float half = HalfAngleRad(deg);
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    // The rotation matrix entries that Euler's y * x * z order makes recoverable.
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(x)
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);  // cos(x) sin(z)
    const float m11 = 1.0f - 2.0f * (xx + zz);         // cos(x) cos(z)
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);  // sin(y) cos(x)
    const float m22 = 1.0f - 2.0f * (xx + yy);         // cos(y) cos(x)

    // cos(x) from the z pair rather than asin(-m12): asin loses precision near +-90.
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float ex = std::atan2(-m12, cosX);
    float ey = 0.0f;
    float ez = 0.0f;
    // Below this the z pair is mostly rounding noise; a 1e-3 cutoff costs at most ~0.06 degrees.
    constexpr float kGimbalCos = 1e-3f;
    if (cosX > kGimbalCos) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y and z combined are determined, so put all of it into y.
        const float m00 = 1.0f - 2.0f * (yy + zz);         // cos(y) when z = 0
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);  // -sin(y) when z = 0
        ey = std::atan2(-m20, m00);
    }
    return {ToPositiveDegrees(ex), ToPositiveDegrees(ey), ToPositiveDegrees(ez)};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqr = Dot(q, q);
    if (!(sqr > 0.0f)) return Identity();
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (!(mag > 1e-5f) || !std::isfinite(mag)) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays accurate for small angles, where acos(dot) does not.
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRadToDeg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {  // q and -q are the same rotation; take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly parallel: sin(theta) is too small to divide by and a straight blend is indistinguishable.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(Quaternion o) const {
    return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f;
}

}  // namespace engine
