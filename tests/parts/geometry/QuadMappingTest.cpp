/*
 * Checks the mappings between a quad and the unit square, and the weights for projective
 * texturing. InverseBilinear takes four separate corners starting at the top left, while
 * MapToUnitSquare takes a list starting at the bottom left, so the corner order must be matched to
 * the function called. Points are placed at known coordinates and must map back to them within a
 * small error.
 */
#include "src/parts/geometry/QuadMapping.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

TEST(QuadMappingTest, InverseBilinearSendsCornersAndCentresBack) {
    struct Quad {
        const char* name;
        Vector2 p1, p2, p3, p4;  // (0, 1), (1, 1), (1, 0), (0, 0)
    };
    const Quad quads[] = {
        {"rectangle", {0, 2}, {3, 2}, {3, 0}, {0, 0}},
        {"parallelogram", {1, 2}, {4, 2}, {3, 0}, {0, 0}},
        {"trapezoid", {0.5f, 2}, {1.5f, 2}, {2, 0}, {0, 0}},
        {"skewed", {0.2f, 1.8f}, {2.5f, 2.4f}, {3, -0.3f}, {0, 0}},
    };
    for (const Quad& q : quads) {
        SCOPED_TRACE(q.name);
        // Each quad as given and mirrored (bottom and top swapped, so its winding turns round).
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(mirrored ? "mirrored" : "as given");
            // Swapping p1 with p4 and p2 with p3 leaves the shape in place but reverses its
            // vertical coordinate. The expected y therefore becomes 1 - y, while x is unchanged.
            const Vector2 p1 = mirrored ? q.p4 : q.p1;
            const Vector2 p2 = mirrored ? q.p3 : q.p2;
            const Vector2 p3 = mirrored ? q.p2 : q.p3;
            const Vector2 p4 = mirrored ? q.p1 : q.p4;
            const auto expect = [&](Vector2 point, Vector2 uv) {
                const Vector2 got = QuadMapping::InverseBilinear(p1, p2, p3, p4, point);
                EXPECT_NEAR(got.x, uv.x, 1e-4f) << point.x << ", " << point.y;
                EXPECT_NEAR(got.y, mirrored ? 1 - uv.y : uv.y, 1e-4f) << point.x << ", " << point.y;
            };
            expect(q.p1, {0, 1});
            expect(q.p2, {1, 1});
            expect(q.p3, {1, 0});
            expect(q.p4, {0, 0});
            // The bilinear image of (0.25, 0.75) maps back to it.
            const Vector2 bottom = Vector2::LerpUnclamped(q.p4, q.p3, 0.25f);
            const Vector2 top = Vector2::LerpUnclamped(q.p1, q.p2, 0.25f);
            expect(Vector2::LerpUnclamped(bottom, top, 0.75f), {0.25f, 0.75f});
        }
    }
    // The corners average to (2, 1), and in a parallelogram that point is the image of (0.5, 0.5).
    const Vector2 centre = QuadMapping::InverseBilinear({1, 2}, {4, 2}, {3, 0}, {0, 0}, {2, 1});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
}

TEST(QuadMappingTest, MapToUnitSquareRunsLeftToRightAndBottomToTop) {
    const std::vector<Vector2> corners{{0, 0}, {0.5f, 2}, {1.5f, 2}, {2, 0}};  // bl, tl, tr, br
    struct Case {
        Vector2 point;
        Vector2 expected;
    };
    // At height 1 the slanted sides are at x = 0.25 and x = 1.75, so (1, 1) is halfway between
    // them and halfway up.
    const Case cases[] = {
        {{0, 0}, {0, 0}}, {{0.5f, 2}, {0, 1}}, {{1.5f, 2}, {1, 1}}, {{2, 0}, {1, 0}}, {{1, 1}, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        const Vector2 got = QuadMapping::MapToUnitSquare(c.point, corners);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.point.x << ", " << c.point.y;
    }
}

TEST(QuadMappingTest, ProjectiveWeightsFollowWhereTheDiagonalsCross) {
    const auto square = QuadMapping::GetProjectiveWeights({0, 0}, {0, 1}, {1, 1}, {1, 0});
    for (float w : square) EXPECT_NEAR(w, 2, 1e-5f);

    // Bottom (long) side a, d; top (short) side b, c: the diagonals cross nearer the short side.
    const auto trapezoid = QuadMapping::GetProjectiveWeights({0, 0}, {1, 1}, {2, 1}, {3, 0});
    // The diagonals cross at (1.5, 0.75), three quarters of the way from a to c. Each weight is
    // the whole diagonal over the part beyond the crossing: 1 / 0.25 = 4 for a, 1 / 0.75 = 4/3 for
    // c. In the square the crossing halves both, giving 2.
    EXPECT_NEAR(trapezoid[0], 4.0f, 1e-4f);
    EXPECT_NEAR(trapezoid[1], 4.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(trapezoid[2], 4.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(trapezoid[3], 4.0f, 1e-4f);

    // a-c and b-d parallel.
    const auto parallel = QuadMapping::GetProjectiveWeights({0, 0}, {0, 1}, {1, 0}, {1, 1});
    // Parallel diagonals have no crossing to measure from, so all the weights fall back to exactly
    // 1.
    for (float w : parallel) EXPECT_EQ(w, 1);
}

}  // namespace
}  // namespace Tavo
