#include "src/world/maps/MapDrawer.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(MapDrawerFades, RiseQuadraticallyBetweenTheBoundsInEitherDirection) {
    struct Case {
        double x, a, b;
        float in;
    };
    const Case cases[] = {
        {0.0, 0.0, 10.0, 0.0f},          {5.0, 0.0, 10.0, 0.25f}, {10.0, 0.0, 10.0, 1.0f},
        {-5.0, 0.0, 10.0, 0.0f},         {30.0, 0.0, 10.0, 1.0f}, {7.5, 10.0, 0.0, 0.0625f},
        {0.0, 10.0, 0.0, 1.0f},          {12.0, 10.0, 0.0, 0.0f}, {4.0, 4.0, 4.0, 0.0f},
        {1.5e11, 1.0e11, 2.0e11, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MapDrawer::GetFadeIn(c.x, c.a, c.b), c.in) << c.x << " " << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(MapDrawer::GetFadeOut(c.x, c.a, c.b), 1.0f - c.in) << c.x << " " << c.a << " " << c.b;
    }
}

TEST(MapDrawerFades, BoundsEqualInSinglePrecisionCountAsEqual) {
    // 1e12 and 1e12 + 1 are one float: no division by zero, the item is simply shown.
    EXPECT_EQ(MapDrawer::GetFadeIn(1.0e12, 1.0e12, 1.0e12 + 1.0), 0.0f);
    EXPECT_EQ(MapDrawer::GetFadeOut(1.0e12, 1.0e12, 1.0e12 + 1.0), 1.0f);
}

}  // namespace
}  // namespace Tavo
