/*
 * Checks that Perpendicular turns a vector a quarter counterclockwise, (x, y) to (-y, x), and that
 * Rotate takes radians with positive angles counterclockwise.
 */
#include "src/parts/geometry/DebugDraw.h"

#include <numbers>

#include <gtest/gtest.h>

using engine::Vector2;
using Tavo::DebugDraw;

TEST(DebugDraw, QuarterTurnsAndRotations) {
    struct Case {
        const char* what;
        Vector2 got;
        Vector2 want;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {"Perpendicular (1, 2)", DebugDraw::Perpendicular({1, 2}), {-2, 1}},
        {"Rotate (1, 0) by pi", DebugDraw::Rotate({1, 0}, pi), {-1, 0}},
        {"Rotate (1, 0) by pi/2", DebugDraw::Rotate({1, 0}, pi / 2), {0, 1}},
        {"Rotate (2, 1) by -pi/2", DebugDraw::Rotate({2, 1}, -pi / 2), {1, -2}},
    };
    // Compared with a margin, because pi as a float is rounded and leaves tiny remainders where
    // zero is expected.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got.x, c.want.x, 1e-6f) << c.what;
        EXPECT_NEAR(c.got.y, c.want.y, 1e-6f) << c.what;
    }
}
