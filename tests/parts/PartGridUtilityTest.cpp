/*
 * Checks how parts are picked by a point, how hits are filtered by depth and how parts are moved,
 * against rectangles whose distances can be worked out by hand. The fixture builds parts and hangs
 * outlines below them, and Clicked reduces a pick to the outline it chose, so the tests compare
 * plain pointers. Distances are signed: positive outside an outline, negative inside, and the
 * smaller one counts as nearer. The move tests read the result back from the parts' positions and
 * from their measured bounds.
 */
#include "src/parts/PartGridUtility.h"

#include "src/parts/Part.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;

// Parts whose outlines are rectangles given in the part's frame, each on an object of its own.
class PartPlacementTest : public ::testing::Test {
protected:
    // The outline sits on a child of the part's transform, so min and max are in the part's frame
    // and the outline follows when the part is moved. The vertices and the depth are set before
    // Output is called.
    static CustomPolygon* AddOutline(Part* part, Vector2 min, Vector2 max, float depth = 0.0f) {
        engine::SceneObject* object = engine::SceneObject::Create("Outline", part->transform());
        auto* outline = object->AddComponent<CustomPolygon>();
        // Corners run counter-clockwise from min: {0, 0} and {1, 1} give (0,0), (1,0), (1,1),
        // (0,1).
        outline->polygonVertices = {min, {max.x, min.y}, max, {min.x, max.y}};
        outline->baseDepth = depth;
        outline->Output();
        return outline;
    }
    static Part* MakePart(Vector2 position) {
        Part* part = StandInRockets::MakePart("Part");
        part->SetPosition(position);
        return part;
    }
    // Null stands for no hit, so one EXPECT_EQ covers both outcomes. The default threshold of 0.3
    // is the reach outside an outline that the distances in the tests are chosen around.
    static const PolygonData* Clicked(const std::vector<Part*>& parts, Vector2 point,
                                      float threshold = 0.3f) {
        const std::optional<PartPolygonHit> hit = PartGridUtility::GetClickedPart(parts, point, threshold);
        return hit ? hit->polygon : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the driver exists before the
    // rockets and outlives them.
    engine::HeadlessDriver driver;
    StandInRockets rockets;
};

TEST_F(PartPlacementTest, ClickedPartIsTheOutlineUnderOrNearestThePoint) {
    Part* left = MakePart({0, 0});
    CustomPolygon* leftOutline = AddOutline(left, {0, 0}, {1, 1});
    // This outline spans x 1.45 to 2.45 and the left one ends at x 1. The gap of 0.45 is narrower
    // than two thresholds, so points in its middle are within reach of both outlines.
    Part* right = MakePart({1.45f, 0});
    CustomPolygon* rightOutline = AddOutline(right, {0, 0}, {1, 1});
    const std::vector<Part*> parts{left, right};

    EXPECT_EQ(Clicked(parts, {0.5f, 0.5f}), leftOutline) << "inside";
    EXPECT_EQ(Clicked({left}, {1.2f, 0.5f}), leftOutline) << "0.2 outside the only outline in reach";
    EXPECT_EQ(Clicked(parts, {1.2f, 0.5f}), leftOutline) << "0.2 and 0.25 outside: the nearer";
    EXPECT_EQ(Clicked(parts, {1.25f, 0.5f}), rightOutline) << "0.25 and 0.2 outside";
    // The point is 0.4 above the left outline, past the default reach of 0.3.
    EXPECT_EQ(Clicked(parts, {0.5f, 1.4f}), nullptr) << "beyond the threshold";
    EXPECT_EQ(Clicked({}, {0.5f, 0.5f}), nullptr);

    // Two outlines at the threshold: both are hits, but the nearest must lie strictly within it.
    Part* far = MakePart({2, 0});
    // The far outline starts at x 2 and the left one ends at x 1, so x 1.5 is exactly 0.5 from
    // both.
    AddOutline(far, {0, 0}, {1, 1});
    EXPECT_EQ(Clicked({left, far}, {1.5f, 0.5f}, 0.5f), nullptr);
    // With 0.75 both distances of 0.5 lie strictly within the threshold. They are equal, and the
    // part listed first wins.
    EXPECT_EQ(Clicked({left, far}, {1.5f, 0.5f}, 0.75f), leftOutline);

    // The point is inside the left outline, which no longer takes clicks, and 0.95 from the right
    // one, which is out of reach.
    leftOutline->clickArea = false;
    EXPECT_EQ(Clicked(parts, {0.5f, 0.5f}), nullptr) << "not a click area";
}

TEST_F(PartPlacementTest, OverlappingOutlinesGiveTheDeepestThenTheNearest) {
    Part* low = MakePart({0, 0});
    CustomPolygon* lowOutline = AddOutline(low, {0, 0}, {4, 4}, 0.2f);
    Part* high = MakePart({0, 0});
    CustomPolygon* highOutline = AddOutline(high, {1, 1}, {2, 2}, 0.7f);
    // Depth goes before distance: the low outline is nearer by signed distance, -1.5 against -0.5,
    // but 0.7 beats 0.2. Both list orders are tried, so the result can't come from the order of
    // the parts.
    EXPECT_EQ(Clicked({low, high}, {1.5f, 1.5f}), highOutline);
    EXPECT_EQ(Clicked({high, low}, {1.5f, 1.5f}), highOutline);

    // Equal depths: the point lies 0.5 inside the small one and 1.5 inside the big one.
    highOutline->baseDepth = 0.2f;
    // With depths equal, -1.5 is smaller than -0.5 and the big outline wins. The new baseDepth
    // counts without another call to Output.
    EXPECT_EQ(Clicked({high, low}, {1.5f, 1.5f}), lowOutline);
}

TEST_F(PartPlacementTest, DepthFilterKeepsTheDeepestHitsOncePerNearbyOutlineOfTheirPart) {
    Part* twoLayers = MakePart({0, 0});
    CustomPolygon* back = AddOutline(twoLayers, {0, 0}, {2, 2}, 0.1f);
    AddOutline(twoLayers, {0.5f, 0.5f}, {1.5f, 1.5f}, 0.9f);
    Part* other = MakePart({0, 0});
    CustomPolygon* otherOutline = AddOutline(other, {0, 0}, {2, 2}, 0.5f);
    const Vector2 point{1, 1};

    // The 0.9 outline is not among the hits and does not lift its part: the hit on back counts
    // with 0.1 and loses to 0.5. The other part has one outline, so its hit is kept once.
    const std::vector<PartPolygonHit> kept = PartGridUtility::FilterHitsByDepth(
        point, {PartPolygonHit(twoLayers, back), PartPolygonHit(other, otherOutline)}, 0.3f);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].polygon, otherOutline);

    // Both outlines of the part are near the point, so its hit comes once for each of them.
    const std::vector<PartPolygonHit> twice =
        PartGridUtility::FilterHitsByDepth(point, {PartPolygonHit(twoLayers, back)}, 0.3f);
    EXPECT_EQ(twice.size(), 2u);

    // Outside every outline all hits stay, at no depth.
    const std::vector<PartPolygonHit> outside = PartGridUtility::FilterHitsByDepth(
        {2.1f, 1}, {PartPolygonHit(twoLayers, back), PartPolygonHit(other, otherOutline)}, 0.3f);
    // The point is 0.1 right of both large outlines but 0.6 from the small one, which ends at x
    // 1.5. Within 0.3 each part therefore has one outline, and the two hits come once each.
    EXPECT_EQ(outside.size(), 2u);

    // The hit's own outline decides: it is dropped although the part's small outline is still a
    // click area around the point.
    back->clickArea = false;
    EXPECT_TRUE(PartGridUtility::FilterHitsByDepth(point, {PartPolygonHit(twoLayers, back)}, 0.3f).empty());
}

