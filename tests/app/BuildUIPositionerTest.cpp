/*
 * Checks how BuildUIPositioner places the pick grid, matches the canvas scales and moves points in
 * depth. The fixture builds a small scene and wires it to the positioner; each test then steps the
 * headless driver to let the positioner run before it reads the results.
 */
#include "src/app/services/BuildUIPositioner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;

class BuildUIPositionerTest : public ::testing::Test {
protected:
    BuildUIPositionerTest() {
        // The display is shared by all tests, so it is reset here and again in the destructor to
        // keep one test's state out of the next.
        engine::Display::Reset();
        auto* cameraObject = engine::SceneObject::Create("Camera");
        // Ten units before the plane z = 0, the distance on which the depth test's numbers rest.
        cameraObject->transform()->SetPosition({0, 0, -10});
        positioner = engine::SceneObject::Create("Positioner")->AddComponent<BuildUIPositioner>();
        positioner->cam = cameraObject->AddComponent<engine::Camera>();
        auto* screenObject = engine::SceneObject::Create("Screen Canvas");
        screenObject->AddComponent<engine::RectTransform>();
        screen = screenObject->AddComponent<engine::Canvas>();
        auto* worldObject = engine::SceneObject::Create("World Canvas");
        worldObject->AddComponent<engine::RectTransform>();
        world = worldObject->AddComponent<engine::Canvas>();
        world->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        auto* pickerObject = engine::SceneObject::Create("Pick Grid", screen->transform());
        picker = pickerObject->AddComponent<engine::RectTransform>();
        // A left offset other than 0, so that the first test can see it survive when the bottom
        // offset is set.
        picker->SetOffsetMin({12, 0});
        staging = engine::SceneObject::Create("Staging Button", screen->transform());
        positioner->worldSpaceCanvas = world;
        positioner->screenSpaceCanvas = screen;
        positioner->pickGridRect = picker;
        positioner->stagingButton = staging;
        positioner->targetBottom_Staging = 140;
    }
    ~BuildUIPositionerTest() override { engine::Display::Reset(); }

    // Members are built before the constructor's body runs, so the driver exists before the first
    // scene object is created.
    engine::HeadlessDriver driver;
    BuildUIPositioner* positioner = nullptr;
    engine::Canvas* screen = nullptr;
    engine::Canvas* world = nullptr;
    engine::RectTransform* picker = nullptr;
    engine::SceneObject* staging = nullptr;
};

TEST_F(BuildUIPositionerTest, ThePickerClearsTheStagingButtonWhileItShows) {
    driver.Step();
    // The bottom offset is targetBottom_Staging plus 88: 140 + 88 = 228. With the button hidden,
    // only the 88 is left.
    EXPECT_EQ(picker->offsetMin(), Vector2(12, 228)) << "88 above the staging button's lift";
    staging->SetActive(false);
    driver.Step();
    EXPECT_EQ(picker->offsetMin(), Vector2(12, 88)) << "the left offset is kept";
    EXPECT_EQ(world->scaleFactor(), screen->scaleFactor());
}

TEST_F(BuildUIPositionerTest, PointsMoveAlongTheCameraRayToTheWantedDepth) {
    driver.Step();
    // The camera is at z = -10, so the point is 10 away in depth and the wanted z = 5 is 15 away.
    // Its sideways distances grow by 15 / 10: 2 becomes 3 and 1 becomes 1.5.
    const Vector3 moved = positioner->SetZ_WorldSpace({2, 1, 0}, 5);
    EXPECT_NEAR(moved.x, 3.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 1.5f, 1e-4f);
    EXPECT_NEAR(moved.z, 5.0f, 1e-4f);
    // The same point sent through screen coordinates lies on the same ray and must end at the same
    // place. The tolerance is wider for the extra conversion.
    const Vector3 screenPoint = positioner->cam->WorldToScreenPoint({2, 1, 0});
    const Vector3 fromScreen = positioner->SetZ_ScreenSpaceToWorldSpace(screenPoint, 5);
    EXPECT_NEAR(fromScreen.x, 3.0f, 1e-3f);
    EXPECT_NEAR(fromScreen.y, 1.5f, 1e-3f);
    EXPECT_NEAR(fromScreen.z, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace Tavo
