/*
 * Tests Quaternion turns, Euler conversion, composition, inverse, comparison, Slerp and
 * normalization. Most checks rotate a vector or measure Quaternion::Angle instead of comparing
 * components, because q and -q describe the same rotation. Equality between quaternions is itself
 * tolerant, accepting 0.1 degrees and rejecting 0.2 in the cases below, so tests that need finer
 * precision use Angle or look at components directly. Angles are in degrees throughout.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace engine {

// Has to live in the namespace of Quaternion for GoogleTest to find it by argument-dependent
// lookup; the unnamed namespace below would not be searched.
static void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance) {
    const float d = std::fmax(std::fabs(actual.x - expected.x),
                              std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Difference of two headings, ignoring whole turns (359.99 is next to 0).
float AngleDelta(float a, float b) {
    // The remainder lies in 0 to 360 and is folded at 180 to take the shorter way round: 359.99
    // against 0 gives 0.01, and 350 against 10 gives 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

bool IsUnit(Quaternion q) {
    // The dot product with itself is the squared length, so the root can be skipped; the bound
    // allows an error of about 5e-6 in the length.
    return std::fabs(Quaternion::Dot(q, q) - 1.0f) < 1e-5f;
}

TEST(QuaternionTest, TurnsAreRightHanded) {
    struct Case {
        const char* name;
        Quaternion q;
        Vector3 in;
        Vector3 out;
    };
    // The expected vectors follow from the cyclic order of a right-handed frame: z turns x to y, x
    // turns y to z, and y turns z to x. An angle of 810 leaves 90 after two full circles, and a
    // zero axis has no direction to turn about, so it must yield the identity.
    const Case cases[] = {
        {"+90 about z, Euler", Quaternion::Euler(0, 0, 90), {1, 0, 0}, {0, 1, 0}},
        {"+90 about z, AngleAxis", Quaternion::AngleAxis(90, Vector3::Forward()), {1, 0, 0}, {0, 1, 0}},
        {"+90 about x", Quaternion::Euler(90, 0, 0), {0, 1, 0}, {0, 0, 1}},
        {"+90 about y", Quaternion::Euler(0, 90, 0), {0, 0, 1}, {1, 0, 0}},
        {"-90 about z", Quaternion::Euler(0, 0, -90), {1, 0, 0}, {0, -1, 0}},
        {"180 about z", Quaternion::Euler(0, 0, 180), {1, 2, 3}, {-1, -2, 3}},
        {"axis length does not matter", Quaternion::AngleAxis(90, {0, 0, 25}), {1, 0, 0}, {0, 1, 0}},
        {"turns past a full circle", Quaternion::Euler(0, 0, 720 + 90), {1, 0, 0}, {0, 1, 0}},
        {"identity", Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
        {"zero axis is no turn", Quaternion::AngleAxis(45, Vector3::Zero()), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_TRUE(VectorNear(c.q * c.in, c.out, 1e-5f)) << c.name;
}

// In the first check the z turn is zero, the x turn takes +y to +z, and the y turn then takes +z
// to +x.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Order matters here: z-first ends on +x, y-first would end on +z.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(90, 90, 0) * Vector3{0, 1, 0}, {1, 0, 0}, 1e-5f));

    const float angles[][3] = {{90, 90, 90}, {30, -45, 60}, {-120, 10, 200}, {0, 180, 90}};
    const Vector3 v{0.3f, -1.2f, 2.0f};
    for (const auto& a : angles) {
        const Quaternion qx = Quaternion::AngleAxis(a[0], Vector3::Right());
        const Quaternion qy = Quaternion::AngleAxis(a[1], Vector3::Up());
        const Quaternion qz = Quaternion::AngleAxis(a[2], Vector3::Forward());
        // The three turns are applied to the vector one at a time, so the expected value does not
        // depend on quaternion multiplication being right.
        EXPECT_TRUE(VectorNear(Quaternion::Euler(a[0], a[1], a[2]) * v, qy * (qx * (qz * v)), 1e-5f))
            << a[0] << ", " << a[1] << ", " << a[2];
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;  // the canonical angles EulerAngles reports
    };
    // Reported angles lie in 0 up to but not including 360, so -45 comes back as 315. An x of 120
    // becomes 60 with y and z both turned by 180. In gimbal lock z is reported as 0: at x = 90, y
    // = 30 and z = 20 leave y = 30 - 20 = 10, while at x = -90 they give y = 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 0, 270}, {0, 0, 270}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 0, 359.9f}, {0, 0, 359.9f}},
        {{0, 0, 360}, {0, 0, 0}},
        {{0, 0, 750}, {0, 0, 30}},
        {{0, 0, -0.001f}, {0, 0, 359.999f}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}},
        {{10, -20, -30}, {10, 340, 330}},
        // x beyond 90 is reported the other way round.
        {{120, 0, 0}, {60, 180, 180}},
        // Gimbal lock: z is folded into y (x = +90 subtracts it, x = -90 adds it).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in.x, c.in.y, c.in.z);
        const Vector3 e = q.EulerAngles();
        const char* axis[] = {"x", "y", "z"};
        const float got[] = {e.x, e.y, e.z};
        const float want[] = {c.out.x, c.out.y, c.out.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f) << axis[i] << " of " << c.in.x << ", " << c.in.y << ", " << c.in.z;
            EXPECT_LT(got[i], 360.0f) << axis[i] << " of " << c.in.x << ", " << c.in.y << ", " << c.in.z;
            // Compared around the circle, because rounding may report an angle of 0 as a value
            // just under 360, and both are acceptable.
            EXPECT_LT(AngleDelta(got[i], want[i]), 1e-3f)
                << axis[i] << " of " << c.in.x << ", " << c.in.y << ", " << c.in.z << ": got " << got[i];
        }
        // Equality here means the same rotation, so it holds even where the reported angles differ
        // from the input and when the rebuilt quaternion has the opposite sign.
        EXPECT_EQ(Quaternion::Euler(e.x, e.y, e.z), q) << c.in.x << ", " << c.in.y << ", " << c.in.z;
        // ZAngle must agree with the z of EulerAngles, including the gimbal lock cases where that
        // is 0.
        EXPECT_FLOAT_EQ(q.ZAngle(), e.z);
    }
}

TEST(QuaternionTest, EulerAnglesNearGimbalLockStillDescribeTheSameRotation) {
    // The values approach 90 from both sides and come close to -90. Only the rebuilt rotation is
    // compared, since near the lock y and z can trade amounts without changing the rotation much.
    for (float x : {89.0f, 89.9f, 89.99f, 89.999f, 90.0f, -89.99f, 90.01f}) {
        const Quaternion q = Quaternion::Euler(x, 10, 20);
        const Vector3 e = q.EulerAngles();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e.x, e.y, e.z), q), 0.1f) << "x=" << x;
    }
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
    const Quaternion aboutZ = Quaternion::Euler(0, 0, 90);
    const Quaternion aboutX = Quaternion::Euler(90, 0, 0);
    const Vector3 v{0, 1, 0};
    // Turning about x first takes +y to +z, which the z turn leaves alone. In the other order the
    // z turn takes +y to -x, which the x turn leaves alone.
    EXPECT_TRUE(VectorNear((aboutZ * aboutX) * v, {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(VectorNear((aboutX * aboutZ) * v, {-1, 0, 0}, 1e-5f));
    EXPECT_TRUE(VectorNear((aboutZ * aboutX) * v, aboutZ * (aboutX * v), 1e-5f));
    // Angles about one axis add up.
    EXPECT_EQ(Quaternion::Euler(0, 0, 30) * Quaternion::Euler(0, 0, 60), aboutZ);
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion rotations[] = {Quaternion::Identity(), Quaternion::Euler(0, 0, 90),
                                    Quaternion::Euler(30, -45, 160), Quaternion::AngleAxis(-10, {1, 1, 0})};
    const Vector3 v{2.0f, -1.0f, 0.5f};
    for (const Quaternion& q : rotations) {
        const Quaternion inv = Quaternion::Inverse(q);
        EXPECT_EQ(q * inv, Quaternion::Identity()) << ::testing::PrintToString(q);
        EXPECT_EQ(inv * q, Quaternion::Identity()) << ::testing::PrintToString(q);
        EXPECT_TRUE(VectorNear(inv * (q * v), v, 1e-5f)) << ::testing::PrintToString(q);
    }
    // Not just the conjugate: a scaled quaternion still inverts to the identity product.
    const Quaternion scaled{0.0f, 0.0f, 2.0f, 2.0f};
    // The squared length is 8, so the inverse is the conjugate divided by 8, (0, 0, -0.25, 0.25),
    // and w becomes 2 * 0.25 + 2 * 0.25 = 1. The bare conjugate would give 8.
    const Quaternion p = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
    EXPECT_NEAR(p.w, 1.0f, 1e-6f);
    const Quaternion zero{0, 0, 0, 0};
    // A zero quaternion has no inverse; the identity is returned instead of a division by zero.
    EXPECT_EQ(Quaternion::Inverse(zero), Quaternion::Identity());
}

TEST(QuaternionTest, EqualityMeansSameRotation) {
    struct Case {
        const char* name;
        Quaternion a;
        Quaternion b;
        bool equal;
    };
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The pair at 0.1 and 0.2 degrees brackets the tolerance, so changing it noticeably breaks one
    // of them. NaN must compare unequal even to itself.
    const Case cases[] = {
        {"same", q, q, true},
        {"negated is the same rotation", q, {-q.x, -q.y, -q.z, -q.w}, true},
        {"0.1 degrees apart", Quaternion::Identity(), Quaternion::AngleAxis(0.1f, Vector3::Up()), true},
        {"0.2 degrees apart", Quaternion::Identity(), Quaternion::AngleAxis(0.2f, Vector3::Up()), false},
        {"360 turn is the same rotation", Quaternion::Identity(), Quaternion::Euler(0, 0, 360), true},
        {"different", Quaternion::Euler(0, 0, 90), Quaternion::Euler(0, 90, 0), false},
        {"NaN", {kNaN, 0, 0, 1}, {kNaN, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        // Inequality has to be the exact opposite of equality, for the NaN case too.
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(QuaternionTest, AngleBetweenRotations) {
    struct Case {
        const char* name;
        Quaternion a;
        Quaternion b;
        float degrees;
        float tolerance;
    };
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Angles follow the shorter way, so 10 and 350 are 20 apart and 180 is the largest result. For
    // the tiny case the cosine of half the angle is about 1 - 4e-9, which rounds to 1 in float, so
    // taking acos of the dot product would report 0.
    const Case cases[] = {
        {"same", q, q, 0.0f, 1e-3f},
        {"negated", q, {-q.x, -q.y, -q.z, -q.w}, 0.0f, 1e-3f},
        {"across zero", Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350), 20.0f, 1e-3f},
        {"opposite", Quaternion::Identity(), Quaternion::Euler(0, 180, 0), 180.0f, 1e-3f},
        {"quarter turn about a tilted axis", q, q * Quaternion::AngleAxis(90, {1, 2, 3}), 90.0f, 1e-3f},
        // Small angles must not vanish into acos rounding.
        {"tiny", Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Forward()), 0.01f, 1e-5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, c.tolerance) << c.name;
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.degrees, c.tolerance) << c.name << " (swapped)";
    }
}

TEST(QuaternionTest, SlerpEndpointsClampingAndShortestPath) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 100, 5);
    struct Case {
        float t;
        Quaternion expected;
    };
    // Values of t outside 0 to 1 are clamped, so -1 gives a and 3 gives b.
    const Case cases[] = {{0.0f, a}, {1.0f, b}, {-1.0f, a}, {3.0f, b}};
    for (const Case& c : cases) {
        const Quaternion r = Quaternion::Slerp(a, b, c.t);
        EXPECT_LT(Quaternion::Angle(r, c.expected), 1e-3f) << "t=" << c.t;
        EXPECT_TRUE(IsUnit(r)) << "t=" << c.t;
    }

    // Constant speed: a quarter of the way is a quarter of the angle.
    const float total = Quaternion::Angle(a, b);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), total * 0.25f, 1e-3f);

    EXPECT_NEAR(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 0, 90), 0.5f).ZAngle(), 45.0f,
                1e-3f);
    // 10 -> 350 goes through 0, not through 180.
    EXPECT_LT(AngleDelta(
                  Quaternion::Slerp(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350), 0.5f).ZAngle(),
                  0.0f),
              1e-3f);
    // -b is b, so the blend stays put instead of swinging a full turn.
    const Quaternion negA{-a.x, -a.y, -a.z, -a.w};
    // The components of a and -a are opposite, so blending them without first flipping one sign
    // would cancel to zero at the midpoint.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negA, 0.5f), a), 1e-3f);
    // Nearly identical inputs take the straight blend and must still come back normalized.
    const Quaternion near = a * Quaternion::AngleAxis(0.01f, Vector3::Up());
    const Quaternion mid = Quaternion::Slerp(a, near, 0.5f);
    EXPECT_TRUE(IsUnit(mid));
    // Half of the 0.01 degree step, checked with a tolerance fine enough to tell the midpoint from
    // either end.
    EXPECT_NEAR(Quaternion::Angle(a, mid), 0.005f, 1e-4f);
}

TEST(QuaternionTest, NormalizeHandlesDegenerateInput) {
    // The length of (3, 4) is 5, giving 0.6 and 0.8.
    const Quaternion n = Quaternion::Normalize({0.0f, 0.0f, 3.0f, 4.0f});
    EXPECT_FLOAT_EQ(n.z, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
    // A zero, a far too short and a NaN quaternion have no usable direction, and all fall back to
    // the identity.
    for (const Quaternion& bad :
         {Quaternion{0, 0, 0, 0}, Quaternion{1e-7f, 0, 0, 0}, Quaternion{kNaN, 0, 0, 1}}) {
        const Quaternion r = Quaternion::Normalize(bad);
        // Components are compared exactly because quaternion equality would also accept a slightly
        // different rotation.
        EXPECT_TRUE(r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1) << ::testing::PrintToString(bad);
    }
}

}  // namespace
}  // namespace engine
