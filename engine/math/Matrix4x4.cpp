/*
 * Builds transform and projection matrices, then combines, applies and inverts them. The formulas
 * address elements as (row, column), whatever the storage order. Builders start from the zero or
 * identity matrix and write just the entries that differ. Determinant and Inverse share one helper
 * that computes 2x2 minors, so both judge singularity by the same number.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    // Rotation columns scaled by the axis they belong to, translation in the last column: the same
    // numbers Translate * Rotate * Scale produces, without the multiplies by zero.
    Matrix4x4 r = Rotate(rot);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling happens before rotation, so each factor multiplies a whole column; multiplying rows
    // would scale along the rotated axes instead. The bottom row stays 0, 0, 0, 1 from Rotate.
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) r(row, c) = r(row, c) * s[c];
    }
    r(0, 3) = pos.x;
    r(1, 3) = pos.y;
    r(2, 3) = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    // The offset sits in the column that multiplies w, so it moves points (w = 1) and leaves
    // directions (w = 0) alone.
    Matrix4x4 r = Identity();
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The doubled components let each product below carry the factor 2 of the rotation formula.
    // For 90 degrees about z, z and w are both about 0.7071, so zz and wz are 1 and the first
    // column becomes (0, 1, 0): +x turns to +y.
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2;
    const float yy = q.y * y2;
    const float zz = q.z * z2;
    const float xy = q.x * y2;
    const float xz = q.x * z2;
    const float yz = q.y * z2;
    const float wx = q.w * x2;
    const float wy = q.w * y2;
    const float wz = q.w * z2;

    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Each pair of bounds must differ, since all three extents are divisors. With left 0 and right
    // 800 the x scale is 0.0025 and the offset -1, so x = 400 lands on 0.
    const float w = right - left;
    const float h = top - bottom;
    const float d = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = 2.0f / w;
    r(1, 1) = 2.0f / h;
    // Negative because view space looks down -z: z = -zNear maps to -1 and z = -zFar to 1.
    r(2, 2) = -2.0f / d;
    r(0, 3) = -(right + left) / w;
    r(1, 3) = -(top + bottom) / h;
    r(2, 3) = -(zFar + zNear) / d;
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // The angle is the full vertical field of view, so half of it goes into the tangent: 90
    // degrees gives tan(45) = 1 and f = 1.
    const float halfFov = fovYDeg * (std::numbers::pi_v<float> / 180.0f) * 0.5f;
    const float f = 1.0f / std::tan(halfFov);
    // Near minus far, so negative, the reverse of the order in Ortho; the signs of the two depth
    // terms below rely on it.
    const float d = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / d;
    r(2, 3) = 2.0f * zFar * zNear / d;
    // Puts -z into w, so the later divide by w shrinks things with distance. With near 1 and far 3
    // the depth terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    const Matrix4x4& a = *this;
    // A separate result keeps both operands intact while they are read, so a matrix can be
    // multiplied by itself.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r(row, c) = a(row, 0) * b(0, c) + a(row, 1) * b(1, c) + a(row, 2) * b(2, c) + a(row, 3) * b(3, c);
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // A point with w = 0 lies at infinity and comes out as inf/NaN.
    const Vector4 h = *this * Vector4{p, 1.0f};
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Matches MultiplyPoint when the bottom row is 0, 0, 0, 1. A Perspective matrix needs
    // MultiplyPoint, as its w is not 1 in general.
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Scale still applies, so a unit direction can come out with another length.
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

namespace {

// The 2x2 minors of the top two rows (s) and bottom two rows (c); the determinant and every cofactor are
// built from these, which keeps the inverse to about 200 operations.
struct Minors {
    // In both sets the indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
    float det;
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors n{};
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each top minor meets the bottom minor of the two remaining columns, so the indices add up to
    // 5. For the identity just s0 and c5 are 1 and the rest 0, giving 1.
    n.det = n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
    return n;
}

}  // namespace

float Matrix4x4::Determinant() const {
    return ComputeMinors(*this).det;
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const Minors n = ComputeMinors(a);
    // Only an exactly singular matrix is refused: a tiny determinant can be legitimate (small scales).
    if (n.det == 0.0f || !std::isfinite(n.det)) return {};
    const float inv = 1.0f / n.det;
    // Below roughly 2.9e-39 the reciprocal overflows to infinity, so such a determinant is treated
    // like a singular one and yields the zero matrix.
    if (!std::isfinite(inv)) return {};  // denormal determinant

    Matrix4x4 r;
    // Transposed cofactors over the determinant. Result columns 0 and 1 combine source rows 1 and
    // 0 with the bottom minors; columns 2 and 3 combine rows 3 and 2 with the top minors. For
    // Scale(2, 4, 5), c5 is 5 and the determinant 40, so the first entry is 4 * 5 / 40 = 0.5.
    r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * inv;
    r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * inv;
    r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * inv;
    r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * inv;
    r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * inv;
    r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * inv;
    r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * inv;
    r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * inv;
    r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * inv;
    r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * inv;
    r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * inv;
    r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * inv;
    r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * inv;
    r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * inv;
    r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * inv;
    r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
    }
    return r;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    // Comparing with a default matrix detects a refused Inverse. A NaN element makes a matrix
    // unequal even to itself.
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

}  // namespace engine
