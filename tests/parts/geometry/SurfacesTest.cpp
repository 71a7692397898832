/*
 * Checks how a chain of points turns into world-space line segments and when a polygon module's
 * flags count. The chain tests build Surfaces straight from points, an optional owner transform
 * and a loop flag, then read the segments back. The flag test adds the module to a scene object
 * and switches the module, the object and the module's own fields in turn.
 */
#include "src/parts/geometry/Surfaces.h"

#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/PolygonData.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;

class SurfacesTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
};

TEST_F(SurfacesTest, ChainsGiveOneSegmentPerNeighbourPairPlusTheClosingOne) {
    const std::vector<Vector2> triangle{{0, 0}, {1, 0}, {0, 1}};
    struct Case {
        std::vector<Vector2> points;
        bool loop;
        std::size_t segments;
    };
    // A closed chain has as many segments as points and an open one has one fewer, so the triangle
    // gives 3 or 2. Two looped points give 2, there and back, while one point or none gives no
    // segment even when looped.
    const Case cases[] = {
        {triangle, true, 3}, {triangle, false, 2},        {{{0, 0}}, true, 0},
        {{}, true, 0},       {{{0, 0}, {1, 0}}, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Surfaces(c.points, nullptr, c.loop).GetSurfacesWorld().size(), c.segments)
            << c.points.size() << " points, loop " << c.loop;
    const std::vector<Line2> closed = Surfaces(triangle, nullptr, true).GetSurfacesWorld();
    EXPECT_EQ(closed[2].start, Vector2(0, 1));
    EXPECT_EQ(closed[2].end, Vector2(0, 0));
}

TEST_F(SurfacesTest, PointsAreTakenThroughTheirOwnersTransform) {
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    owner->transform()->SetPosition({5, 1, 0});
    owner->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    owner->transform()->SetLocalScale({2, 2, 1});
    // Scale applies first, then rotation, then position: (1, 0) becomes (2, 0), then (0, 2), then
    // (5, 3), and (1, 1) becomes (2, 2), then (-2, 2), then (3, 3).
    const Surfaces chain({{1, 0}, {1, 1}}, owner->transform(), false);
    const std::vector<Line2> world = chain.GetSurfacesWorld();
    ASSERT_EQ(world.size(), 1u);
    EXPECT_NEAR(world[0].start.x, 5.0f, 1e-5f);
    EXPECT_NEAR(world[0].start.y, 3.0f, 1e-5f);
    EXPECT_NEAR(world[0].end.x, 3.0f, 1e-5f);
    EXPECT_NEAR(world[0].end.y, 3.0f, 1e-5f);
    engine::DestroyImmediate(owner);
    EXPECT_EQ(chain.ToWorld({1, 0}), Vector2(1, 0)) << "an owner that is gone leaves the points local";
}

TEST_F(SurfacesTest, FlagsCountWhileTheModuleIsActiveAndEnabled) {
    engine::SceneObject* object = engine::SceneObject::Create("Shape");
    auto* module = object->AddComponent<CustomPolygon>();
    EXPECT_TRUE(module->Attachment() && module->Click() && module->BuildCollider());
    module->SetEnabled(false);
    EXPECT_FALSE(module->Attachment() || module->Click() || module->BuildCollider());
    // Enabled again first, so that only the inactive object can turn the flags off below.
    module->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(module->Attachment() || module->Click() || module->BuildCollider());
    object->SetActive(true);
    module->attachmentSurfaces = false;
    module->clickArea = false;
    EXPECT_FALSE(module->Attachment() || module->Click());
    EXPECT_TRUE(module->BuildCollider());
}

}  // namespace
}  // namespace Tavo
