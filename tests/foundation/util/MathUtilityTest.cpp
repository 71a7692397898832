/*
 * Checks numeric and geometric helpers with tables of inputs chosen at the boundaries: exact
 * halves, zero steps, overflow, NaN, whole turns and points on an edge. Scalar rounding,
 * interpolation and angles come first, then lines, rectangles and margins. Several helpers report
 * through reference arguments, so those checks read the outputs after the call.
 */
#include "src/foundation/util/MathUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tavo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(MathUtility, RoundToStepHalvesToEven) {
    struct Case {
        double value, step, expected;
    };
    // The value is divided by the step, rounded to an even count on a tie and multiplied back:
    // 0.375 / 0.25 = 1.5 becomes 2 steps, or 0.5. The value just below one half would wrongly
    // become 1 if 0.5 were added before flooring. 1e300 must not pass through an integer type. The
    // -0.0 row can't tell the zeros apart, since they compare equal.
    const Case cases[] = {
        {2.5, 1, 2},      {3.5, 1, 4},       {-2.5, 1, -2},
        {-3.5, 1, -4},    {0.3, 0.25, 0.25}, {0.375, 0.25, 0.5},
        {0.125, 0.25, 0}, {1.2, 0.5, 1},     {0.49999999999999994, 1, 0},
        {-0.0, 1, -0.0},  {1e300, 1, 1e300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtility::RoundToStep(c.value, c.step), c.expected) << c.value << " step " << c.step;
    EXPECT_EQ(MathUtility::RoundToStep(2.5f, 1.0f), 2.0f);
    // Each axis has its own step: 1 / 0.3 is about 3.33, so y takes 3 steps. The expected value is
    // computed in float to match the rounding.
    EXPECT_EQ(MathUtility::RoundToStep(engine::Vector2(1.0f, 1.0f), engine::Vector2(0.5f, 0.3f)).y,
              0.3f * 3.0f);
    EXPECT_EQ(MathUtility::RoundToStep(engine::Vector2(1.0f, 1.0f), engine::Vector2(0.5f, 0.3f)).x, 1.0f);
    EXPECT_EQ(MathUtility::RoundToStep(engine::Vector2(1.3f, -0.7f), 0.5f), engine::Vector2(1.5f, -0.5f));
}

