/*
 * Checks the vector types' comparison, length, normalisation, interpolation, products and
 * arithmetic, mainly with tables of cases that a loop feeds to the code under test. Comparing
 * whole vectors with EXPECT_EQ goes through their own operator==, which tolerates small offsets,
 * so tests that need exact results compare single components instead. The tests share only
 * constants and the printing helpers, and may run in any order.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace engine {

// Readable failure output; static so each test file can keep its own.
static void PrintTo(Vector2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit directly in
// namespace engine. Inside the unnamed namespace below they would not be found.
static void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
static void PrintTo(Vector4 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The equality threshold is exactly (1e-5f)^2, so a 1e-5f offset is the first one that is "different".
const float kAtLimit = 1e-5f;
// The largest float below the limit. std::nextafter is not constexpr before C++23, hence plain
// const.
const float kJustInside = std::nextafter(1e-5f, 0.0f);

// Evaluated while compiling, so these also require the constructors, operator+, Cross and
// operator== to stay constexpr; losing that breaks the build, not a test run.
static_assert(Vector2(1.0f, 2.0f) + Vector2(3.0f, 4.0f) == Vector2(4.0f, 6.0f));
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());

TEST(Vector2Test, EqualityToleratesSquaredDistanceBelowThreshold) {
    struct Case {
        const char* name;
        Vector2 a;
        Vector2 b;
        bool equal;
    };
    // The comparison is strict and uses the summed squares, not each axis. Two offsets of 7e-6
    // give 9.8e-11, below 1e-10, so they are equal; two of 7.1e-6 give about 1.008e-10 and are
    // not. Infinity differs from itself because inf - inf is NaN, which fails every ordered
    // comparison.
    const Case cases[] = {
        {"identical", {1.0f, 2.0f}, {1.0f, 2.0f}, true},
        {"zero vs negative zero", {0.0f, 0.0f}, {-0.0f, -0.0f}, true},
        {"just inside on x", {0.0f, 0.0f}, {kJustInside, 0.0f}, true},
        {"just inside on y", {0.0f, 0.0f}, {0.0f, -kJustInside}, true},
        {"exactly at threshold is unequal", {0.0f, 0.0f}, {kAtLimit, 0.0f}, false},
        {"diagonal inside", {0.0f, 0.0f}, {7e-6f, 7e-6f}, true},
        {"diagonal outside though each axis is inside", {0.0f, 0.0f}, {7.1e-6f, 7.1e-6f}, false},
        {"clearly different", {1.0f, 2.0f}, {1.0f, 2.001f}, false},
        // Absolute tolerance: at 1e6 one ulp is 0.0625, far above it.
        {"neighbouring floats at 1e6", {1e6f, 0.0f}, {std::nextafter(1e6f, 2e6f), 0.0f}, false},
        {"NaN is unequal to itself", {kNaN, 0.0f}, {kNaN, 0.0f}, false},
        {"infinity is unequal to itself", {kInf, 0.0f}, {kInf, 0.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        // Tolerance must not depend on which operand comes first.
        EXPECT_EQ(c.b == c.a, c.equal) << c.name << " (swapped)";
        // Operator != has to be the exact negation, also for NaN, where both operands are the same
        // value yet count as different.
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(Vector3Test, EqualityToleratesSquaredDistanceBelowThreshold) {
    struct Case {
        const char* name;
        Vector3 a;
        Vector3 b;
        bool equal;
    };
    // Three offsets of 6e-6 sum to 1.08e-10 when squared, just over 1e-10, although any two of
    // them (7.2e-11) would still pass.
    const Case cases[] = {
        {"just inside on z", {1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, kJustInside}, true},
        {"exactly at threshold on z", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kAtLimit}, false},
        {"spread over three axes", {0.0f, 0.0f, 0.0f}, {6e-6f, 6e-6f, 6e-6f}, false},
        {"NaN in z", {0.0f, 0.0f, kNaN}, {0.0f, 0.0f, kNaN}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(Vector4Test, EqualityUsesSameTolerance) {
    // Only w differs here, so a comparison that ignored the fourth component would fail the next
    // check.
    EXPECT_EQ(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, kJustInside));
    EXPECT_NE(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, kAtLimit));
    EXPECT_NE(Vector4(kNaN, 0, 0, 0), Vector4(kNaN, 0, 0, 0));
}

TEST(Vector2Test, NormalizedAndMagnitude) {
    struct Case {
        const char* name;
        Vector2 v;
        float magnitude;  // NaN: expect NaN
        Vector2 normalized;
    };
    const float h = std::sqrt(0.5f);
    // The cutoff is inclusive: length 1e-5 normalises to zero, 2e-5 to a unit vector. For {3e38,
    // 3e38} the true length, about 4.2e38, exceeds the float range, so Magnitude is infinite while
    // the direction must survive; dividing by that Magnitude would give zero. NaN and infinite
    // inputs normalise to zero rather than spreading NaN.
    const Case cases[] = {
        {"zero", {0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
        {"3-4-5", {3.0f, -4.0f}, 5.0f, {0.6f, -0.8f}},
        {"axis", {0.0f, -7.0f}, 7.0f, {0.0f, -1.0f}},
        {"at the cutoff", {1e-5f, 0.0f}, 1e-5f, {0.0f, 0.0f}},
        {"just above the cutoff", {2e-5f, 0.0f}, 2e-5f, {1.0f, 0.0f}},
        {"subnormal", {1e-40f, 1e-40f}, 0.0f, {0.0f, 0.0f}},
        // The square overflows but the length does not.
        {"square overflows", {3e19f, 4e19f}, 5e19f, {0.6f, 0.8f}},
        {"length overflows", {3e38f, 3e38f}, kInf, {h, h}},
        {"NaN", {kNaN, 1.0f}, kNaN, {0.0f, 0.0f}},
        {"infinite", {kInf, 1.0f}, kInf, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // NaN equals nothing, so it needs its own check. Infinity is compared exactly because
        // EXPECT_FLOAT_EQ allows 4 ULPs and would accept the largest finite float in its place.
        if (std::isnan(c.magnitude)) {
            EXPECT_TRUE(std::isnan(c.v.Magnitude())) << c.name;
        } else if (std::isinf(c.magnitude)) {
            EXPECT_EQ(c.v.Magnitude(), c.magnitude) << c.name;
        } else {
            EXPECT_FLOAT_EQ(c.v.Magnitude(), c.magnitude) << c.name;
        }
        const Vector2 n = c.v.Normalized();
        // EXPECT_NEAR fails on a NaN result, so the zero expected for NaN input is really tested.
        EXPECT_NEAR(n.x, c.normalized.x, 1e-6f) << c.name;
        EXPECT_NEAR(n.y, c.normalized.y, 1e-6f) << c.name;
    }
}

TEST(Vector3Test, NormalizedAndMagnitude) {
    struct Case {
        const char* name;
        Vector3 v;
        Vector3 normalized;
    };
    const float third = std::sqrt(1.0f / 3.0f);
    // The tiny row has length sqrt(3) * 5e-6, about 8.7e-6, which is under the cutoff although not
    // zero.
    const Case cases[] = {
        {"zero", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"tiny", {5e-6f, 5e-6f, 5e-6f}, {0.0f, 0.0f, 0.0f}},
        {"2-3-6-7", {2.0f, -3.0f, 6.0f}, {2.0f / 7.0f, -3.0f / 7.0f, 6.0f / 7.0f}},
        {"huge", {-3e38f, 3e38f, 3e38f}, {-third, third, third}},
        {"NaN", {0.0f, kNaN, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vector3 n = c.v.Normalized();
        EXPECT_NEAR(n.x, c.normalized.x, 1e-6f) << c.name;
        EXPECT_NEAR(n.y, c.normalized.y, 1e-6f) << c.name;
        EXPECT_NEAR(n.z, c.normalized.z, 1e-6f) << c.name;
    }
    EXPECT_FLOAT_EQ(Vector3(2.0f, -3.0f, 6.0f).Magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(0.0f, 4e19f, 3e19f).Magnitude(), 5e19f);
    // The difference is (2, -3, 6), and 4 + 9 + 36 = 49.
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {3.0f, -2.0f, 7.0f}), 7.0f);
}

TEST(Vector2Test, LerpClampsAndHitsEndpointsExactly) {
    // Values far apart in magnitude: a + (b - a) * t would miss b at t = 1.
    const Vector2 a{1e8f, -3.0f};
    // With that formula, 1 - 1e8 rounds to -1e8 in float, so x would end at 0 instead of 1.
    const Vector2 b{1.0f, 7.0f};
    struct Case {
        float t;
        Vector2 expected;
    };
    // Infinite t must be clamped before any arithmetic, so that it lands on an endpoint.
    const Case cases[] = {
        {-1.0f, a}, {0.0f, a}, {1.0f, b}, {2.0f, b}, {-kInf, a}, {kInf, b},
    };
    for (const Case& c : cases) {
        const Vector2 r = Vector2::Lerp(a, b, c.t);
        EXPECT_EQ(r.x, c.expected.x) << "t=" << c.t;
        EXPECT_EQ(r.y, c.expected.y) << "t=" << c.t;
    }
    EXPECT_EQ(Vector2::Lerp({0.0f, 10.0f}, {4.0f, 20.0f}, 0.25f), Vector2(1.0f, 12.5f));
    EXPECT_EQ(Vector2::LerpUnclamped({0.0f, 10.0f}, {4.0f, 20.0f}, 2.0f), Vector2(8.0f, 30.0f));
    EXPECT_EQ(Vector2::LerpUnclamped({0.0f, 10.0f}, {4.0f, 20.0f}, -0.5f), Vector2(-2.0f, 5.0f));
}

TEST(Vector3Test, LerpClampsAndHitsEndpointsExactly) {
    const Vector3 a{1e8f, -3.0f, 0.5f};
    // The z of -1e-7 is far below the equality tolerance, so operator== would accept a wrong value
    // there. The naive formula gives about -1.19e-7, which only the component checks below can
    // catch.
    const Vector3 b{1.0f, 7.0f, -1e-7f};
    for (float t : {-5.0f, 0.0f}) {
        const Vector3 r = Vector3::Lerp(a, b, t);
        EXPECT_TRUE(r.x == a.x && r.y == a.y && r.z == a.z) << "t=" << t;
    }
    for (float t : {1.0f, 5.0f}) {
        const Vector3 r = Vector3::Lerp(a, b, t);
        EXPECT_TRUE(r.x == b.x && r.y == b.y && r.z == b.z) << "t=" << t;
    }
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, -8}, 0.5f), Vector3(1, 2, -4));
}

TEST(Vector3Test, CrossIsRightHanded) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    const Vector3 a{1.0f, -2.0f, 3.0f};
    const Vector3 b{-4.0f, 0.5f, 2.0f};
    const Vector3 c = Vector3::Cross(a, b);
    // By hand: x = -2 * 2 - 3 * 0.5, y = 3 * -4 - 1 * 2, z = 1 * 0.5 - (-2 * -4).
    EXPECT_EQ(c, Vector3(-5.5f, -14.0f, -7.5f));
    EXPECT_EQ(Vector3::Cross(b, a), -c);
    // These sums cancel exactly in float (-5.5 + 28 - 22.5), which matters because a 4 ULP margin
    // around zero is practically none.
    EXPECT_FLOAT_EQ(Vector3::Dot(c, a), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(c, b), 0.0f);
}

TEST(VectorTest, Vector2AndVector3Convert) {
    const Vector3 v = Vector2(1.5f, -2.0f);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.0f);
    const Vector2 back = Vector3(4.0f, 5.0f, 6.0f).XY();
    EXPECT_EQ(back.x, 4.0f);
    EXPECT_EQ(back.y, 5.0f);
    // 2D values mix into 3D arithmetic through the implicit conversion.
    EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f) + Vector2(1.0f, 2.0f), Vector3(2.0f, 3.0f, 1.0f));
}

TEST(Vector2Test, ComponentWiseHelpers) {
    const Vector2 a{1.0f, -5.0f};
    const Vector2 b{-2.0f, 3.0f};
    EXPECT_EQ(Vector2::Min(a, b), Vector2(-2.0f, -5.0f));
    EXPECT_EQ(Vector2::Max(a, b), Vector2(1.0f, 3.0f));
    EXPECT_EQ(Vector2::Scale(a, b), Vector2(-2.0f, -15.0f));
    EXPECT_FLOAT_EQ(Vector2::Dot(a, b), -17.0f);
    // The difference is (3, -8), so the distance is sqrt(73).
    EXPECT_FLOAT_EQ(Vector2::Distance(a, b), 8.5440037f);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {-1, 0, 2}), Vector3(-1, 0, 6));
    EXPECT_EQ(Vector3::Min({1, 2, 3}, {3, 2, 1}), Vector3(1, 2, 1));
    EXPECT_EQ(Vector3::Max({1, 2, 3}, {3, 2, 1}), Vector3(3, 2, 3));
}

// Each step works on the result of the one before, so a first failure can make later checks fail
// too.
TEST(Vector2Test, CompoundOperatorsMatchBinaryOnes) {
    Vector2 v{3.0f, -6.0f};
    v += {1.0f, 2.0f};
    EXPECT_EQ(v, Vector2(4.0f, -4.0f));
    v -= {8.0f, 0.0f};
    EXPECT_EQ(v, Vector2(-4.0f, -4.0f));
    v *= -0.5f;
    EXPECT_EQ(v, Vector2(2.0f, 2.0f));
    v /= 4.0f;
    EXPECT_EQ(v, Vector2(0.5f, 0.5f));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    Vector3 w{1.0f, 2.0f, 3.0f};
    // Runs (2, 4, 6), then (1, 3, 5), then (2, 6, 10).
    w *= 2.0f;
    w -= Vector3::One();
    w /= 0.5f;
    EXPECT_EQ(w, Vector3(2.0f, 6.0f, 10.0f));
}

TEST(Vector4Test, Arithmetic) {
    const Vector4 a{1.0f, 2.0f, 3.0f, 4.0f};
    const Vector4 b{-1.0f, 0.5f, 2.0f, 0.0f};
    EXPECT_EQ(a + b, Vector4(0.0f, 2.5f, 5.0f, 4.0f));
    EXPECT_EQ(a - b, Vector4(2.0f, 1.5f, 1.0f, 4.0f));
    EXPECT_EQ(a * 2.0f, 2.0f * a);
    EXPECT_EQ(a / 2.0f, Vector4(0.5f, 1.0f, 1.5f, 2.0f));
    // -1 + 1 + 6 + 0; b.w is zero, so w adds nothing to this sum.
    EXPECT_FLOAT_EQ(Vector4::Dot(a, b), 6.0f);
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f).XYZ(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine
