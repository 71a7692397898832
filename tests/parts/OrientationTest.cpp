/*
 * Checks the arithmetic of Orientation and the code that applies it to transforms, part bounds and
 * flips. An orientation is an x sign, a y sign and a turn in degrees, scaled first and turned
 * second; that order decides which axis a flip must change. OrientationModule copies the value to
 * its object's transform, PartGridUtility measures and mirrors groups of parts, and RocketFlipper
 * uses a rocket's bounds to mirror it in place. The part tests share a fixture that builds unit
 * squares, so expected positions can be worked out by hand.
 */
#include "src/parts/Orientation.h"

#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/LaunchColliderBounds.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/RocketFlipper.h"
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

TEST(OrientationTest, AddFlipsSignsWhereTheChangeIsNegativeAndAddsTurns) {
    struct Case {
        Orientation a, b, expected;
    };
    // Signs multiply and turns add: two x flips cancel out, and 45 - 90 stays -45 without being
    // wrapped into 0 to 360.
    const Case cases[] = {
        {{1, 1, 90}, {-1, 1, 0}, {-1, 1, 90}},
        {{-1, 1, 90}, {-1, 1, 0}, {1, 1, 90}},
        {{1, -1, 45}, {1, 1, -90}, {1, -1, -45}},
        {{-1, -1, 0}, {-1, -1, 180}, {1, 1, 180}},
    };
    for (const Case& c : cases) {
        const Orientation sum = c.a + c.b;
        EXPECT_EQ(sum, c.expected) << c.a.x << "," << c.a.y << "," << c.a.z << " + " << c.b.x << "," << c.b.y
                                   << "," << c.b.z;
        EXPECT_EQ(Orientation::Add(c.a, c.b), sum);
    }
}

TEST(OrientationTest, IsRotatedUnlessUprightOrUpsideDown) {
    struct Case {
        float z;
        bool rotated;
    };
    // Half turns in either direction count as not rotated. 0.0005 and 0.002 degrees lie on the two
    // sides of the tolerance.
    for (const Case c : {Case{180, false}, Case{-180, false}, Case{360, false}, Case{0.0005f, false},
                         Case{0, false}, Case{90, true}, Case{0.002f, true}, Case{-270, true}}) {
        EXPECT_EQ(Orientation(1, 1, c.z).IsRotated(), c.rotated) << c.z;
    }
}

TEST(OrientationTest, MultiplyScalesFirstThenTurns) {
    struct Case {
        Vector2 v;
        Orientation o;
        Vector2 expected;
    };
    // The first row fixes the order: (1, 0) is mirrored to (-1, 0) and then turned to (0, -1).
    // Turning first would give (0, 1), which the x flip leaves alone.
    const Case cases[] = {
        {{1, 0}, {-1, 1, 90}, {0, -1}},
        {{1, 2}, {1, 1, 0}, {1, 2}},
        {{1, 2}, {1, -1, 0}, {1, -2}},
        {{0, 1}, {1, 1, 90}, {-1, 0}},
        {{2, 0}, {1, 1, 45}, {1.4142135f, 1.4142135f}},
    };
    for (const Case& c : cases) {
        const Vector2 r = c.v * c.o;
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f) << c.o.z;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f) << c.o.z;
    }
}

class OrientationModuleTest : public ::testing::Test {
protected:
    OrientationModuleTest() { PartFields::Register(); }
    engine::HeadlessDriver driver;
};