TEST_F(PartPlacementTest, NearestHitIsTheSmallestSignedDistanceFirstOnTies) {
    Part* a = MakePart({0, 0});
    CustomPolygon* first = AddOutline(a, {0, 0}, {1, 1});
    Part* b = MakePart({0, 0});
    CustomPolygon* same = AddOutline(b, {0, 0}, {1, 1});
    CustomPolygon* bigger = AddOutline(b, {-1, -1}, {2, 2});

    // Starts at 0 so that the infinity below can only have been written by the call, which sets
    // the distance even when there is no hit.
    float distance = 0;
    EXPECT_FALSE(PartGridUtility::GetNearestHit({0, 0}, {}, distance));
    EXPECT_EQ(distance, std::numeric_limits<float>::infinity());

    const std::vector<PartPolygonHit> hits{PartPolygonHit(a, first), PartPolygonHit(b, same),
                                           PartPolygonHit(b, bigger)};
    // The point is 1 above the bigger outline, whose top is at y 2, and 2 above the others.
    std::optional<PartPolygonHit> nearest = PartGridUtility::GetNearestHit({0.5f, 3}, hits, distance);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->polygon, bigger);
    EXPECT_NEAR(distance, 1.0f, 1e-5f);
    nearest = PartGridUtility::GetNearestHit({0.5f, 1.5f}, {hits[0], hits[1]}, distance);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->polygon, first) << "tie";
    // Inside all three, the edges are 0.5, 0.5 and 1.5 away, so the signed distances are -0.5,
    // -0.5 and -1.5.
    nearest = PartGridUtility::GetNearestHit({0.5f, 0.5f}, hits, distance);
    EXPECT_EQ(nearest->polygon, bigger) << "deepest inside";
    EXPECT_NEAR(distance, -1.5f, 1e-5f);
}

