/*
 * Checks the polygon's edges, signed distance and overlap tests against unit squares whose results
 * can be worked out by hand. Distances are negative inside and positive outside, and the tolerance
 * of the overlap tests is compared with the same kind of signed gap, so a negative tolerance
 * demands real depth.
 */
#include "src/parts/geometry/ConvexPolygon.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

using engine::Vector2;
using Tavo::ConvexPolygon;

namespace {

// Corners run counterclockwise from the lower left. The expected edges below depend on this order.
ConvexPolygon Square(Vector2 corner, float size = 1.0f) {
    return ConvexPolygon(
        {corner, corner + Vector2(size, 0), corner + Vector2(size, size), corner + Vector2(0, size)});
}

}  // namespace

TEST(ConvexPolygon, EdgesRunBackFromEachCorner) {
    const ConvexPolygon square = Square({0, 0});
    // Edge k is corner k minus the next corner, wrapping at the end: (0,0) - (1,0) = (-1,0) first,
    // and (0,1) - (0,0) = (0,1) last.
    const std::vector<Vector2> want = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    ASSERT_EQ(square.edges().size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_FLOAT_EQ(square.edges()[k].x, want[k].x) << k;
        EXPECT_FLOAT_EQ(square.edges()[k].y, want[k].y) << k;
    }
}

TEST(ConvexPolygon, SignedDistance) {
    struct Case {
        const char* what;
        Vector2 point;
        float want;
    };
    // The point (3, 2) lies 2 beyond the right side and 1 beyond the top, so the result is 2,
    // although the corner is about 2.24 away.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, -0.5f},
        {"inside, near the top", {0.5f, 0.9f}, -0.1f},
        {"on a side", {1.0f, 0.5f}, 0.0f},
        {"right of it", {2.0f, 0.5f}, 1.0f},
        // Past a corner the axes give a lower bound: the farther of the two side lines.
        {"beyond a corner", {3.0f, 2.0f}, 2.0f},
    };
    const ConvexPolygon square = Square({0, 0});
    for (const Case& c : cases) EXPECT_NEAR(square.GetSignedDistance(c.point), c.want, 1e-6f) << c.what;
    // A polygon without corners is infinitely far from the point, so it cannot win a search for
    // the nearest one.
    EXPECT_EQ(ConvexPolygon({}).GetSignedDistance({0, 0}), std::numeric_limits<float>::infinity());
}

TEST(ConvexPolygon, OverlapRespectsTheTolerance) {
    struct Case {
        const char* what;
        Vector2 secondCorner;
        float tolerance;
        bool overlap;
    };
    // Squares overlap when their gap is at most the tolerance. A shared edge has gap 0 and passes
    // at 0 but not at -0.01; a depth of 0.05 is a gap of -0.05, which is above -0.08 and fails.
    const Case cases[] = {
        {"sharing an edge, tolerance 0", {1, 0}, 0.0f, true},
        {"sharing an edge, tolerance -0.01", {1, 0}, -0.01f, false},
        {"0.01 apart, tolerance 0.05", {1.01f, 0}, 0.05f, true},
        {"0.1 apart, tolerance 0.05", {1.1f, 0}, 0.05f, false},
        {"0.05 deep, tolerance -0.08", {0.95f, 0}, -0.08f, false},
        {"0.1 deep, tolerance -0.08", {0.9f, 0}, -0.08f, true},
        {"diagonal neighbour apart", {1.05f, 1.05f}, 0.0f, false},
        {"same square", {0, 0}, 0.0f, true},
    };
    const ConvexPolygon first = Square({0, 0});
    for (const Case& c : cases) {
        const ConvexPolygon second = Square(c.secondCorner);
        EXPECT_EQ(ConvexPolygon::Overlap(first, second, c.tolerance), c.overlap) << c.what;
        // The answer must not depend on which polygon comes first.
        EXPECT_EQ(ConvexPolygon::Overlap(second, first, c.tolerance), c.overlap) << c.what << ", swapped";
    }
}

TEST(ConvexPolygon, OverlapSegment) {
    struct Case {
        const char* what;
        Vector2 a, b;
        float tolerance;
        bool overlap;
    };
    // The slanted segments lie on x + y = 2.3 and x + y = 1.9, while the corner (1, 1) sums to 2.
    // The first passes outside, although its x and y ranges both overlap the square's, and the
    // second cuts the corner.
    const Case cases[] = {
        {"through the middle", {-1, 0.5f}, {2, 0.5f}, 0.0f, true},
        {"ending inside", {-1, 0.5f}, {0.5f, 0.5f}, 0.0f, true},
        {"stopping short", {-1, 0.5f}, {-0.2f, 0.5f}, 0.0f, false},
        {"stopping short, within the tolerance", {-1, 0.5f}, {-0.2f, 0.5f}, 0.3f, true},
        // Only the segment's own axis separates a slanted segment passing a corner.
        {"past a corner", {1.5f, 0.8f}, {0.8f, 1.5f}, 0.0f, false},
        {"clipping a corner", {1.2f, 0.7f}, {0.7f, 1.2f}, 0.0f, true},
    };
    const ConvexPolygon square = Square({0, 0});
    for (const Case& c : cases)
        EXPECT_EQ(ConvexPolygon::OverlapSegment(square, c.a, c.b, c.tolerance), c.overlap) << c.what;
}

TEST(ConvexPolygon, IntervalDistance) {
    EXPECT_FLOAT_EQ(ConvexPolygon::IntervalDistance(0, 1, 3, 4), 2.0f);
    EXPECT_FLOAT_EQ(ConvexPolygon::IntervalDistance(3, 4, 0, 1), 2.0f);
    // Overlapping intervals give minus the shared length: 1 - 2 = -1.
    EXPECT_FLOAT_EQ(ConvexPolygon::IntervalDistance(0, 2, 1, 3), -1.0f);
}