TEST(MathUtility, StepsBetweenTruncatesTowardsZero) {
    struct Case {
        double step, a, b;
        int expected;
    };
    // The count is (b - a) / step without its fraction, so 2.5 gives 2 and -2.5 gives -2. A zero
    // step gives infinity, or NaN when a equals b. Converting such values, or -1e20, straight to
    // int is undefined in C++, so they have to be caught first: NaN becomes 0 and the rest stop at
    // the int limits.
    const Case cases[] = {
        {10, 0, 25, 2},
        {10, 25, 0, -2},
        {10, 0, 9.99, 0},
        {0, 0, 1, std::numeric_limits<int>::max()},
        {1, 0, -1e20, std::numeric_limits<int>::min()},
        {0, 0, 0, 0},
        {1, kNaN, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtility::StepsBetween(c.step, c.a, c.b), c.expected)
            << c.step << " " << c.a << " " << c.b;
}

TEST(MathUtility, InterpolationAndClamping) {
    EXPECT_EQ(MathUtility::Lerp(2, 4, 1.5), 5);
    EXPECT_EQ(MathUtility::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would mean dividing by zero; this variant returns 0 instead. It doesn't clamp, as
    // the 1.5 below shows.
    EXPECT_EQ(MathUtility::InverseLerpSafe(2, 2, 3), 0);
    EXPECT_EQ(MathUtility::InverseLerpSafe(2, 4, 5), 1.5);
    // The bounds may come in either order, and both belong to the range.
    EXPECT_TRUE(MathUtility::IsBetween(3, 4, 2));
    EXPECT_TRUE(MathUtility::IsBetween(4, 4, 2));
    EXPECT_FALSE(MathUtility::IsBetween(4.1, 4, 2));
    EXPECT_EQ(MathUtility::Clamp(-1, 0, 2), 0);
    EXPECT_EQ(MathUtility::Clamp(3, 0, 2), 2);
    EXPECT_EQ(MathUtility::Clamp01(0.5), 0.5);
    EXPECT_TRUE(std::isnan(MathUtility::Clamp01(kNaN)));
}

TEST(MathUtility, NormalizeAngles) {
    struct Case {
        double degrees, to180, to360;
    };
    // Both ends of each range can occur: -180 and 180 stay as they are in the first, and 0 stays 0
    // while 720 gives 360 in the second. For 1000.3, three turns leave -79.7, and one turn more
    // gives 280.3.
    const Case cases[] = {
        {540, 180, 180},        {-30, -30, 330},     {720, 0, 360}, {-180, -180, 180},
        {180, 180, 180},        {0, 0, 0},           {360, 0, 360}, {-540, -180, 180},
        {1000.3, -79.7, 280.3}, {1e12 + 90, 10, 10},  // whole turns taken off in one step: 1e12 is 280 past a
                                                      // turn
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtility::NormalizeAngle180(c.degrees), c.to180, 1e-9) << c.degrees;
        EXPECT_NEAR(MathUtility::NormalizeAngle360(c.degrees), c.to360, 1e-9) << c.degrees;
    }
    // An infinite angle has no whole turns to take off; it must not loop for ever.
    EXPECT_TRUE(std::isnan(MathUtility::NormalizeAngle180(kInf)));
    EXPECT_TRUE(std::isnan(MathUtility::NormalizeAngle360(-kInf)));
    EXPECT_TRUE(std::isnan(MathUtility::NormalizeAngle180(kNaN)));
}

TEST(MathUtility, VectorsLinesAndRectangles) {
    EXPECT_NEAR(MathUtility::AngleDegrees({0, 1}), 90.0f, 1e-5f);
    EXPECT_EQ(MathUtility::ToVector3({1, 2}, 3).z, 3);
    // The result is a position along the line, 0 at its first point and 1 at its second: (3*2 +
    // 5*0) / 4 = 1.5. It isn't clamped, so a point behind the start gives a negative value.
    EXPECT_EQ(MathUtility::ProjectOntoLine(Double2(0, 0), Double2(2, 0), Double2(3, 5)), 1.5);
    EXPECT_EQ(
        MathUtility::ProjectOntoLine(engine::Vector2(0, 0), engine::Vector2(0, 4), engine::Vector2(1, -2)),
        -0.5f);

    bool parallel = false;
    const engine::Vector2 crossing = MathUtility::LineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 0}, parallel);
    EXPECT_FALSE(parallel);
    EXPECT_EQ(crossing, engine::Vector2(0.5f, 0.5f));
    // Parallel lines return (0, 0), which could also be a real crossing, so a caller has to look
    // at the flag.
    const engine::Vector2 none = MathUtility::LineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}, parallel);
    EXPECT_TRUE(parallel);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);

    const engine::Rect rect(0, 0, 10, 10);
    struct Case {
        engine::Vector2 point;
        float margin;
        bool inside;
    };
    // The margin moves every edge outwards and the edges themselves are outside: with margin 1, x
    // = -1 fails but -0.9 passes. A margin of -5 shrinks the rectangle to nothing, so even its
    // centre fails.
    const Case cases[] = {{{5, 5}, 0, true},     {{0, 5}, 0, false},  {{-1, 5}, 1, false},
                          {{-0.9f, 5}, 1, true}, {{5, 11}, 1, false}, {{5, 10.5f}, 1, true},
                          {{5, 5}, -5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MathUtility::InsideRect(rect, c.point, c.margin), c.inside)
            << c.point.x << "," << c.point.y;

    engine::Vector2 min, max;
    // The far margins are measured between far edges: 10 - (2 + 5) = 3 and 10 - (-1 + 5) = 6. The
    // inner rectangle sticks out by 1 in y, which gives -1 here and 0 when the flag is true.
    MathUtility::GetMargins({0, 0, 10, 10}, {2, -1, 5, 5}, false, min, max);
    EXPECT_EQ(min, engine::Vector2(2, -1));
    EXPECT_EQ(max, engine::Vector2(3, 6));
    MathUtility::GetMargins({0, 0, 10, 10}, {2, -1, 5, 5}, true, min, max);
    EXPECT_EQ(min, engine::Vector2(2, 0));
}

}  // namespace
}  // namespace Tavo
