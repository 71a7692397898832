/*
 * Checks the arithmetic of pulling a value past a range and springing it back. The clamp is tested
 * through a table, and the spring by one step worked out by hand and then by long runs, in which
 * the caller carries value and velocity from one call to the next.
 */
#include "src/foundation/util/RubberbandUtility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

// The free share is measured at the new value and scales the step: going from -0.1 to -0.3 ends
// 0.3 outside, which leaves 40 % of the 0.5 allowance, so the step of -0.2 shrinks to -0.08 and
// gives -0.18.
TEST(RubberbandUtility, SoftClampResistsLeavingTheRange) {
    struct Case {
        float oldValue, newValue, expected;
    };
    // Range [0, 1] with an allowance of 0.5 on each side.
    const Case cases[] = {
        {0.5f, 0.8f, 0.8f},                 // inside: as given
        {1, 1.2f, 1.12f},                   // 60 % of the allowance is still free
        {-0.1f, -0.3f, -0.18f}, {1, 3, 1},  // nothing of the allowance is free: no movement
        {2, 2.1f, 1.5f},                    // never beyond the allowance
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RubberbandUtility::SoftClamp(c.oldValue, c.newValue, 0, 1, 0.5f), c.expected, 1e-6f)
            << c.oldValue << " -> " << c.newValue;
}

TEST(RubberbandUtility, ReturnToRangeLeavesValuesInsideAlone) {
    float velocity = 3.5f;
    // Starts as the opposite of the expected answer, so the check fails if the call leaves the
    // flag unwritten.
    bool outside = true;
    EXPECT_EQ(RubberbandUtility::ReturnToRange(0.5f, 0, 1, 1, 0.2f, velocity, outside), 0.5f);
    EXPECT_FALSE(outside);
    EXPECT_EQ(velocity, 3.5f);
    RubberbandUtility::ReturnToRange(1.5f, 0, 1, 1, 0.2f, velocity, outside);
    EXPECT_TRUE(outside);
}

TEST(RubberbandUtility, SmoothDampFirstStepMatchesTheSpring) {
    float velocity = 0;
    const float out = RubberbandUtility::SmoothDamp(10, 0, velocity, 1, 0.1f);
    // omega 2, x 0.2: k = 1 / (1 + 0.2 + 0.0192 + 0.00188)
    const float k = 1.0f / (1.0f + 0.2f + 0.48f * 0.2f * 0.2f + 0.235f * 0.2f * 0.2f * 0.2f);
    // Here temp is 2 and k about 0.819, so the value lands near 9.83 with a velocity near -3.28.
    const float temp = (0 + 2.0f * 10) * 0.1f;
    EXPECT_FLOAT_EQ(out, (10 + temp) * k);
    EXPECT_FLOAT_EQ(velocity, (0 - 2.0f * temp) * k);
}

TEST(RubberbandUtility, SmoothDampSettlesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    const Case cases[] = {{10, 0, 0.3f, 1.0f / 60}, {-5, 5, 0.1f, 0.05f}, {0, 1, 0, 0.02f}, {3, 3, 1, 0.1f}};
    for (const Case& c : cases) {
        float value = c.from, velocity = 0;
        const bool rising = c.to > c.from;
        // Velocity lives outside this loop because the spring continues from it; resetting it
        // would restart the motion at each step.
        for (int i = 0; i < 600; ++i) {
            value = RubberbandUtility::SmoothDamp(value, c.to, velocity, c.smoothTime, c.dt);
            // The pair 3 to 3 counts as not rising, so it may not drop below 3.
            if (rising)
                ASSERT_LE(value, c.to) << "step " << i;
            else
                ASSERT_GE(value, c.to) << "step " << i;
        }
        EXPECT_NEAR(value, c.to, 1e-4f) << c.from << " -> " << c.to;
    }
    float velocity = 0;
    EXPECT_NEAR(RubberbandUtility::SmoothDamp(0, 1, velocity, 0, 1), 1.0f, 1e-6f)
        << "a zero smooth time arrives at once";
}

}  // namespace
}  // namespace Tavo
