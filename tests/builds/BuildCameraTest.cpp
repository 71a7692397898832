/*
 * Checks how the build camera resists being pushed past its limits and how it returns. The first
 * tests call the static Clamp with plain numbers; the fixture's tests move a whole rig, where
 * setting a position or distance applies the resistance and stepping the driver applies the glide
 * back. Dragging holds the glide off, and the infinite build area lifts the position limits
 * altogether.
 */
#include "src/builds/BuildCamera.h"

#include "tests/builds/BuildSceneRig.h"

#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tavo {
namespace {

using engine::Vector2;

// Past a limit the step from current to wanted is scaled by how much of the band is still free at
// the wanted value. For 21.5 to 24 that is 2.5 * (26 - 24) / 6 = 0.8333, giving 22.3333.
TEST(BuildCameraClamp, TakesOnlyTheFreeShareOfTheBandAndNeverPassesIt) {
    struct Case {
        float current, wanted, expected;
    };
    // Limits 0..20, band 6.
    const Case cases[] = {
        {10, 15, 15},             // inside: as wanted
        {20, 23, 21.5f},          // 3 past: (20 + 6 - 23) / 6 = half the step
        {21.5f, 24, 22.333334f},  // further: a third of the step
        {25, 40, 25},             // beyond the band: no step at all
        {10, 40, 10},
        {27, 27, 26},    // never past hi + 6
        {0, -3, -1.5f},  // the same below
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BuildCamera::Clamp(c.current, c.wanted, 0, 20, 6), c.expected, 1e-5f)
            << c.current << " -> " << c.wanted;
}

// A band of zero, below zero or NaN means a plain clamp to the limits. A wanted value that is NaN
// or infinite is dropped before any arithmetic can spread it.
TEST(BuildCameraClamp, NoBandClampsHardAndAWantedValueThatIsNotFiniteKeepsTheCurrent) {
    EXPECT_EQ(BuildCamera::Clamp(20, 23, 0, 20, 0), 20.0f);
    EXPECT_EQ(BuildCamera::Clamp(5, -3, 0, 20, -1), 0.0f);
    EXPECT_EQ(BuildCamera::Clamp(5, 12, 0, 20, 0), 12.0f);
    EXPECT_EQ(BuildCamera::Clamp(5, 12, 0, 20, std::numeric_limits<float>::quiet_NaN()), 12.0f);
    EXPECT_EQ(BuildCamera::Clamp(5, std::numeric_limits<float>::quiet_NaN(), 0, 20, 6), 5.0f);
    EXPECT_EQ(BuildCamera::Clamp(5, std::numeric_limits<float>::infinity(), 0, 20, 6), 5.0f);
}

class BuildCameraMoves : public ::testing::Test {
protected:
    BuildCameraMoves() {
        rig.Start();
        driver.Step();
    }
    Vector2 Position() const { return rig.buildCamera->CameraPosition(); }

    // Declared before the rig, so it exists when the rig is built and is destroyed after it.
    engine::HeadlessDriver driver;
    testing::BuildSceneRig rig;
};

TEST_F(BuildCameraMoves, DraggedPastTheEdgeItStiffensThenGlidesBackOnlyOnceReleased) {
    BuildCamera& camera = *rig.buildCamera;
    camera.SetCameraPosition({20, 50});
    camera.dragging = true;
    camera.SetCameraPosition({23, 50});
    EXPECT_NEAR(Position().x, 21.5f, 1e-5f);
    // Steps of 3 stall where a step would end at the band's edge; a huge one takes nothing.
    for (int i = 0; i < 50; ++i) camera.SetCameraPosition({Position().x + 3, 50});
    // At x the wanted value is x + 3, which leaves (23 - x) / 6 of the band free. Each step then
    // covers half the gap to 23: 21.5, 22.25, 22.625 and so on.
    EXPECT_NEAR(Position().x, 23.0f, 1e-3f);
    camera.SetCameraPosition({Position().x + 100, 50});
    EXPECT_NEAR(Position().x, 23.0f, 1e-3f);
    // Just inside the band's end: 2.9 * 0.1 / 6 moves the camera by about 0.05, so it creeps on
    // but stays under 26.
    camera.SetCameraPosition({25.9f, 50});
    EXPECT_LE(Position().x, 26.0f);
    const float held = Position().x;
    driver.StepFrames(30);
    EXPECT_EQ(Position().x, held) << "no glide while dragging";

    camera.dragging = false;
    driver.Step();
    // One frame after release the camera has moved, but it has not jumped to the edge. y was
    // within its limits and must not change at all.
    EXPECT_LT(Position().x, held);
    EXPECT_GT(Position().x, 20.0f);
    driver.StepFrames(120);
    EXPECT_NEAR(Position().x, 20.0f, 1e-4f);
    EXPECT_EQ(Position().y, 50.0f);
}

TEST_F(BuildCameraMoves, ZoomStiffensPastTheLimitsAndTheInfiniteAreaFreesThePosition) {
    BuildCamera& camera = *rig.buildCamera;
    camera.SetCameraDistance(60);
    camera.SetCameraDistance(65);
    // 65 is 5 past the limit of 60 and half the step is taken, which is what Clamp's rule gives
    // for a band of 10: 5 * (70 - 65) / 10 = 2.5.
    EXPECT_NEAR(camera.CameraDistance(), 62.5f, 1e-5f);
    camera.SetCameraDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(camera.CameraDistance(), 62.5f, 1e-5f);
    driver.StepFrames(120);
    EXPECT_NEAR(camera.CameraDistance(), 60.0f, 1e-4f);

    rig.cheats->Toggle(&World::CheatSettings::infiniteBuildArea);
    camera.SetCameraPosition({-500, 900});
    EXPECT_EQ(Position(), Vector2(-500, 900));
    // Each axis is judged by itself: x keeps -500 because of the NaN, while y still moves to 901.
    camera.SetCameraPosition({std::numeric_limits<float>::quiet_NaN(), 901});
    EXPECT_EQ(Position(), Vector2(-500, 901));
    driver.StepFrames(10);
    EXPECT_EQ(Position(), Vector2(-500, 901)) << "no limits to return to";
}

TEST_F(BuildCameraMoves, WithoutABandItClampsHardAndStillReturns) {
    BuildCamera& camera = *rig.buildCamera;
    camera.positionRubberbandingDistance = 0;
    camera.SetCameraPosition({23, 50});
    EXPECT_EQ(Position(), Vector2(20, 50));
    // Off the area another way (the infinite area switched off far out): straight back, no NaN.
    rig.cheats->Toggle(&World::CheatSettings::infiniteBuildArea);
    // With no band the clamp would hold the camera at 0, so the limits are lifted to get it 40
    // outside. Once they are back, a single step must land exactly on the edge.
    camera.SetCameraPosition({-40, 50});
    rig.cheats->Toggle(&World::CheatSettings::infiniteBuildArea);
    driver.Step();
    EXPECT_EQ(Position(), Vector2(0, 50));
}

}  // namespace
}  // namespace Tavo
