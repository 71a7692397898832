/*
 * Checks FloatCurve evaluation, key ordering and LastKeyTime against values worked out by hand.
 * Each key is four numbers, which the expected values treat as time, value, incoming tangent and
 * outgoing tangent. Times outside the keys are expected to hold the nearest end value, with no
 * extrapolation along the tangents.
 */
#include "engine/math/FloatCurve.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Key = FloatCurve::Key;
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FloatCurve, EvaluatesHandComputedCases) {
    const FloatCurve constant({{0, 2, 0, 0}, {1, 2, 0, 0}});
    const FloatCurve linear({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const FloatCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // A rise and fall over a segment of length 2: the tangents are scaled by the segment length.
    const FloatCurve hump({{0, 0, 0, 1}, {2, 0, -1, 0}});
    // The second segment has length 2, so time 2 is its midpoint; with flat tangents the result is
    // halfway from 10 to 0, which is 5.
    const FloatCurve threeKeys({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}});
    // An infinite outgoing tangent holds the left value for the whole segment: 1 at time 0.99,
    // then 5 exactly at time 1.
    const FloatCurve step({{0, 1, 0, kInf}, {1, 5, 0, 0}});
    const FloatCurve single({{4, 7, 3, 3}});
    struct Case {
        const char* name;
        // Held by reference, so the curves declared above must outlive the table.
        const FloatCurve& curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"constant inside", constant, 0.5f, 2.0f},
        {"constant before", constant, -3.0f, 2.0f},
        {"linear quarter", linear, 0.25f, 0.25f},
        {"linear three quarters", linear, 0.75f, 0.75f},
        {"linear at the first key", linear, 0.0f, 0.0f},
        {"linear at the last key", linear, 1.0f, 1.0f},
        {"linear before the first key", linear, -1.0f, 0.0f},
        {"linear after the last key", linear, 2.0f, 1.0f},
        {"smooth quarter", smooth, 0.25f, 0.15625f},  // 3s² - 2s³
        {"smooth half", smooth, 0.5f, 0.5f},
        {"smooth three quarters", smooth, 0.75f, 0.84375f},
        {"hump middle", hump, 1.0f, 0.5f},  // h10·2 + h11·(-2) = 0.125·2 + (-0.125)·(-2)
        {"second segment", threeKeys, 2.0f, 5.0f},
        {"key between segments", threeKeys, 1.0f, 10.0f},
        {"infinite tangent steps", step, 0.99f, 1.0f},
        {"step reaches the next key", step, 1.0f, 5.0f},
        {"single key before", single, 0.0f, 7.0f},
        {"single key after", single, 9.0f, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time), c.expected) << c.name << " at t=" << c.time;
}

TEST(FloatCurve, EmptyAndNaN) {
    const FloatCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.LastKeyTime(), 0.0f);
    const FloatCurve linear({{0, 0, 1, 1}, {1, 1, 1, 1}});
    // A NaN time must come out as NaN rather than being clamped to an end key.
    EXPECT_TRUE(std::isnan(linear.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(FloatCurve, KeysAreOrderedByTimeAndTheLastGivesTheLength) {
    // Keys are passed as 2, 0, 1 so that the sorting is really exercised.
    const FloatCurve curve({{2, 20, 0, 0}, {0, 0, 0, 0}, {1, 10, 0, 0}});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
    EXPECT_EQ(curve.LastKeyTime(), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
}

}  // namespace
}  // namespace engine
