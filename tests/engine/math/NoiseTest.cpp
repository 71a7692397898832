/*
 * Checks Noise::Perlin at reference points, on the integer lattice, over a dense sweep and on odd
 * input. Results are expected within 0 to 1, with 0.5 as the middle and as the answer for NaN or
 * infinite coordinates.
 */
#include "engine/math/Noise.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Noise, PerlinMatchesReferenceValues) {
    // From an independent double-precision implementation of the documented algorithm; the points are
    // exact binary fractions, so float arithmetic stays within a few ulps of them.
    struct Case {
        float x, y, expected;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.25f},
        {1.25f, 3.75f, 0.550042152f},
        {-2.5f, 0.75f, 0.681030273f},
        {10.125f, -4.875f, 0.629903594f},
        {255.5f, 17.25f, 0.693969727f},
        {0.25f, 0.25f, 0.445563316f},
        {100.125f, 200.5f, 0.307985306f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Noise::Perlin(c.x, c.y), c.expected, 1e-6f) << c.x << ", " << c.y;
}

TEST(Noise, PerlinIsHalfOnTheLatticeAndStaysInRange) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) EXPECT_EQ(Noise::Perlin(float(x), float(y)), 0.5f) << x << ", " << y;
    // Each starts at the opposite end of the range, so the first sample replaces both.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 40; ++j) {
            // The fractional steps land at varying places within the cells, covering x from -20 to
            // about 34.7 and y from 0 to about 11.3.
            const float v = Noise::Perlin(i * 0.137f - 20.0f, j * 0.291f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    EXPECT_LT(low, 0.2f) << "the range is used, not just its middle";
    EXPECT_GT(high, 0.8f);
}

TEST(Noise, PerlinIsSmoothPeriodicAndSafeOnOddInput) {
    EXPECT_NEAR(Noise::Perlin(3.3f, 1.7f), Noise::Perlin(3.3001f, 1.7f), 1e-3f);
    // The pattern repeats every 256 units on each axis. These sums are exact in float, so the
    // results must be identical.
    EXPECT_EQ(Noise::Perlin(1.25f, 3.75f), Noise::Perlin(1.25f + 256.0f, 3.75f - 512.0f));
    EXPECT_EQ(Noise::Perlin(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
    EXPECT_EQ(Noise::Perlin(1.0f, std::numeric_limits<float>::infinity()), 0.5f);
    // Coordinates this large must still give a value in range; which value is left open.
    const float huge = Noise::Perlin(3e38f, -3e38f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 1.0f);
}

}  // namespace
}  // namespace engine
