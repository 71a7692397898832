#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major like OpenGL: element (row r, column c) lives at m[c * 4 + r], so the array uploads as is.
// Vectors are columns; A * B applies B first.
struct Matrix4x4 {
    float m[16] = {};  // default is the all-zero matrix

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    // Translate(pos) * Rotate(rot) * Scale(scale): scale first, translate last.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    // Expects a unit quaternion.
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // OpenGL projections: view space looks down -z, near/far are positive distances, clip z in [-1,1].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;
    // Full transform including the divide by w, for projections.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (bottom row ignored): cheaper, and all that TRS matrices need.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Upper 3x3 only: directions ignore translation.
    Vector3 MultiplyVector(Vector3 v) const;

    // General inverse. When the determinant is exactly zero (e.g. a scale with a zero component) or not
    // finite there is no inverse, and the all-zero matrix comes back; callers can test for that.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Exact, element by element.
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

}  // namespace engine
