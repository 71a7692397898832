/*
 * Checks the double-precision vectors and the 2D rotation matrix against values worked out by
 * hand. Results that should come out to the last bit are compared with EXPECT_EQ, while most
 * trigonometric results get a small tolerance. Much of the attention goes to where double and
 * single precision meet, to NaN and negative zero, and to the link between equality and hashing.
 * Rotation is tested both directly and through the matrix, since the two must agree in the plane
 * but treat z differently.
 */
#include "src/foundation/util/Double2.h"
#include "src/foundation/util/Double3.h"
#include "src/foundation/util/RotationMatrix2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Tavo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// The tolerance applies to each component, not to the distance between the points.
void ExpectNear(Double2 actual, Double2 expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST(Double2, Operators) {
    const Double2 a(1.5, -2), b(0.25, 4);
    struct Case {
        const char* name;
        Double2 actual;
        Double2 expected;
    };
    // Float operands are widened before the arithmetic, so the second row expects 1.5 plus the
    // double value of 0.1f, which is not the double 0.1. The 3-vector row ignores z: (5 - 1, 5 -
    // 2) = (4, 3).
    const Case cases[] = {
        {"a + b", a + b, {1.75, 2}},
        {"a + float vector", a + engine::Vector2(0.1f, 1), {1.5 + static_cast<double>(0.1f), -1}},
        {"a - b", a - b, {1.25, -6}},
        {"a - float vector", a - engine::Vector2(0.5f, 1), {1, -3}},
        {"(5, 5) - float 3-vector", Double2(5, 5) - engine::Vector3(1, 2, 3), {4, 3}},
        {"-a", -a, {-1.5, 2}},
        {"a * 2", a * 2.0, {3, -4}},
        {"2 * a", 2.0 * a, {3, -4}},
        {"a * b", a * b, {0.375, -8}},
        {"a / 2", a / 2.0, {0.75, -1}},
        {"Lerp extrapolates", Double2::Lerp({0, 0}, {10, 0}, 1.5), {15, 0}},
        {"Lerp at 0", Double2::Lerp(a, b, 0), a},
        {"CosSin with radius", Double2::CosSin(0, 3), {3, 0}},
        {"from Double3", Double2(Double3(1, 2, 3)), {1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.x, c.expected.x) << c.name;
        EXPECT_EQ(c.actual.y, c.expected.y) << c.name;
    }
    EXPECT_EQ(Double2::Dot(a, b), 1.5 * 0.25 - 8);
    EXPECT_TRUE(std::isinf((a / 0.0).x)) << "no guard against division by zero";
}

TEST(Double2, NormalizedCutsOffBelowTheSinglePrecisionEpsilon) {
    struct Case {
        double x;
        Double2 expected;
    };
    // The cut-off lies above 9e-6 and no higher than 1e-5, which itself is still normalised.
    // Shorter vectors, zero included, give (0, 0) rather than a division by a tiny or zero length.
    const Case cases[] = {{0, {0, 0}}, {1e-6, {0, 0}}, {9e-6, {0, 0}}, {1e-5, {1, 0}}, {-3, {-1, 0}}};
    for (const Case& c : cases) {
        const Double2 n = Double2(c.x, 0).normalized();
        EXPECT_EQ(n.x, c.expected.x) << c.x;
        EXPECT_EQ(n.y, c.expected.y) << c.x;
    }
    ExpectNear(Double2(3, 4).normalized(), {0.6, 0.8}, 1e-15, "3-4-5");
}

TEST(Double2, EqualityOperatorAndEquals) {
    const Double2 nan(kNaN, 1);
    EXPECT_FALSE(nan == nan) << "a NaN component is never equal by ==";
    EXPECT_TRUE(nan.Equals(nan)) << "Equals counts NaN equal to NaN";
    // The two zeros differ in their sign bit but count as equal in both comparisons, which the
    // hash has to respect.
    EXPECT_TRUE(Double2(0, 1) == Double2(-0.0, 1));
    EXPECT_TRUE(Double2(0, 1).Equals(Double2(-0.0, 1)));
    // Equals takes other types as well and tells them apart by type, even when x and y match and z
    // is 0.
    EXPECT_FALSE(Double2(1, 2).Equals(Double3(1, 2, 0))) << "not a Double2";
    EXPECT_FALSE(Double2(1, 2).Equals(42));
}

TEST(Double2, HashAgreesWithEquals) {
    // Equal values must hash alike, so the sign bit of -0.0 can't be allowed to reach the hash.
    EXPECT_EQ(Double2(0, 0).GetHashCode(), Double2(-0.0, -0.0).GetHashCode());
    // Setting the lowest bit gives another NaN with a different bit pattern. Equals treats NaNs as
    // equal, so hashing the raw bits would break the match.
    const double otherNaN = std::bit_cast<double>(std::bit_cast<std::uint64_t>(kNaN) | 1);
    EXPECT_EQ(Double2(kNaN, 1).GetHashCode(), Double2(otherNaN, 1).GetHashCode());
    EXPECT_NE(Double2(1, 2).GetHashCode(), Double2(2, 1).GetHashCode());
    // 1.0 folds to 0x3FF00000; y is shifted left by 2 before the XOR.
    EXPECT_EQ(Double2(1, 0).GetHashCode(), 0x3FF00000);
    // x adds nothing here, and 0x3FF00000 shifted left by 2 is 0xFFC00000. The hash is a signed
    // 32-bit value, hence the cast to a negative number.
    EXPECT_EQ(Double2(0, 1).GetHashCode(), static_cast<std::int32_t>(0xFFC00000u));
}

TEST(Double2, TextUsesTheShortestRoundTripForm) {
    EXPECT_EQ(Double2(1, -0.5).ToString(), "(1, -0.5)");
    // Large values switch to an exponent with a capital E and a plus sign, a spelling that differs
    // from what standard C++ streams print by default.
    EXPECT_EQ(Double2(0.1, 1e20).ToString(), "(0.1, 1E+20)");
    EXPECT_EQ(Double2(kNaN, -std::numeric_limits<double>::infinity()).ToString(), "(NaN, -Infinity)");
    EXPECT_EQ(Double3(1, 2.5, -3).ToString(), "(1, 2.5, -3)");
}

TEST(Double2, Angles) {
    struct Case {
        Double2 v;
        double degrees;
    };
    // The negative x axis gives +180, not -180, because y is positive zero; directions below the x
    // axis come out negative.
    const Case cases[] = {{{1, 0}, 0}, {{0, -1}, -90}, {{-1, 0}, 180}, {{0, 1}, 90}, {{1, 1}, 45}};
    for (const Case& c : cases) EXPECT_NEAR(c.v.AngleDegrees(), c.degrees, 1e-12) << c.v.ToString();
    EXPECT_EQ(Double2(-1, 0).AngleRadians(), kPi);
}

TEST(Double2, MagnitudeComparisonsAreStrict) {
    // 0.1 has no exact binary form, so both sides of the comparison must be rounded alike for
    // equal lengths to count as neither less nor greater.
    EXPECT_FALSE(Double2(0.1, 0).MagnitudeLessThan(0.1));
    EXPECT_FALSE(Double2(0.1, 0).MagnitudeGreaterThan(0.1));
    EXPECT_TRUE(Double2(3, 4).MagnitudeGreaterThan(4.999));
    EXPECT_TRUE(Double2(3, 4).MagnitudeLessThan(5.001));
    EXPECT_EQ(Double2(3, 4).magnitude(), 5);
    EXPECT_EQ(Double2(3, 4).sqrMagnitude(), 25);
}

TEST(Double2, ConversionsToSinglePrecisionRound) {
    const Double2 v(0.1, 16777217.0);  // 2^24 + 1 rounds to even
    EXPECT_EQ(v.ToVector2().x, 0.1f);
    EXPECT_EQ(v.ToVector2().y, 16777216.0f);
    EXPECT_EQ(v.ToVector3().z, 0.0f);
    // The conversion from a float vector is implicit and keeps the float's value, about
    // 0.10000000149 for 0.1f.
    const Double2 widened = engine::Vector2(0.1f, 2);
    EXPECT_EQ(widened.x, static_cast<double>(0.1f));
    EXPECT_EQ(Double2::ToDouble2({0.1f, 2}).x, static_cast<double>(0.1f));
}

TEST(Double2, RotationAndTheRotationMatrix) {
    // Positive angles, in radians, turn the x axis towards the y axis. The cosine of the double
    // nearest to pi / 2 is about 6e-17 rather than 0, hence the tolerance.
    ExpectNear(Double2(1, 0).Rotate(kPi / 2), {0, 1}, 1e-15, "quarter turn");
    ExpectNear(Double2(2, 0).Rotate(kPi), {-2, 0}, 1e-15, "half turn");

    const RotationMatrix2 quarter = RotationMatrix2::FromAngle(kPi / 2);
    ExpectNear(quarter.Rotate(Double2(1, 0)), {0, 1}, 1e-15, "matrix quarter turn");
    const double angles[] = {0.3, -2.0, 5.5};
    for (const double angle : angles) {
        const RotationMatrix2 m = RotationMatrix2::FromAngle(angle);
        const Double2 p(3, -7);
        // The tolerance is wider than above because the rounding error grows with the vector's
        // length, here about 7.6.
        ExpectNear(m.Rotate(p), p.Rotate(angle), 1e-14, "matrix agrees with Rotate");
    }
    const Double3 turned = quarter.Rotate(Double3(1, 0, 5));
    EXPECT_NEAR(turned.x, 0, 1e-15);
    EXPECT_NEAR(turned.y, 1, 1e-15);
    EXPECT_EQ(turned.z, 5) << "the matrix keeps z";
}

TEST(Double3, OperatorsCrossAndRotate) {
    const Double3 a(1, 2, 3), b(4, 5, 6);
    const Double3 sum = a + b, diff = a - b, scaled = a * 2.0, divided = b / 2.0;
    EXPECT_EQ(sum.z, 9);
    EXPECT_EQ(diff.x, -3);
    EXPECT_EQ(scaled.y, 4);
    EXPECT_EQ(divided.x, 2);
    EXPECT_EQ(Double3::Dot(a, b), 32);
    // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    const Double3 cross = Double3::Cross(a, b);
    EXPECT_EQ(cross.x, -3);
    EXPECT_EQ(cross.y, 6);
    EXPECT_EQ(cross.z, -3);
    // Plane vectors leave only z: 2*3 - 0*0 = 6. Swapping the operands below flips the sign.
    const Double3 area = Double3::Cross(Double2(2, 0), Double2(0, 3));
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.z, 6) << "the signed parallelogram area";
    EXPECT_EQ(Double3::Cross(Double2(0, 3), Double2(2, 0)).z, -6);

    // The matrix kept z at 5 for the same input, so the two rotations can't be exchanged for a
    // Double3.
    const Double3 rotated = Double3(1, 0, 5).Rotate(kPi / 2);
    EXPECT_NEAR(rotated.x, 0, 1e-15);
    EXPECT_NEAR(rotated.y, 1, 1e-15);
    EXPECT_EQ(rotated.z, 0) << "Double3::Rotate drops z";

    EXPECT_EQ(Double3(1, 2).z, 0);
    EXPECT_EQ(Double3::FromDouble2({1, 2}).y, 2);
    EXPECT_EQ(Double3(2, 3, 6).magnitude(), 7);
    EXPECT_EQ(Double3(0.1, 0, -1).ToVector3().x, 0.1f);
}

}  // namespace
}  // namespace Tavo
