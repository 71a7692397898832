/*
 * Checks that the view's rotation and the camera's roll, which is its negative, stay in step
 * however the view is turned. The tests turn it by a direct call, by resizing the display or by
 * the toggle, then read both values back. A device turn sets both at once, while the toggle sets
 * the rotation at once and lets the camera follow over several frames. The display is global
 * state, so the fixture resets it before and after each test.
 */
#include "src/builds/BuildOrientation.h"

#include "tests/builds/BuildSceneRig.h"

#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

using engine::ScreenOrientation;

class BuildOrientationTest : public ::testing::Test {
protected:
    BuildOrientationTest() {
        engine::Display::Reset();
        rig.Start();
        // One frame lets the component see the starting orientation, against which later ones are
        // compared.
        driver.Step();
    }
    ~BuildOrientationTest() override { engine::Display::Reset(); }

    float CameraRoll() const { return rig.cameraManager->rotation.Value(); }

    engine::HeadlessDriver driver;  // 60 frames a second
    testing::BuildSceneRig rig;
};

TEST_F(BuildOrientationTest, TheDeviceTurnsTheViewAtOnce) {
    BuildOrientation& orientation = *rig.orientation;
    EXPECT_EQ(orientation.lastScreenOrientation, ScreenOrientation::Portrait) << "seen at start";
    struct Case {
        ScreenOrientation device;
        float rotation;
    };
    const Case cases[] = {{ScreenOrientation::LandscapeLeft, 90},
                          {ScreenOrientation::LandscapeRight, -90},
                          {ScreenOrientation::PortraitUpsideDown, 0},
                          {ScreenOrientation::LandscapeLeft, 90},
                          {ScreenOrientation::Portrait, 0}};
    for (const Case& c : cases) {
        orientation.CheckOrientation(c.device);
        EXPECT_EQ(orientation.rotation, c.rotation) << static_cast<int>(c.device);
        EXPECT_EQ(CameraRoll(), -c.rotation);
    }
    // The same orientation again changes nothing, even after the view was turned by hand.
    orientation.SetOrientation(-90, false);
    orientation.CheckOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(orientation.rotation, -90.0f);

    // A wide window reads as landscape-left at the next frame.
    engine::Display::SetSize(960, 540);
    driver.Step();
    EXPECT_EQ(orientation.rotation, 90.0f);
    EXPECT_EQ(CameraRoll(), -90.0f);
}

TEST_F(BuildOrientationTest, TheRotateButtonTurnsOverHalfASecondEachWay) {
    BuildOrientation& orientation = *rig.orientation;
    orientation.ToggleOrientation();
    EXPECT_EQ(orientation.rotation, -90.0f) << "at once";
    driver.StepFrames(15);
    // 15 of 30 frames is half of the 90 degrees. The average pace is 3 degrees a frame, so 4.5
    // allows one and a half frames of drift.
    EXPECT_NEAR(CameraRoll(), 45.0f, 4.5f) << "about half way";
    // Makes 31 frames in all, one more than half a second needs.
    driver.StepFrames(16);
    EXPECT_NEAR(CameraRoll(), 90.0f, 1e-3f);

    orientation.ToggleOrientation();
    EXPECT_EQ(orientation.rotation, 0.0f);
    driver.StepFrames(15);
    EXPECT_NEAR(CameraRoll(), 45.0f, 4.5f);
    driver.StepFrames(16);
    EXPECT_NEAR(CameraRoll(), 0.0f, 1e-3f);
}

TEST_F(BuildOrientationTest, ADeviceTurnDuringTheAnimationEndsOnTheDevicesAngle) {
    BuildOrientation& orientation = *rig.orientation;
    orientation.ToggleOrientation();
    driver.StepFrames(10);
    engine::Display::SetSize(960, 540);  // turned to landscape-left
    driver.Step();
    EXPECT_EQ(CameraRoll(), -90.0f);
    // The interrupted turn had about 20 frames left, so 40 would reveal any late write to the
    // camera.
    driver.StepFrames(40);
    EXPECT_EQ(orientation.rotation, 90.0f);
    EXPECT_EQ(CameraRoll(), -90.0f) << "the old turn no longer writes";
}

}  // namespace
}  // namespace Tavo
