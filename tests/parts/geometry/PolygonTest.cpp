/*
 * Checks Polygon on small outlines whose answers can be worked out by hand, plus random concave
 * ones. A Polygon keeps its outline and a list of convex pieces, and the static queries
 * (Intersect, IntersectBoundsFirst, GetSignedDistance) take those piece lists rather than the
 * polygons, so the tests pass convexPolygons() around. The tolerance is compared with the gap
 * between pieces: a positive one accepts a small gap, a negative one demands some depth.
 * World-space copies are checked against corners computed from the transform.
 */
#include "src/parts/geometry/Polygon.h"

#include "tests/parts/geometry/RandomOutlines.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/testing/HeadlessDriver.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using Tavo::ConvexPolygon;
using Tavo::Polygon;

namespace {

// The corners run counter-clockwise from the given one, which must be the lower left when both
// size components are positive. WorldCopiesFollowTheTransform relies on this order when it
// compares corner by corner.
Polygon Box(Vector2 corner, Vector2 size) {
    return Polygon({corner, corner + Vector2(size.x, 0), corner + size, corner + Vector2(0, size.y)});
}

// An L of two unit columns and a foot, split into two pieces.
Polygon Ell(Vector2 corner) {
    return Polygon({corner, corner + Vector2(2, 0), corner + Vector2(2, 1), corner + Vector2(1, 1),
                    corner + Vector2(1, 3), corner + Vector2(0, 3)});
}

}  // namespace

TEST(Polygon, TwoPointsHaveNoPiecesAndNeverHit) {
    const Polygon line({{0, 0}, {1, 1}});
    const Polygon box = Box({0, 0}, {1, 1});
    EXPECT_TRUE(line.convexPolygons().empty());
    EXPECT_EQ(line.vertices().size(), 2u);
    // With no pieces there is nothing to be near, so the distance stays at infinity and any
    // comparison such as "closer than r" comes out false. The tolerance of 1 below is generous on
    // purpose: even that must not produce a hit.
    EXPECT_EQ(Polygon::GetSignedDistance({0.5f, 0.5f}, line.convexPolygons()),
              std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Polygon::Intersect(line.convexPolygons(), box.convexPolygons(), 1.0f));
    EXPECT_FALSE(Polygon::Intersect(box.convexPolygons(), line.convexPolygons(), 1.0f));
    EXPECT_FALSE(Polygon::Intersect({-1, 0.5f}, {3, 0}, line.convexPolygons(), 1.0f));
}