TEST_F(OrientationModuleTest, AppliesTheSavedValueAtOnceAndEveryRealChange) {
    SceneObject* object = SceneObject::Create("Part");
    auto* module = object->AddComponent<OrientationModule>();
    module->orientation.SetValue({1, -1, 90});  // the loader's saved value, before initialisation
    // Setting the value before initialisation does not reach the transform; Initialize applies it.
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3(1, 1, 1));
    module->Initialize();
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3(1, -1, 1));
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 90.0f, 1e-3f);

    int changes = 0;
    module->orientation.OnChange() +=
        engine::Handler<>::Keyed(engine::HandlerKey(&changes), [&] { ++changes; });
    // Reset after subscribing, so a call made during the subscription would not be counted.
    changes = 0;
    // An equal value in a new object: no event, and the transform is not touched again.
    object->transform()->SetLocalScale({5, 5, 5});
    module->orientation.SetValue(Orientation(1, -1, 90));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3(5, 5, 5));
    module->orientation.SetValue(Orientation(-1, -1, 90));
    EXPECT_EQ(changes, 1);
    // The whole scale is written from the signs, so the 5s set by hand are gone, z included.
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3(-1, -1, 1));

    // With signs (-1, -1) and a quarter turn, (1, 0) becomes (-1, 0) and then (0, -1).
    const engine::Vector3 turned = *module * engine::Vector3(1, 0, 7);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, -1.0f, 1e-6f);
    EXPECT_EQ(turned.z, 0.0f) << "the input's z is dropped";
}

// Parts with a unit-square outline (origin at the square's lower left), under a holder.
class PartGridUtilityTest : public OrientationModuleTest {
protected:
    Part* MakeSquarePart(const char* name, engine::Transform* parent, Vector2 position) {
        Part* part = StandInRockets::MakePart(name, parent);
        part->SetPosition(position);
        auto* shape = part->sceneObject()->AddComponent<CustomPolygon>();
        // The polygon is set directly, and the orientation is initialised by hand below, so the
        // part can be used without a driver step.
        shape->polygon = std::make_shared<Polygon>(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        part->orientation->Initialize();
        return part;
    }
    StandInRockets rockets;
};

TEST_F(PartGridUtilityTest, BoundsCoverBuildAndClickOutlinesAndAreFalseWithout) {
    engine::Rect bounds;
    Part* bare = StandInRockets::MakePart("Bare");
    // False means there is nothing to measure, either because no part has an outline or because
    // the list is empty.
    EXPECT_FALSE(PartGridUtility::GetBuildBounds(bounds, true, {bare}));
    EXPECT_FALSE(PartGridUtility::GetBuildBounds(bounds, false, {}));

    Part* a = MakeSquarePart("A", nullptr, {2, 1});
    Part* b = MakeSquarePart("B", nullptr, {-1, 3});
    b->GetModules<PolygonData>()[0]->colliderArea = false;  // still a click area
    Part* c = MakeSquarePart("C", nullptr, {10, 10});
    c->GetModules<PolygonData>()[0]->SetEnabled(false);
    ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {a, b, c, bare}));
    // A covers x 2..3 and y 1..2, B covers x -1..0 and y 3..4, so together they span 4 by 3 from
    // (-1, 1). C is disabled and would have stretched this to 11; the bare part adds nothing and
    // does not make the result false.
    EXPECT_EQ(bounds, engine::Rect(-1, 1, 4, 3));
}

TEST_F(PartGridUtilityTest, LaunchCollidersAddTheirMarkedShapesOnlyWhenAsked) {
    Part* part = MakeSquarePart("Legged", nullptr, {0, 0});
    // Legs below the part: not a build outline, but they stand on the launch pad.
    SceneObject* legs = SceneObject::Create("Legs", part->transform());
    auto* legShape = legs->AddComponent<CustomPolygon>();
    // With both flags off, the shape can count only through its LaunchColliderBounds marker.
    legShape->colliderArea = false;
    legShape->clickArea = false;
    legShape->polygon = std::make_shared<Polygon>(std::vector<Vector2>{{-1, -2}, {2, -2}, {2, 0}, {-1, 0}});
    legs->AddComponent<LaunchColliderBounds>()->shape = legShape;

    engine::Rect bounds;
    ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {part}));
    EXPECT_EQ(bounds, engine::Rect(0, 0, 1, 1));
    ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, true, {part}));
    // The square's 0..1 joined with the legs' x -1..2 and y -2..0 gives x -1..2 and y -2..1.
    EXPECT_EQ(bounds, engine::Rect(-1, -2, 3, 3));

    // A marker alone is enough to have bounds.
    Part* bare = StandInRockets::MakePart("Marker only");
    bare->sceneObject()->AddComponent<LaunchColliderBounds>()->shape = legShape;
    EXPECT_FALSE(PartGridUtility::GetBuildBounds(bounds, false, {bare}));
    EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, true, {bare}));
}

