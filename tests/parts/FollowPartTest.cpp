/*
 * Checks the screen point that FollowPart yields for a part, which is the centre of its outline,
 * or its origin if it has none. The fixture builds an active orthographic camera and a part with
 * an outline set off from the origin. The tests move the part and compare the getter's result with
 * a world point projected through the same camera.
 */
#include "src/parts/FollowPart.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;

// A part whose outline is off its origin, seen by the active camera.
class FollowPartTest : public ::testing::Test {
protected:
    // The part fields are registered before a part is made, and the ActiveCameraManager component
    // is added before SetCamera is called. A fixed display size keeps the projected points
    // independent of the machine.
    FollowPartTest() {
        PartFields::Register();
        engine::Display::SetSize(800, 600);
        engine::SceneObject* view = engine::SceneObject::Create("Camera");
        view->transform()->SetPosition({0, 0, -10});
        camera = view->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        auto* manager = view->AddComponent<Cameras::CameraManager>();
        view->AddComponent<Cameras::ActiveCameraManager>();
        Cameras::ActiveCameraManager::SetCamera(manager);
        part = StandInRockets::MakePart("Part");
        engine::SceneObject* object = engine::SceneObject::Create("Outline", part->transform());
        auto* outline = object->AddComponent<CustomPolygon>();
        outline->polygonVertices = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};  // centre (2, 1.5)
        outline->Output();
    }
    ~FollowPartTest() override { engine::Display::Reset(); }

    // Projects a point of the plane z = 0 and drops the depth.
    Vector2 OnScreen(Vector2 world) const {
        const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }

    // Declared first, so the driver exists before the constructor body creates scene objects and
    // is destroyed after the members below.
    engine::HeadlessDriver driver;
    StandInRockets rockets;
    engine::Camera* camera = nullptr;
    Part* part = nullptr;
};

TEST_F(FollowPartTest, ThePopupPointIsTheOutlinesCentreAndMovesAndTurnsWithThePart) {
    part->transform()->SetPosition({5, 0, 0});
    const AttachWithArrow::PositionGetter follow = FollowPart(*part);
    // The part's position plus the centre: (5, 0) + (2, 1.5) = (7, 1.5).
    EXPECT_EQ(follow(), OnScreen({7, 1.5f}));

    part->transform()->SetPosition({-4, 2, 0});
    part->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // The same getter is called again, so it must work from the part's present transform. The
    // turned centre is (-1.5, 2), and adding (-4, 2) gives (-5.5, 4).
    EXPECT_EQ(follow(), OnScreen({-5.5f, 4}));  // (2, 1.5) turned a quarter
}

TEST_F(FollowPartTest, APartWithoutAnOutlineIsFollowedAtItsOrigin) {
    Part* bare = StandInRockets::MakePart("Bare");
    bare->transform()->SetPosition({3, 3, 0});
    EXPECT_EQ(FollowPart(*bare)(), OnScreen({3, 3}));
}

}  // namespace
}  // namespace Tavo
