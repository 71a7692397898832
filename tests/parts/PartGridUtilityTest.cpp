#include "src/parts/PartGridUtility.h"

#include "src/parts/OrientationModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/PolygonData.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::StandInRockets;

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

}  // namespace
}  // namespace Tavo
