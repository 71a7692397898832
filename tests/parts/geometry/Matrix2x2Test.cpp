/*
 * Checks rotation matrices and the overloads that multiply a vector by a matrix, using plain
 * numbers and no scene.
 */
#include "src/parts/geometry/Matrix2x2.h"

#include <numbers>

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using Tavo::Matrix2x2;

TEST(Matrix2x2, FromAngleTurnsCounterClockwise) {
    struct Case {
        float radians;
        Vector2 v;
        Vector2 want;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {pi / 2, {1, 0}, {0, 1}},   {pi / 2, {0, 1}, {-1, 0}}, {pi, {1, 2}, {-1, -2}},
        {-pi / 2, {1, 0}, {0, -1}}, {0, {3, -4}, {3, -4}},
    };
    for (const Case& c : cases) {
        const Vector2 got = Matrix2x2::Multiply(Matrix2x2::FromAngle(c.radians), c.v);
        EXPECT_NEAR(got.x, c.want.x, 1e-6f) << c.radians;
        EXPECT_NEAR(got.y, c.want.y, 1e-6f) << c.radians;
    }
}

// The constructor takes columns: x = 2 * 0.5 + (-1) * (-2) = 3 and y = 1 * 0.5 + 3 * (-2) = -5.5.
// Putting the vector first does not transpose the product, and the Vector3 form ignores z, here 7.
TEST(Matrix2x2, EveryProductFormAgrees) {
    const Matrix2x2 m({2, 1}, {-1, 3});
    const Vector2 v(0.5f, -2);
    const Vector2 want(3, -5.5f);
    for (const Vector2 got : {Matrix2x2::Multiply(m, v), Matrix2x2::Multiply(v, m),
                              Matrix2x2::Multiply(Vector3(0.5f, -2, 7), m)}) {
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
    }
    EXPECT_FLOAT_EQ(m.MultiplyX(v), want.x);
}
