/*
 * Evaluates gradients at chosen times and compares the blended result. Colour keys and alpha keys
 * are two independent lists, each interpolated linearly between its neighbouring keys and held
 * constant beyond its ends. A missing list falls back to white or to full opacity.
 */
#include "engine/math/ColorGradient.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares with a tolerance of a few float steps, since blending may round. NaN fails here, so
// that case is tested separately.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST(ColorGradient, BlendsColourAndAlphaKeysSeparately) {
    // Red to blue over [0, 1]; alpha 0 at 0.5 rising to 1 at 1 (the colour keys' alpha is not used).
    const ColorGradient gradient({{0.0f, Color(1, 0, 0, 0.2f)}, {1.0f, Color(0, 0, 1, 0.2f)}},
                                 {{0.5f, 0.0f}, {1.0f, 1.0f}});
    const ColorGradient empty;
    const ColorGradient colourOnly({{0.0f, Color(0, 0, 0)}, {2.0f, Color(1, 1, 1)}}, {});
    // At time 2 the segment from 1 to 3 applies: (2 - 1) / (3 - 1) = 0.5, which gives green 0.5.
    // The single alpha key holds at all times.
    const ColorGradient threeKeys({{0.0f, Color(0, 0, 0)}, {1.0f, Color(1, 0, 0)}, {3.0f, Color(1, 1, 0)}},
                                  {{0.0f, 0.5f}});
    struct Case {
        const char* name;
        const ColorGradient& gradient;
        float time;
        Color expected;
    };
    // At 0.75 red is 1 - 0.75 = 0.25, while alpha runs on its own span: (0.75 - 0.5) / (1 - 0.5) =
    // 0.5.
    const Case cases[] = {
        {"start", gradient, 0.0f, Color(1, 0, 0, 0)},
        {"quarter", gradient, 0.25f, Color(0.75f, 0, 0.25f, 0)},
        {"three quarters", gradient, 0.75f, Color(0.25f, 0, 0.75f, 0.5f)},
        {"end", gradient, 1.0f, Color(0, 0, 1, 1)},
        {"before the first keys", gradient, -1.0f, Color(1, 0, 0, 0)},
        {"after the last keys", gradient, 5.0f, Color(0, 0, 1, 1)},
        {"no keys is opaque white", empty, 0.3f, Color(1, 1, 1, 1)},
        {"no alpha keys is opaque", colourOnly, 0.5f, Color(0.25f, 0.25f, 0.25f, 1)},
        {"second segment", threeKeys, 2.0f, Color(1, 0.5f, 0, 0.5f)},
    };
    for (const Case& c : cases) ExpectColor(c.gradient.Evaluate(c.time), c.expected, c.name);
}

TEST(ColorGradient, KeysAreOrderedAndNaNGivesNaN) {
    // Given in reverse; finding a segment relies on ascending times, so the constructor has to
    // sort.
    const ColorGradient gradient({{1.0f, Color(0, 0, 1)}, {0.0f, Color(1, 0, 0)}}, {});
    EXPECT_EQ(gradient.colorKeys()[0].time, 0.0f);
    ExpectColor(gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1), "sorted keys");
    // NaN compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(gradient.Evaluate(std::numeric_limits<float>::quiet_NaN()).r));
}

}  // namespace
}  // namespace engine
