/*
 * Tests Matrix4x4 construction, products, inverse, determinant, transpose and projections, mostly
 * by mapping a point or building a matrix in two ways and comparing the results. MatrixNear and
 * VectorNear return assertion results that describe the mismatch, so a test can still stream a
 * case name after them. kInvertibleTrs feeds both the TRS composition test and the inverse test,
 * so its scales must stay non-zero on each axis. Exact comparison is kept for results where
 * rounding is not expected to make a difference.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

namespace engine {

// GoogleTest finds this by argument-dependent lookup, which searches the namespace of Matrix4x4
// but not an unnamed namespace nested in it. Moving it below would lose the readable output;
// static keeps it local to this file instead.
static void PrintTo(const Matrix4x4& a, std::ostream* os) {
    for (int r = 0; r < 4; ++r) {
        *os << (r == 0 ? "[" : " ");
        for (int c = 0; c < 4; ++c) *os << a(r, c) << (c < 3 ? ", " : "");
        *os << (r == 3 ? "]" : ";");
    }
}

namespace {

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Written as a negated <= so that a NaN element fails: any comparison with NaN is
            // false, and a plain > tolerance would let it through.
            if (!(std::fabs(actual(r, c) - expected(r, c)) <= tolerance)) {
                return ::testing::AssertionFailure()
                       << "element (" << r << ", " << c << ") is " << actual(r, c) << ", expected "
                       << expected(r, c) << "\n  actual   " << ::testing::PrintToString(actual)
                       << "\n  expected " << ::testing::PrintToString(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance) {
    // The largest difference along one axis is compared, so the tolerance applies per component
    // and not to the length of the difference.
    const float d = std::fmax(std::fabs(actual.x - expected.x),
                              std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Takes the numbers in reading order, row by row. Writing through a(r, c) keeps the column-major
// storage out of the tests that use it.
Matrix4x4 FromRows(const float (&rows)[4][4]) {
    Matrix4x4 a;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) a(r, c) = rows[r][c];
    }
    return a;
}

struct TrsCase {
    const char* name;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
};

// The tiny scale has a determinant of about 1e-9, so an inverse that treated merely small
// determinants as singular would fail on it.
const TrsCase kInvertibleTrs[] = {
    {"identity", {0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {"translate only", {5, -3, 2}, Quaternion::Identity(), {1, 1, 1}},
    {"2D part", {100, 50, 0}, Quaternion::Euler(0, 0, 37), {2, 2, 1}},
    {"3D rotation, non-uniform scale", {-1, 2, 3}, Quaternion::Euler(30, -60, 110), {0.5f, 3, 1.5f}},
    {"mirrored x", {1, 2, 3}, Quaternion::Euler(0, 0, 45), {-1, 1, 1}},
    {"mirrored everywhere", {4, 0, -4}, Quaternion::Euler(10, 20, 30), {-1, -1, -1}},
    {"mirrored and scaled", {0, 7, 0}, Quaternion::Euler(80, 0, -15), {-2, 0.25f, 4}},
    {"tiny uniform scale", {1, 1, 1}, Quaternion::Euler(0, 45, 0), {1e-3f, 1e-3f, 1e-3f}},
};

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // Element (r, c) sits at index c * 4 + r, so the translation in column 3 starts at 12, and (1,
    // 2) below lands at index 9.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    Matrix4x4 a;
    a(1, 2) = 5.0f;
    EXPECT_EQ(a.m[2 * 4 + 1], 5.0f);
    const Matrix4x4 empty{};  // default is all zero, not the identity
    for (float v : empty.m) EXPECT_EQ(v, 0.0f);
}

TEST(Matrix4x4Test, TrsMatchesTranslateRotateScale) {
    // Kept out of kInvertibleTrs because a zero scale has no inverse, yet composing it must still
    // work.
    const TrsCase extra[] = {
        {"zero scale", {1, 2, 3}, Quaternion::Euler(10, 20, 30), {0, 1, 1}},
    };
    auto check = [](const TrsCase& c) {
        const Matrix4x4 composed =
            Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(c.rot) * Matrix4x4::Scale(c.scale);
        EXPECT_TRUE(MatrixNear(Matrix4x4::TRS(c.pos, c.rot, c.scale), composed, 1e-6f)) << c.name;
    };
    for (const TrsCase& c : kInvertibleTrs) check(c);
    for (const TrsCase& c : extra) check(c);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved to (10, 2,
    // 0). The direction takes the same path without the move.
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1});
    EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4({1, 0, 0}), {10, 2, 0}, 1e-5f));
    EXPECT_TRUE(VectorNear(m.MultiplyVector({1, 0, 0}), {0, 2, 0}, 1e-5f));
    // Points and directions go through Rotate the same way the quaternion turns vectors.
    const Quaternion q = Quaternion::Euler(20, -70, 135);
    const Vector3 v{0.5f, 2, -1};
    EXPECT_TRUE(VectorNear(Matrix4x4::Rotate(q).MultiplyVector(v), q * v, 1e-5f));
}

TEST(Matrix4x4Test, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(45, 0, 10), {1, -1, 3});
    const Vector3 p{0.25f, -2, 5};
    EXPECT_TRUE(VectorNear((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), 1e-4f));
    // Shows that these two matrices do not commute; if they did, the check above would pass with
    // the operands applied in the wrong order.
    EXPECT_FALSE(MatrixNear(a * b, b * a, 1e-3f));
    // Exact equality works here because multiplying by 1 and adding zeros changes no value.
    EXPECT_EQ(a * Matrix4x4::Identity(), a);
    EXPECT_EQ(Matrix4x4::Identity() * a, a);
}

TEST(Matrix4x4Test, InverseRoundTripsTrs) {
    const Vector3 p{3, -2, 0.5f};
    for (const TrsCase& c : kInvertibleTrs) {
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, c.rot, c.scale);
        const Matrix4x4 inv = m.Inverse();
        // Both orders are checked, since rounding can differ between them.
        EXPECT_TRUE(MatrixNear(m * inv, Matrix4x4::Identity(), 1e-5f)) << c.name;
        EXPECT_TRUE(MatrixNear(inv * m, Matrix4x4::Identity(), 1e-5f)) << c.name;
        EXPECT_TRUE(VectorNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f)) << c.name;
        // Mirroring flips the sign of the determinant.
        EXPECT_NEAR(m.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-5f) << c.name;
    }
}

TEST(Matrix4x4Test, InverseOfSingularMatrixIsAllZero) {
    const Matrix4x4 zero{};
    const Matrix4x4 cases[] = {
        Matrix4x4::Scale({0, 1, 1}),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {0, 1, 1}),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1}),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 0}),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {0, 0, 0}),
        zero,
        // Two equal rows.
        FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {0, 0, 0, 1}}),
    };
    for (const Matrix4x4& m : cases) {
        // Exact zero is reachable: a zero scale clears a whole column, so each product in the
        // determinant has a zero factor, and the small integers of the equal rows cancel without
        // rounding.
        EXPECT_EQ(m.Determinant(), 0.0f) << ::testing::PrintToString(m);
        // A singular matrix yields the all-zero matrix instead of infinities or NaN, which gives
        // callers a result they can compare against.
        EXPECT_EQ(m.Inverse(), zero) << ::testing::PrintToString(m);
    }
}

TEST(Matrix4x4Test, InverseOfGeneralMatrix) {
    // A dense matrix with a projective bottom row: nothing affine-specific can get this right.
    const Matrix4x4 m = FromRows({{2, -1, 0, 3}, {1, 3, 2, -2}, {0, 1, 4, 1}, {1, 0, -1, 2}});
    const Matrix4x4 inv = m.Inverse();
    EXPECT_TRUE(MatrixNear(m * inv, Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(MatrixNear(inv * m, Matrix4x4::Identity(), 1e-5f));
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(MatrixNear(proj * proj.Inverse(), Matrix4x4::Identity(), 1e-4f));
}

TEST(Matrix4x4Test, Determinant) {
    // Triangular: the product of the diagonal, whatever sits above it.
    const Matrix4x4 upper = FromRows({{2, 9, -4, 7}, {0, 3, 5, 1}, {0, 0, 4, -6}, {0, 0, 0, 5}});
    // 2 * 3 * 4 * 5 = 120, and such small integers are exact in float, so no tolerance is needed.
    EXPECT_EQ(upper.Determinant(), 120.0f);
    EXPECT_EQ(upper.Transpose().Determinant(), 120.0f);
    // Swapping two rows flips the sign.
    const Matrix4x4 swapped = FromRows({{0, 3, 5, 1}, {2, 9, -4, 7}, {0, 0, 4, -6}, {0, 0, 0, 5}});
    EXPECT_EQ(swapped.Determinant(), -120.0f);
    const Matrix4x4 dense = FromRows({{2, -1, 0, 3}, {1, 3, 2, -2}, {0, 1, 4, 1}, {1, 0, -1, 2}});
    // The determinant of a product is the product of the determinants.
    EXPECT_FLOAT_EQ((dense * upper).Determinant(), dense.Determinant() * 120.0f);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    // Sixteen different values, so an element that lands in the wrong place cannot match by
    // chance.
    const Matrix4x4 m = FromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const Matrix4x4 t = m.Transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r)) << r << ", " << c;
    }
    EXPECT_EQ(t.Transpose(), m);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToClipSpace) {
    const float zNear = 1.0f;
    const float zFar = 100.0f;
    // With a 90 degree vertical field of view the half height equals the distance, and aspect 2
    // doubles it for the half width. The near corner is therefore (2, 1, -1) and the far one
    // reaches 200 by 100.
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 2.0f, zNear, zFar);
    struct Case {
        const char* name;
        Vector3 view;  // view space, looking down -z
        Vector3 ndc;
    };
    // In the last case the half width at distance 5 is 10, so x = 5 gives 0.5. Depth is not
    // linear: clip z is (101 * 5 - 200) / 99 = 305 / 99, and dividing by w = 5 gives 61 / 99.
    const Case cases[] = {
        {"near centre", {0, 0, -zNear}, {0, 0, -1}},
        {"far centre", {0, 0, -zFar}, {0, 0, 1}},
        {"near top right", {2, 1, -zNear}, {1, 1, -1}},
        {"far bottom left", {-200, -100, -zFar}, {-1, -1, 1}},
        {"halfway out to the side", {5, 0, -5}, {0.5f, 0, 61.0f / 99.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorNear(proj.MultiplyPoint(c.view), c.ndc, 1e-5f)) << c.name;
    }
}

TEST(Matrix4x4Test, MultiplyPoint3x4SkipsThePerspectiveDivide) {
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 1.0f, 1.0f, 100.0f);
    const Vector3 p{1, 2, -5};
    const Vector4 clip = proj * Vector4{p, 1.0f};
    // Clip w is the distance in front of the eye, -z, so dividing by it turns x and y of 1 and 2
    // into 0.2 and 0.4.
    EXPECT_FLOAT_EQ(clip.w, 5.0f);
    EXPECT_TRUE(VectorNear(proj.MultiplyPoint(p), clip.XYZ() / clip.w, 1e-6f));
    EXPECT_TRUE(VectorNear(proj.MultiplyPoint(p), {0.2f, 0.4f, clip.z / 5.0f}, 1e-6f));
    // The affine version stops before w: same x, y, z as clip space, undivided.
    EXPECT_TRUE(VectorNear(proj.MultiplyPoint3x4(p), clip.XYZ(), 1e-6f));
    EXPECT_TRUE(VectorNear(proj.MultiplyPoint3x4(p), {1, 2, clip.z}, 1e-6f));

    // On an affine matrix the two agree.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    // The bottom row of a TRS matrix is 0, 0, 0, 1, so w is 1 and the divide changes nothing.
    EXPECT_TRUE(VectorNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-5f));
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToClipSpace) {
    // Near and far are distances along -z, so view z = -0.5 maps to -1 and -50 to 1, with the
    // centre at -(0.5 + 50) / 2 = -25.25.
    const Matrix4x4 proj = Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.5f, 50);
    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    const Case cases[] = {
        {{-8, -4.5f, -0.5f}, {-1, -1, -1}},
        {{8, 4.5f, -50}, {1, 1, 1}},
        {{0, 0, -25.25f}, {0, 0, 0}},
        {{4, -2.25f, -0.5f}, {0.5f, -0.5f, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VectorNear(proj.MultiplyPoint(c.view), c.ndc, 1e-5f))
            << c.view.x << ", " << c.view.y << ", " << c.view.z;
    }
    // Off-centre boxes shift as well as scale.
    EXPECT_TRUE(
        VectorNear(Matrix4x4::Ortho(0, 1920, 0, 1080, -1, 1).MultiplyPoint({1920, 0, 0}), {1, -1, 0}, 1e-6f));
}

TEST(Matrix4x4Test, MultiplyVectorIgnoresTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({100, 200, 300}, Quaternion::Euler(0, 0, 90), {1, 1, 1});
    EXPECT_TRUE(VectorNear(m.MultiplyVector({1, 0, 0}), {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4({1, 0, 0}), {100, 201, 300}, 1e-4f));
    // A w of 0 cancels the translation column, which makes the full product agree with
    // MultiplyVector, and w must stay 0 in the result.
    const Vector4 d = m * Vector4{Vector3{1, 0, 0}, 0.0f};
    EXPECT_TRUE(VectorNear(d.XYZ(), {0, 1, 0}, 1e-6f));
    EXPECT_EQ(d.w, 0.0f);
}

TEST(Matrix4x4Test, EqualityIsExact) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1});
    Matrix4x4 b = a;
    EXPECT_EQ(a, b);
    // Moves one element to the very next float, the smallest change that equality has to notice.
    b(2, 1) = std::nextafter(b(2, 1), 10.0f);
    EXPECT_NE(a, b);
    Matrix4x4 z1{};
    Matrix4x4 z2{};
    // Negative zero has different bits but compares equal to zero, so equality must compare values
    // and not raw memory.
    z2.m[3] = -0.0f;
    EXPECT_EQ(z1, z2);
}

}  // namespace
}  // namespace engine
