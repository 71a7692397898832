#include "src/parts/PartGridUtility.h"

#include "src/parts/Part.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/PolygonData.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::StandInRockets;

// Parts whose outlines are rectangles given in the part's frame, each on an object of its own.
class PartPlacementTest : public ::testing::Test {
protected:
    static CustomPolygon* AddOutline(Part* part, Vector2 min, Vector2 max, float depth = 0.0f) {
        engine::SceneObject* object = engine::SceneObject::Create("Outline", part->transform());
        auto* outline = object->AddComponent<CustomPolygon>();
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
    static const PolygonData* Clicked(const std::vector<Part*>& parts, Vector2 point,
                                      float threshold = 0.3f) {
        const std::optional<PartPolygonHit> hit = PartGridUtility::GetClickedPart(parts, point, threshold);
        return hit ? hit->polygon : nullptr;
    }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
};

TEST_F(PartPlacementTest, ClickedPartIsTheOutlineUnderOrNearestThePoint) {
    Part* left = MakePart({0, 0});
    CustomPolygon* leftOutline = AddOutline(left, {0, 0}, {1, 1});
    Part* right = MakePart({1.45f, 0});
    CustomPolygon* rightOutline = AddOutline(right, {0, 0}, {1, 1});
    const std::vector<Part*> parts{left, right};

    EXPECT_EQ(Clicked(parts, {0.5f, 0.5f}), leftOutline) << "inside";
    EXPECT_EQ(Clicked({left}, {1.2f, 0.5f}), leftOutline) << "0.2 outside the only outline in reach";
    EXPECT_EQ(Clicked(parts, {1.2f, 0.5f}), leftOutline) << "0.2 and 0.25 outside: the nearer";
    EXPECT_EQ(Clicked(parts, {1.25f, 0.5f}), rightOutline) << "0.25 and 0.2 outside";
    EXPECT_EQ(Clicked(parts, {0.5f, 1.4f}), nullptr) << "beyond the threshold";
    EXPECT_EQ(Clicked({}, {0.5f, 0.5f}), nullptr);

    // Two outlines at the threshold: both are hits, but the nearest must lie strictly within it.
    Part* far = MakePart({2, 0});
    AddOutline(far, {0, 0}, {1, 1});
    EXPECT_EQ(Clicked({left, far}, {1.5f, 0.5f}, 0.5f), nullptr);
    EXPECT_EQ(Clicked({left, far}, {1.5f, 0.5f}, 0.75f), leftOutline);

    leftOutline->clickArea = false;
    EXPECT_EQ(Clicked(parts, {0.5f, 0.5f}), nullptr) << "not a click area";
}

TEST_F(PartPlacementTest, OverlappingOutlinesGiveTheDeepestThenTheNearest) {
    Part* low = MakePart({0, 0});
    CustomPolygon* lowOutline = AddOutline(low, {0, 0}, {4, 4}, 0.2f);
    Part* high = MakePart({0, 0});
    CustomPolygon* highOutline = AddOutline(high, {1, 1}, {2, 2}, 0.7f);
    EXPECT_EQ(Clicked({low, high}, {1.5f, 1.5f}), highOutline);
    EXPECT_EQ(Clicked({high, low}, {1.5f, 1.5f}), highOutline);

    // Equal depths: the point lies 0.5 inside the small one and 1.5 inside the big one.
    highOutline->baseDepth = 0.2f;
    EXPECT_EQ(Clicked({high, low}, {1.5f, 1.5f}), lowOutline);
}

TEST_F(PartPlacementTest, DepthFilterKeepsTheDeepestHitsOncePerNearbyOutlineOfTheirPart) {
    Part* twoLayers = MakePart({0, 0});
    CustomPolygon* back = AddOutline(twoLayers, {0, 0}, {2, 2}, 0.1f);
    AddOutline(twoLayers, {0.5f, 0.5f}, {1.5f, 1.5f}, 0.9f);
    Part* other = MakePart({0, 0});
    CustomPolygon* otherOutline = AddOutline(other, {0, 0}, {2, 2}, 0.5f);
    const Vector2 point{1, 1};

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
    EXPECT_EQ(outside.size(), 2u);

    back->clickArea = false;
    EXPECT_TRUE(PartGridUtility::FilterHitsByDepth(point, {PartPolygonHit(twoLayers, back)}, 0.3f).empty());
}

TEST_F(PartPlacementTest, NearestHitIsTheSmallestSignedDistanceFirstOnTies) {
    Part* a = MakePart({0, 0});
    CustomPolygon* first = AddOutline(a, {0, 0}, {1, 1});
    Part* b = MakePart({0, 0});
    CustomPolygon* same = AddOutline(b, {0, 0}, {1, 1});
    CustomPolygon* bigger = AddOutline(b, {-1, -1}, {2, 2});

    float distance = 0;
    EXPECT_FALSE(PartGridUtility::GetNearestHit({0, 0}, {}, distance));
    EXPECT_EQ(distance, std::numeric_limits<float>::infinity());

    const std::vector<PartPolygonHit> hits{PartPolygonHit(a, first), PartPolygonHit(b, same),
                                           PartPolygonHit(b, bigger)};
    std::optional<PartPolygonHit> nearest = PartGridUtility::GetNearestHit({0.5f, 3}, hits, distance);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->polygon, bigger);
    EXPECT_NEAR(distance, 1.0f, 1e-5f);
    nearest = PartGridUtility::GetNearestHit({0.5f, 1.5f}, {hits[0], hits[1]}, distance);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->polygon, first) << "tie";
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
    const Case cases[] = {
        {{0.0005f, 0}, false, {0, 0}},           {{0.0005f, 0}, true, {0, 0}},
        {{0.26f, 0.74f}, true, {0.5f, 0.5f}},    {{0.25f, 0.75f}, true, {0, 1}},
        {{0.26f, 0.74f}, false, {0.26f, 0.74f}}, {{-1.25f, 0.1f}, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        Part* a = MakePart({1, 2});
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

// Parts with rectangular outlines (origin at the lower-left corner) at a position.
class PartGridUtilityGroups : public ::testing::Test {
protected:
    PartGridUtilityGroups() { PartFields::Register(); }

    Part* MakeBox(const char* name, Vector2 position, Vector2 size = {1, 1}) {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(position);
        AddOutline(*part->sceneObject(), size);
        part->orientation->Initialize();
        return part;
    }
    static CustomPolygon* AddOutline(SceneObject& object, Vector2 size) {
        auto* shape = object.AddComponent<CustomPolygon>();
        shape->polygon = std::make_shared<Polygon>(
            std::vector<Vector2>{{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}});
        return shape;
    }

    engine::HeadlessDriver driver;
};

TEST_F(PartGridUtilityGroups, PartsOverlapOnlyWhenTheyPenetrateByTheToleranceOnEveryAxis) {
    struct Case {
        float penetration;  // of the second box into the first, along x
        bool overlap;
    };
    const Case cases[] = {{0.1f, true}, {0.05f, false}, {0.0f, false}, {-0.2f, false}};
    for (const Case& c : cases) {
        Part* a = MakeBox("A", {0, 0});
        Part* b = MakeBox("B", {1 - c.penetration, 0});
        EXPECT_EQ(PartGridUtility::PartsOverlap(*a, *b), c.overlap) << c.penetration;
        EXPECT_EQ(PartGridUtility::PartsOverlap(*b, *a), c.overlap) << c.penetration;
    }
}

TEST_F(PartGridUtilityGroups, ColliderPiecesAreTheBuildOutlinesInWorldSpaceInPartOrder) {
    Part* a = MakeBox("A", {2, 0});
    Part* b = MakeBox("B", {0, 5}, {2, 1});
    // A click-only outline and a switched-off one are no build colliders.
    CustomPolygon* clickOnly = AddOutline(*SceneObject::Create("Click", b->transform()), {3, 3});
    clickOnly->colliderArea = false;
    AddOutline(*SceneObject::Create("Off", b->transform()), {3, 3})->SetEnabled(false);
    Part* bare = StandInRockets::MakePart("Bare");

    const auto colliders = PartGridUtility::GetPartColliders({a, bare, b});
    ASSERT_EQ(colliders.size(), 3u);
    EXPECT_EQ(colliders[0].first, a);
    EXPECT_EQ(colliders[1].first, bare);
    EXPECT_TRUE(colliders[1].second.empty());
    EXPECT_EQ(colliders[2].first, b);
    ASSERT_EQ(colliders[2].second.size(), 1u);
    for (Vector2 corner : colliders[2].second[0].vertices()) {
        EXPECT_GE(corner.y, 5.0f) << "in world space";
        EXPECT_LE(corner.x, 2.0f) << "only the build outline";
    }

    const std::vector<ConvexPolygon> all = PartGridUtility::GetAllBuildColliderPieces({a, bare, b});
    ASSERT_EQ(all.size(), colliders[0].second.size() + colliders[2].second.size());
    EXPECT_EQ(all.front().vertices(), colliders[0].second.front().vertices());
    EXPECT_EQ(all.back().vertices(), colliders[2].second.back().vertices());
}

TEST_F(PartGridUtilityGroups, ModulesOfPartsComeInPartOrderThenTreeOrder) {
    Part* a = MakeBox("A", {0, 0});
    Part* b = MakeBox("B", {3, 0});
    AddOutline(*SceneObject::Create("Second", b->transform()), {1, 1});
    const std::vector<PolygonData*> modules = PartGridUtility::GetModulesOfParts<PolygonData>({b, a});
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0], b->GetModules<PolygonData>()[0]);
    EXPECT_EQ(modules[1], b->GetModules<PolygonData>()[1]);
    EXPECT_EQ(modules[2], a->GetModules<PolygonData>()[0]);
    EXPECT_TRUE(PartGridUtility::GetModulesOfParts<PolygonData>({}).empty());
}

TEST_F(PartGridUtilityGroups, CenteringPutsTheBoundsMiddleOnTheAreasMiddleOnTheHalfGrid) {
    Part* a = MakeBox("A", {2.7f, 6.1f});  // bounds centre (3.2, 7.1) with the next box
    Part* b = MakeBox("B", {2.7f, 7.1f});
    PartGridUtility::CenterPartsInArea({a, b}, {20, 100});
    EXPECT_EQ(a->Position(), Vector2(9.7f, 49.1f)) << "moved (7, 43), not (6.8, 42.9)";
    EXPECT_EQ(b->Position(), Vector2(9.7f, 50.1f));
    Part* bare = StandInRockets::MakePart("Bare");
    bare->SetPosition({1, 1});
    PartGridUtility::CenterPartsInArea({bare}, {20, 100});
    EXPECT_EQ(bare->Position(), Vector2(1, 1)) << "no bounds, no move";
}

}  // namespace
}  // namespace Tavo
