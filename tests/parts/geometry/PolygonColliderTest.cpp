/*
 * Checks how an outline becomes a physics collider: a box collider for an axis-aligned rectangle,
 * a polygon collider for other shapes, and none outside a flight scene. The collider module
 * follows its polygon module, so each Output on the polygon may resize the collider or swap its
 * kind. The flight scene has to exist before the modules are initialized or woken, because its
 * presence decides whether anything is made.
 */
#include "src/parts/geometry/PolygonCollider.h"

#include "src/app/services/GameManager.h"
#include "src/parts/geometry/BoxPolygon.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "tests/parts/geometry/PipeShapesTest.h"
#include "tests/parts/modules/StandInFlightScene.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonOutlineCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;

class PolygonColliderTest : public testing::ShapeModuleTest {
protected:
    // GameManager::main is static and outlives the fixture, so it is cleared here. Otherwise the
    // flight scene of one test could reach the tests that expect none.
    ~PolygonColliderTest() override { GameManager::main = nullptr; }

    static void EnterFlight() { SceneObject::Create("Flight")->AddComponent<testing::StandInFlightScene>(); }

    // A polygon module made the way a template clone makes one: its fields are set before it wakes.
    template <class T>
    static T* Wake(bool physicsCollider) {
        SceneObject* object = SceneObject::Create("Shape");
        // The object is switched off before the component is added, so the module wakes only at
        // SetActive(true), when physicsCollider already has its final value.
        object->SetActive(false);
        T* module = object->AddComponent<T>();
        module->physicsCollider = physicsCollider;
        object->SetActive(true);
        return module;
    }

    // The collider module goes on the polygon's own object and is not initialized here; the test
    // does that once the polygon has been.
    static PolygonCollider* Follow(PolygonData* polygon) {
        auto* collider = polygon->sceneObject()->AddComponent<PolygonCollider>();
        collider->polygon = polygon;
        return collider;
    }
};

TEST_F(PolygonColliderTest, AnAxisAlignedBoxGetsABoxColliderAndOtherOutlinesAPolygon) {
    EnterFlight();
    auto* box = Add<BoxPolygon>();
    box->point_A = {-0.5f, 0.0f};
    box->point_B = {0.5f, 2.0f};
    box->Initialize();
    PolygonCollider* collider = Follow(box);
    collider->Initialize();
    ASSERT_TRUE(collider->collider_Box);
    EXPECT_FALSE(collider->collider_Polygon);
    // The box comes from the two corners: the size is their difference, (1, 2), and the offset
    // their midpoint, (0, 1).
    EXPECT_EQ(collider->collider_Box->size(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(collider->collider_Box->offset(), Vector2(0.0f, 1.0f));

    // The default custom outline is a triangle, so it takes the polygon path and its points pass
    // through in order.
    auto* triangle = Add<CustomPolygon>();
    triangle->Initialize();
    PolygonCollider* outline = Follow(triangle);
    outline->Initialize();
    EXPECT_FALSE(outline->collider_Box);
    ASSERT_TRUE(outline->collider_Polygon);
    ExpectPoints(outline->collider_Polygon->points(), triangle->polygonVertices);
}

TEST_F(PolygonColliderTest, AnOutlineThatStopsBeingABoxSwapsItsColliderAndBack) {
    EnterFlight();
    auto* shape = Add<CustomPolygon>();
    shape->polygonVertices = {{-0.5f, 0}, {-0.5f, 2}, {0.5f, 2}, {0.5f, 0}};
    shape->Initialize();
    PolygonCollider* collider = Follow(shape);
    collider->Initialize();
    ASSERT_EQ(shape->sceneObject()->GetComponents<engine::BoxCollider>().size(), 1u);

    shape->polygonVertices = {{0, 0}, {0, 1}, {1, 0}};
    shape->Output();
    // Colliders are counted on the object itself, right after Output and without stepping a frame,
    // so the old one must be gone at once and not merely unlinked from the module.
    EXPECT_TRUE(shape->sceneObject()->GetComponents<engine::BoxCollider>().empty());
    ASSERT_EQ(shape->sceneObject()->GetComponents<engine::PolygonOutlineCollider>().size(), 1u);
    EXPECT_FALSE(collider->collider_Box);

    // A four-point outline whose sides are not along the axes is no box.
    shape->polygonVertices = {{0, 0}, {1, 1}, {2, 0}, {1, -1}};
    shape->Output();
    // Four points are not enough to make a box. The shape was a polygon already, so the count of
    // one also shows that no second collider piles up.
    EXPECT_TRUE(shape->sceneObject()->GetComponents<engine::BoxCollider>().empty());
    EXPECT_EQ(shape->sceneObject()->GetComponents<engine::PolygonOutlineCollider>().size(), 1u);

    shape->polygonVertices = {{0, 0}, {0, 3}, {2, 3}, {2, 0}};
    shape->Output();
    EXPECT_TRUE(shape->sceneObject()->GetComponents<engine::PolygonOutlineCollider>().empty());
    ASSERT_EQ(shape->sceneObject()->GetComponents<engine::BoxCollider>().size(), 1u);
    EXPECT_EQ(collider->collider_Box->size(), Vector2(2.0f, 3.0f));
    // Going back to a box uses the new outline, not the first one: 2 by 3 with its centre at (1,
    // 1.5).
    EXPECT_EQ(collider->collider_Box->offset(), Vector2(1.0f, 1.5f));
}

TEST_F(PolygonColliderTest, OutsideTheFlightSceneNoColliderIsMade) {
    auto* box = Add<BoxPolygon>();
    box->Initialize();
    PolygonCollider* collider = Follow(box);
    collider->Initialize();
    // A second Output takes the update path, which must respect the missing flight scene just as
    // Initialize does.
    box->Output();
    EXPECT_FALSE(collider->collider_Box);
    EXPECT_TRUE(box->sceneObject()->GetComponents<engine::BoxCollider>().empty());
}

TEST_F(PolygonColliderTest, APhysicsOutlineWakesWithItsColliderModuleOnlyInFlight) {
    // This call must come before EnterFlight. Together with the next check it shows that the
    // flight scene and the physicsCollider flag are both needed.
    EXPECT_FALSE(Wake<BoxPolygon>(true)->sceneObject()->GetComponent<PolygonCollider>()) << "no flight scene";
    EnterFlight();
    EXPECT_FALSE(Wake<BoxPolygon>(false)->sceneObject()->GetComponent<PolygonCollider>())
        << "not a physics outline";

    BoxPolygon* box = Wake<BoxPolygon>(true);
    const std::vector<PolygonCollider*> added = box->sceneObject()->GetComponents<PolygonCollider>();
    // Waking adds exactly one collider module and links it to the outline that woke.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->polygon.Get(), box);
}

}  // namespace
}  // namespace Tavo
