/*
 * Checks Line2, whose two end points serve both as a segment and as the infinite line through
 * them. Plain sampling and intersection run past the ends, while the Clamped calls stop at them.
 */
#include "src/foundation/util/Line2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

TEST(Line2, SizesAndInterpolation) {
    // Sizes are signed: the end is (1 + 4, 2 - 2) = (5, 0).
    const Line2 line = Line2::FromStartAndSize({1, 2}, {4, -2});
    EXPECT_EQ(line.end, engine::Vector2(5, 0));
    EXPECT_EQ(line.SizeX(), 4);
    EXPECT_EQ(line.SizeY(), -2);
    EXPECT_EQ(line.Size(), engine::Vector2(4, -2));
    EXPECT_EQ(line.Lerp(1.5f), engine::Vector2(7, -1)) << "not clamped";
    // With two arguments x and y get their own factor: x = 1 + 0.5 * 4 = 3, and y stays at 2.
    EXPECT_EQ(line.Lerp(0.5f, 0), engine::Vector2(3, 2));
    EXPECT_EQ(Line2::Slope({0, 0}, {2, -1}), -0.5f);
    EXPECT_EQ(Line2::AbsSlope({0, 0}, {2, -1}), 0.5f);
}

TEST(Line2, SamplingByXAndY) {
    const Line2 line({0, 0}, {10, 5});
    struct Case {
        float x;
        float yAtX;
        engine::Vector2 clampedAtX;
    };
    // The slope is 0.5, so x = 12 gives y = 6 on the line but clamps to the end point (10, 5).
    const Case cases[] = {
        {5, 2.5f, {5, 2.5f}}, {-2, -1, {0, 0}}, {12, 6, {10, 5}}, {0, 0, {0, 0}}, {10, 5, {10, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.GetYAtX(c.x), c.yAtX) << c.x;
        EXPECT_EQ(line.GetPointAtX(c.x), engine::Vector2(c.x, c.yAtX)) << c.x;
        EXPECT_EQ(line.ClampedYAtX(c.x), c.clampedAtX.y) << c.x;
        EXPECT_EQ(line.ClampedPointAtX(c.x), c.clampedAtX) << c.x;
    }
    EXPECT_EQ(line.ClampedPointAtY(2.5f), engine::Vector2(5, 2.5f));
    EXPECT_EQ(line.ClampedPointAtY(-1), engine::Vector2(0, 0));
    EXPECT_EQ(line.ClampedPointAtY(9), engine::Vector2(10, 5));
}

TEST(Line2, FlipsAndIntersections) {
    Line2 line({0, 1}, {2, 3});
    // FlipX swaps only the x values of the ends and FlipY only the y values; both together equal a
    // swap of the ends, which Reverse then undoes.
    line.FlipX();
    EXPECT_EQ(line.start, engine::Vector2(2, 1));
    line.FlipY();
    EXPECT_EQ(line.start, engine::Vector2(2, 3));
    line.Reverse();
    EXPECT_EQ(line.start, engine::Vector2(0, 1));
    EXPECT_EQ(line.end, engine::Vector2(2, 3));

    // Starts away from zero to show that a failed intersection overwrites it with (0, 0).
    engine::Vector2 point(9, 9);
    EXPECT_TRUE(Line2::Intersect(Line2({0, 0}, {1, 0}), Line2({3, -1}, {3, 1}), point));
    EXPECT_EQ(point, engine::Vector2(3, 0)) << "the infinite lines, beyond the segments";
    EXPECT_FALSE(Line2::Intersect(Line2({0, 0}, {1, 1}), Line2({0, 1}, {2, 3}), point));
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.y, 0.0f);
}

}  // namespace
}  // namespace Tavo
