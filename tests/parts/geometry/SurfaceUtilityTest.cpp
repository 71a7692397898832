/*
 * Checks the segment geometry in SurfaceUtility: when two surfaces count as touching, whether
 * segments cross, and how far apart they are. SurfacesConnect returns its verdict and also writes
 * the shared length and a contact point through references. Its list form tries pairs of segments
 * until one touches.
 */
#include "src/parts/geometry/SurfaceUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

// A unit segment centred on `centre` at `degrees` from +x.
Line2 UnitSegment(Vector2 centre, float degrees) {
    // Half the direction vector is taken to each side of the centre, so two such segments with one
    // centre cross at their middles and differ only in angle.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vector2 half(std::cos(radians) / 2, std::sin(radians) / 2);
    return {centre - half, centre + half};
}

TEST(SurfaceUtilityTest, SegmentsTouchWhenNearlyParallelCloseAndOverlappingEnough) {
    struct Case {
        const char* name;
        Line2 a;
        Line2 b;
        bool touch;
    };
    // The cases come in pairs on either side of a limit: shared length 0.04 against 0.05, angle 4
    // against 6 degrees, gap 0.04 against 0.06. At 176 degrees the segment is 4 degrees from
    // parallel but points the other way, so direction does not matter. A segment of zero length
    // touches nothing.
    const Case cases[] = {
        {"same line, 0.04 shared", {{0, 0}, {1, 0}}, {{0.96f, 0}, {2, 0}}, false},
        {"same line, 0.05 shared", {{0, 0}, {1, 0}}, {{0.95f, 0}, {2, 0}}, true},
        {"crossing at 4 degrees", UnitSegment({0, 0}, 0), UnitSegment({0, 0}, 4), true},
        {"crossing at 6 degrees", UnitSegment({0, 0}, 0), UnitSegment({0, 0}, 6), false},
        {"crossing at 176 degrees", UnitSegment({0, 0}, 0), UnitSegment({0, 0}, 176), true},
        {"parallel 0.04 apart", {{0, 0}, {1, 0}}, {{0, 0.04f}, {1, 0.04f}}, true},
        {"parallel 0.06 apart", {{0, 0}, {1, 0}}, {{0, 0.06f}, {1, 0.06f}}, false},
        {"parallel 0.06 apart, opposite directions", {{0, 0}, {1, 0}}, {{1, 0.06f}, {0, 0.06f}}, false},
        {"same line, apart", {{0, 0}, {1, 0}}, {{1.2f, 0}, {2, 0}}, false},
        {"a point against a segment", {{0.5f, 0}, {0.5f, 0}}, {{0, 0}, {1, 0}}, false},
    };
    for (const Case& c : cases) {
        float overlap = -1;
        Vector2 point;
        EXPECT_EQ(SurfaceUtility::SurfacesConnect(c.a, c.b, overlap, point), c.touch) << c.name;
    }
    float overlap = 0;
    Vector2 point;
    ASSERT_TRUE(
        SurfaceUtility::SurfacesConnect(Line2({0, 0}, {1, 0}), Line2({0.5f, 0}, {3, 0}), overlap, point));
    // The segments share x from 0.5 to 1, which is 0.5 long, and the reported point is the middle
    // of that stretch.
    EXPECT_FLOAT_EQ(overlap, 0.5f);
    EXPECT_EQ(point, Vector2(0.75f, 0));
}

TEST(SurfaceUtilityTest, ListsStopAtTheFirstTouchingPair) {
    const std::vector<Line2> a{{{0, 5}, {1, 5}}, {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}};
    const std::vector<Line2> b{{{0.5f, 1}, {3, 1}}, {{0.8f, 0}, {3, 0}}};
    float overlap = 0;
    Vector2 point;
    // The first list is the outer loop. Its segment at y = 0 meets b's second with 0.2 shared
    // before its segment at y = 1 is tried, though that one shares 0.5 with b's first. The result
    // is thus the first match, not the longest.
    ASSERT_TRUE(SurfaceUtility::SurfacesConnect(a, b, overlap, point));
    EXPECT_NEAR(overlap, 0.2f, 1e-5f) << "a's second segment against b's second comes first";
    EXPECT_FALSE(SurfaceUtility::SurfacesConnect(std::vector<Line2>{}, b, overlap, point));
    // The earlier 0.2 is overwritten: with an empty list the overlap is reset to 0.
    EXPECT_EQ(overlap, 0);
}

TEST(SurfaceUtilityTest, IntersectAndDistances) {
    EXPECT_TRUE(SurfaceUtility::Intersect({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}));
    EXPECT_TRUE(SurfaceUtility::Intersect({{0, 0}, {2, 0}}, {{2, 0}, {3, 1}})) << "a shared end";
    EXPECT_TRUE(SurfaceUtility::Intersect({{0, 0}, {2, 0}}, {{1, 0}, {1, 1}})) << "an end on the other";
    // Lying on one line is not enough; the segments must also reach each other.
    EXPECT_FALSE(SurfaceUtility::Intersect({{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}));
    EXPECT_FALSE(SurfaceUtility::Intersect({{0, 0}, {1, 0}}, {{0, 1}, {1, 2}}));
    EXPECT_FLOAT_EQ(SurfaceUtility::PointSegmentDistance({{0, 0}, {2, 0}}, {1, 3}), 3);
    // Past the end of the segment, the distance is to the end point (2, 0): 3 across and 4 up give
    // 5. The zero-length segment below is treated as a point, with the same 3 and 4.
    EXPECT_FLOAT_EQ(SurfaceUtility::PointSegmentDistance({{0, 0}, {2, 0}}, {5, 4}), 5);
    EXPECT_FLOAT_EQ(SurfaceUtility::PointSegmentDistance({{1, 1}, {1, 1}}, {4, 5}), 5);
    // The closest points are the ends (2, 0) and (3, 1), one apart on each axis.
    EXPECT_FLOAT_EQ(SurfaceUtility::SegmentDistance({{0, 0}, {2, 0}}, {{3, 1}, {3, 5}}), std::sqrt(2.0f));
}

}  // namespace
}  // namespace Tavo