TEST_F(PartPlacementTest, MovePartsSkipsTinyMovesAndRoundsToTheHalfGridWhenAsked) {
    struct Case {
        Vector2 delta;
        bool round;
        Vector2 moved;
    };
    // Rounding goes to multiples of 0.5, with ties to the even multiple: 0.25 is half a step and
    // becomes 0, 0.75 is one and a half and becomes 1, and -1.25 is minus two and a half and
    // becomes -1. The first two rows are below the smallest move and leave the parts in place with
    // or without rounding.
    const Case cases[] = {
        {{0.0005f, 0}, false, {0, 0}},           {{0.0005f, 0}, true, {0, 0}},
        {{0.26f, 0.74f}, true, {0.5f, 0.5f}},    {{0.25f, 0.75f}, true, {0, 1}},
        {{0.26f, 0.74f}, false, {0.26f, 0.74f}}, {{-1.25f, 0.1f}, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        Part* a = MakePart({1, 2});
        // The z of 3 must survive the move, which is planar.
        a->transform()->SetLocalPosition({1, 2, 3});
        Part* b = MakePart({-4, 0});
        PartGridUtility::MoveParts(c.delta, c.round, {a, b});
        EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(1 + c.moved.x, 2 + c.moved.y, 3))
            << c.delta.x << "," << c.delta.y << " round " << c.round;
        EXPECT_EQ(b->Position(), Vector2(-4 + c.moved.x, c.moved.y));
    }
}

TEST_F(PartPlacementTest, MovePartsToPositionPutsThePivotOfTheBoundsThere) {
    Part* a = MakePart({0, 0});
    AddOutline(a, {0, 0}, {2, 1});
    Part* b = MakePart({0.5f, 1});
    AddOutline(b, {0, 0}, {1, 3});
    // Together the outlines cover x 0 to 2 and y 0 to 4. The pivot {0.5, 0} is a fraction of that
    // size, here the bottom centre (1, 0), so both parts shift by (9, 20) and keep their places
    // relative to each other.
    PartGridUtility::MovePartsToPosition({10, 20}, {0.5f, 0}, false, false, {a, b});
    engine::Rect bounds;
    ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {a, b}));
    EXPECT_EQ(bounds, engine::Rect(9, 20, 2, 4));
    EXPECT_EQ(b->Position(), Vector2(9.5f, 21));

    // Rounded: the bottom centre lands on the nearest half-grid point.
    PartGridUtility::MovePartsToPosition({0.3f, 0.1f}, {0.5f, 0}, true, false, {a, b});
    EXPECT_EQ(a->Position(), Vector2(-0.5f, 0));

    Part* bare = MakePart({3, 3});
    PartGridUtility::MovePartsToPosition({0, 0}, {0.5f, 0}, false, true, {bare});
    EXPECT_EQ(bare->Position(), Vector2(3, 3)) << "no bounds, no move";
}

}  // namespace
}  // namespace Tavo