TEST_F(PartGridUtilityTest, AFlipOfATurnedPartFlipsItsOtherAxisAndMirrorsItsPosition) {
    Part* upright = MakeSquarePart("Upright", nullptr, {3, 1});
    Part* turned = MakeSquarePart("Turned", nullptr, {-2, 5});
    turned->orientation->orientation.SetValue({1, 1, 90});
    // Mirrors about x = 1, so a part at x goes to 2 * 1 - x: 3 becomes -1 and -2 becomes 4, with y
    // unchanged. On a part turned by 90 degrees the local y axis lies along the world's x axis, so
    // its y sign is the one to flip.
    PartGridUtility::ApplyOrientation({-1, 1, 0}, {1, 0}, {upright, turned});
    EXPECT_EQ(upright->orientation->orientation.Value(), Orientation(-1, 1, 0));
    EXPECT_EQ(turned->orientation->orientation.Value(), Orientation(1, -1, 90));
    EXPECT_EQ(upright->Position(), Vector2(-1, 1));
    EXPECT_EQ(turned->Position(), Vector2(4, 5));
    EXPECT_EQ(turned->transform()->localScale(), engine::Vector3(1, -1, 1)) << "the transform follows";
}

TEST_F(PartGridUtilityTest, FlippingARocketMirrorsItsPartsAboutTheirMiddle) {
    Part* base = MakeSquarePart("Base", nullptr, {0, 0});
    Part* side = MakeSquarePart("Side", nullptr, {2, 0});
    side->orientation->orientation.SetValue({1, 1, 90});
    // Turned a quarter left about its origin at x 2, the side square spans x 1..2: bounds x 0..2, pivot 1.
    Rocket* rocket = rockets.MakeRocket({base, side}, {{0, 1}});
    // Moves the rocket away from the origin to show that the parts are mirrored in the rocket's
    // own coordinates. A pivot taken in world space would be 11 and would send the base to 22.
    rocket->transform()->SetPosition({10, 0, 0});
    auto* flipper = rocket->sceneObject()->AddComponent<RocketFlipper>();
    flipper->SetRocket(rocket);

    flipper->Flip();

    EXPECT_EQ(side->orientation->orientation.Value(), Orientation(1, -1, 90)) << "its y sign flips";
    EXPECT_EQ(base->orientation->orientation.Value(), Orientation(-1, 1, 0));
    // The two origins swap about the middle at 1: 0 goes to 2 and 2 goes to 0.
    EXPECT_EQ(base->Position(), Vector2(2, 0));
    EXPECT_EQ(side->Position(), Vector2(0, 0));
    engine::Rect bounds;
    ASSERT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, {base, side}));
    // The mirrored rocket covers the same place.
    EXPECT_NEAR(bounds.x, 10.0f, 1e-5f);
    EXPECT_NEAR(bounds.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.width, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.height, 1.0f, 1e-5f);
}

// Covers both reasons to do nothing: no rocket has been set, and then a rocket whose only part has
// no outline and therefore no middle to mirror about. Position and orientation must both stay as
// they were.
TEST_F(PartGridUtilityTest, AFlipperWithoutARocketOrOutlinesDoesNothing) {
    auto* flipper = SceneObject::Create("Flipper")->AddComponent<RocketFlipper>();
    flipper->Flip();
    Part* bare = StandInRockets::MakePart("Bare");
    bare->SetPosition({3, 0});
    Rocket* rocket = rockets.MakeRocket({bare}, {});
    flipper->SetRocket(rocket);
    flipper->Flip();
    EXPECT_EQ(bare->Position(), Vector2(3, 0));
    EXPECT_EQ(bare->orientation->orientation.Value(), Orientation(1, 1, 0));
}

}  // namespace
}  // namespace Tavo