TEST(Polygon, KeepsTheOutlineAsGiven) {
    // A clockwise square is accepted as it is: all four points stay in vertices(), and since the
    // square is convex it yields a single piece.
    const std::vector<Vector2> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Polygon polygon(clockwise);
    ASSERT_EQ(polygon.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(polygon.vertices()[1].y, 1.0f);
    ASSERT_EQ(polygon.convexPolygons().size(), 1u);
}

TEST(Polygon, IntersectBetweenParts) {
    struct Case {
        const char* what;
        Vector2 secondCorner;
        float tolerance;
        bool intersect;
    };
    // The L's foot ends at x = 2. A box starting at 2.01 leaves a gap of 0.01, below the tolerance
    // 0.05, so it counts; at 2.1 the gap of 0.1 is above it. In the notch the box is 0.02 from
    // both the column and the foot, which tolerance 0 rejects, though a convex hull of the whole L
    // would be hit.
    const Case cases[] = {
        // The joint generator's tolerance: parts that only touch are not overlapping.
        {"touching, tolerance -0.08", {2, 0}, -0.08f, false},
        {"0.01 apart, tolerance 0.05", {2.01f, 0}, 0.05f, true},
        {"0.1 apart, tolerance 0.05", {2.1f, 0}, 0.05f, false},
        // The box sits in the L's notch: close to both pieces but overlapping none.
        {"in the notch", {1.02f, 1.02f}, 0.0f, false},
        {"pushed into the upper column", {0.9f, 1.5f}, 0.0f, true},
    };
    const Polygon ell = Ell({0, 0});
    for (const Case& c : cases) {
        const Polygon box = Box(c.secondCorner, {1, 1});
        EXPECT_EQ(Polygon::Intersect(ell.convexPolygons(), box.convexPolygons(), c.tolerance), c.intersect)
            << c.what;
    }
}

// The box pre-test may only skip work: its answer is the plain test's for every tolerance, including
// positive ones, under which pieces whose boxes are apart can still count (corner to corner diamonds).
TEST(Polygon, IntersectBoundsFirstAnswersAsThePlainTest) {
    // Half the diagonal is 1, so the bounding box is 2 by 2 while the sides lie only about 0.707
    // from the centre. That difference between box and shape is what the cases below need.
    const auto diamond = [](Vector2 centre) {
        return Polygon({centre + Vector2(1, 0), centre + Vector2(0, 1), centre + Vector2(-1, 0),
                        centre + Vector2(0, -1)});
    };
    struct Case {
        const char* what;
        Polygon a;
        Polygon b;
        float tolerance;
        bool intersect;
    };
    // Tolerance -0.08 asks for more than 0.08 of depth, hence 0.05 deep fails and 0.1 deep passes.
    // For the diamonds 2.1 apart in x, the corners and boxes are 0.1 apart, but along the edge
    // normals the gap is 2.1/√2 - √2, about 0.07. That is below 0.09, so the pair counts, and a
    // pre-test that simply compared the box gap with the tolerance would lose it.
    const Case cases[] = {
        {"touching boxes", Box({0, 0}, {1, 1}), Box({1, 0}, {1, 1}), -0.08f, false},
        {"0.05 deep", Box({0, 0}, {1, 1}), Box({0.95f, 0}, {1, 1}), -0.08f, false},
        {"0.1 deep", Box({0, 0}, {1, 1}), Box({0.9f, 0}, {1, 1}), -0.08f, true},
        {"boxes cross, diamonds apart", diamond({0, 0}), diamond({1.5f, 1.5f}), -0.08f, false},
        {"diamonds 0.1 apart corner to corner, tolerance 0.09", diamond({0, 0}), diamond({2.1f, 0}), 0.09f,
         true},
        {"diamond edges 0.07 apart, boxes crossed, tolerance 0.1", diamond({0, 0}), diamond({1.05f, 1.05f}),
         0.1f, true},
        {"the L's notch", Ell({0, 0}), Box({1.02f, 1.02f}, {1, 1}), 0.0f, false},
        {"in the L's column", Ell({0, 0}), Box({0.5f, 2}, {1, 1}), -0.08f, true},
        {"no pieces", Polygon({{0, 0}, {1, 1}}), Box({0, 0}, {1, 1}), -0.08f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Polygon::Intersect(c.a.convexPolygons(), c.b.convexPolygons(), c.tolerance), c.intersect)
            << c.what;
        // The same expected value is used for both functions, so a case fails visibly on whichever
        // of the two departs from it.
        EXPECT_EQ(Polygon::IntersectBoundsFirst(c.a.convexPolygons(), c.b.convexPolygons(), c.tolerance),
                  c.intersect)
            << c.what;
    }

    // Concave outlines near each other, most pairs of pieces close but few deep.
    engine::Random random(57);
    // The fixed seed gives the same outlines for each run of the test. Radii stay within 4 of the
    // origin and the shift is up to 7 per axis, so pairs range from deeply overlapping to well
    // apart.
    for (int round = 0; round < 200; ++round) {
        const Polygon a(Tavo::testing::RandomSimpleOutline(random, 12));
        std::vector<Vector2> points = Tavo::testing::RandomSimpleOutline(random, 12);
        const Vector2 shift(random.Range(-7.0f, 7.0f), random.Range(-7.0f, 7.0f));
        for (Vector2& point : points) point += shift;
        const Polygon b(std::move(points));
        for (const float tolerance : {-0.08f, 0.0f, 0.3f})
            EXPECT_EQ(Polygon::IntersectBoundsFirst(a.convexPolygons(), b.convexPolygons(), tolerance),
                      Polygon::Intersect(a.convexPolygons(), b.convexPolygons(), tolerance))
                << "round " << round << ", tolerance " << tolerance;
    }
}

TEST(Polygon, PiecesWithoutCornersAreSkippedAndLogged) {
    std::vector<std::string> lines;
    engine::Log::SetDefaultSinkEnabled(false);
    // The address of lines serves as the key, and the same key must be given to Unsubscribe. The
    // handler holds lines by reference, so it has to be removed before lines goes out of scope.
    engine::Log::Subscribe(engine::HandlerKey(&lines),
                           [&lines](std::string_view message, std::string_view, engine::LogType) {
                               lines.emplace_back(message);
                           });
    const std::vector<ConvexPolygon> pieces = {ConvexPolygon({}), Box({0, 0}, {1, 1}).convexPolygons()[0]};
    const bool hit = Polygon::Intersect(pieces, Box({0.5f, 0.5f}, {1, 1}).convexPolygons(), 0.0f);
    // The log is put back before the expectations run, so a failure there leaves no handler or
    // disabled sink behind for later tests.
    engine::Log::Unsubscribe(engine::HandlerKey(&lines));
    engine::Log::SetDefaultSinkEnabled(true);
    EXPECT_TRUE(hit) << "the empty piece is passed over, the next one still tested";
    // One empty piece meets one box piece, so exactly one message is expected.
    EXPECT_EQ(lines, std::vector<std::string>{"Length 0"});
}

TEST(Polygon, SegmentAndDistanceUseEveryPiece) {
    const Polygon ell = Ell({0, 0});
    ASSERT_EQ(ell.convexPolygons().size(), 2u);
    // The second argument is the segment's displacement, not its end: this one runs from (0.5, 4)
    // to (0.5, 2.5). The one down the notch ends at (1.5, 1.2), 0.2 above the foot.
    EXPECT_TRUE(Polygon::Intersect({0.5f, 4}, {0, -1.5f}, ell.convexPolygons(), 0.0f)) << "into the column";
    EXPECT_TRUE(Polygon::Intersect({3, 0.5f}, {-1.5f, 0}, ell.convexPolygons(), 0.0f)) << "into the foot";
    EXPECT_FALSE(Polygon::Intersect({1.5f, 3}, {0, -1.8f}, ell.convexPolygons(), 0.0f))
        << "down into the notch";

    EXPECT_NEAR(Polygon::GetSignedDistance({0.5f, 2.5f}, ell.convexPolygons()), -0.5f, 1e-6f);
    EXPECT_NEAR(Polygon::GetSignedDistance({1.8f, 0.5f}, ell.convexPolygons()), -0.2f, 1e-6f);
    // Outside, the nearest piece decides: the column's side x = 1 is 0.5 away, the foot's top is 1
    // away. The two values above are negative because the points lie inside a piece.
    EXPECT_NEAR(Polygon::GetSignedDistance({1.5f, 2}, ell.convexPolygons()), 0.5f, 1e-6f);
}

TEST(Polygon, WorldCopiesFollowTheTransform) {
    engine::HeadlessDriver driver;
    engine::Transform* parent = engine::SceneObject::Create("rocket")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    engine::Transform* part = engine::SceneObject::Create("part", parent)->transform();
    part->SetLocalPosition({0, 1, 5});
    part->SetLocalScale({2, 1, 1});

    const Polygon box = Box({0, 0}, {1, 1});
    // Local (x, y) goes to (10 - (1 + y), 2x) in the world; z is dropped.
    const std::vector<Vector2> want = {{9, 0}, {9, 2}, {8, 2}, {8, 0}};
    const std::vector<Vector2> outline = box.GetVerticesWorld(*part);
    const std::vector<ConvexPolygon> pieces = box.GetConvexPolygonsWorld(*part);
    ASSERT_EQ(outline.size(), want.size());
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].vertices().size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(outline[k].x, want[k].x, 1e-5f) << k;
        EXPECT_NEAR(outline[k].y, want[k].y, 1e-5f) << k;
        EXPECT_NEAR(pieces[0].vertices()[k].x, want[k].x, 1e-5f) << k;
        EXPECT_NEAR(pieces[0].vertices()[k].y, want[k].y, 1e-5f) << k;
    }
    // Edges are rebuilt from the world corners.
    EXPECT_NEAR(pieces[0].edges()[0].y, -2.0f, 1e-5f);
    // The world box spans x from 8 to 9 and y from 0 to 2, so its centre is 0.5 from the long
    // sides. The edge above is corner 0 minus corner 1, (9, 0) - (9, 2), and its length 2 shows
    // the part's scale.
    EXPECT_NEAR(pieces[0].GetSignedDistance({8.5f, 1}), -0.5f, 1e-5f);
}
