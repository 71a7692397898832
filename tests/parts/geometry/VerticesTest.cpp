/*
 * Checks a polygon's signed area, its winding and the wrapping of neighbour lookups. The area is
 * positive for counter-clockwise points and negative for clockwise ones, and forcing the winding
 * shows in which point comes first afterwards.
 */
#include "src/parts/geometry/Vertices.h"

#include <vector>

#include <gtest/gtest.h>

using engine::Vector2;
using Tavo::Vertices;

TEST(Vertices, AreaAndWinding) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        float area;
        bool counterClockwise;
        Vector2 firstAfterForcing;
    };
    const Case cases[] = {
        {"counter-clockwise square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f, true, {0, 0}},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, -4.0f, false, {2, 0}},
        // Zero area is not counter-clockwise, so it is reversed too.
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, 0.0f, false, {2, 0}},
        {"two points stay", {{0, 0}, {1, 0}}, 0.0f, false, {0, 0}},
    };
    for (const Case& c : cases) {
        Vertices v(c.points);
        EXPECT_FLOAT_EQ(v.GetSignedArea(), c.area) << c.what;
        EXPECT_EQ(v.IsCounterClockWise(), c.counterClockwise) << c.what;
        // Reversing puts the last point first, so the clockwise square then starts at (2, 0). Two
        // points keep their order although their area is zero as well.
        v.ForceCounterClockWise();
        EXPECT_FLOAT_EQ(v[0].x, c.firstAfterForcing.x) << c.what;
        EXPECT_FLOAT_EQ(v[0].y, c.firstAfterForcing.y) << c.what;
    }
}

TEST(Vertices, NeighboursWrap) {
    const Vertices v(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}});
    // The neighbour before index 0 is the last index, 2, rather than an unsigned underflow.
    EXPECT_EQ(v.PreviousIndex(0), 2u);
    EXPECT_FLOAT_EQ(v.PreviousVertex(0).y, 1.0f);
    EXPECT_FLOAT_EQ(v.NextVertex(2).x, 0.0f);
    EXPECT_FLOAT_EQ(v.NextVertex(0).x, 1.0f);
}
