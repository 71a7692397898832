/*
 * Checks how the world, scaled and map cameras are placed, sized, rolled and switched, and how
 * star fields and rotation followers go along with the active one. Tests change the map mode, view
 * distance or view location and then read the cameras, stepping the driver where a result is due
 * only on a later frame. Switching the active camera shows at once, whereas an ordinary roll
 * glides over many frames unless InstantlyRotateCamera is called.
 */
#include "src/world/WorldCameras.h"

#include "src/world/CameraRotationFollower.h"
#include "src/world/CameraStarfield.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Display.h"

#include "engine/math/Random.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Tavo {
namespace {

using Cameras::CameraManager;
using testing::WorldScene;

class WorldCamerasTest : public WorldScene {
protected:
    void SetUp() override {
        BuildScene();
        // One frame lets the components that BuildScene created start before the test body runs.
        driver.Step();
    }

    // Which of the three cameras' objects are active, in the order world, scaled, map.
    std::array<bool, 3> ActiveObjects() const {
        return {world->sceneObject()->activeSelf(), scaled->sceneObject()->activeSelf(),
                mapCamera->sceneObject()->activeSelf()};
    }
};

TEST_F(WorldCamerasTest, OrthographicSizeMatchesWhatThePerspectiveViewShowsAtThatDistance) {
    mapCamera->camera->SetFieldOfView(60.0f);
    OpenMap(true);
    mapCamera->distance.SetValue(100.0f);
    driver.Step();  // a camera first activated now starts on the next frame
    // Half the visible height at distance 100 with a 60 degree field of view: 100 * tan(30°) =
    // 57.735.
    EXPECT_NEAR(mapCamera->camera->orthographicSize(), 57.735f, 1e-3f);
    EXPECT_FLOAT_EQ(mapCamera->transform()->position().z, -100.0f);
}

TEST_F(WorldCamerasTest, PerspectiveCameraStandsAtItsDistanceWithClipPlanesAroundIt) {
    world->position.SetValue({3.0f, 4.0f});
    // A distance far beyond ordinary clip planes, so the checks below hold only if the planes move
    // with the camera.
    world->distance.SetValue(2.5e10f);
    const engine::Vector3 p = world->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.z, -2.5e10f);
    EXPECT_LT(world->camera->nearClipPlane(), 2.5e10f);
    EXPECT_GT(world->camera->farClipPlane(), 2.5e10f);
}

TEST_F(WorldCamerasTest, FramingDataIsTheScreenAsWorldVectorsAtDepthOne) {
    const auto [width, height] = world->GetFramingData();
    // Half of a 60 degree field of view. The test does not set the angle, so it relies on the
    // world camera's default.
    const float halfHeight = std::tan(30.0f * std::numbers::pi_v<float> / 180.0f);
    const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
    // Both vectors span the full screen, hence the factor 2, and point to the negative side.
    // ViewSizeNormal below is half the diagonal, so it has no such factor.
    EXPECT_NEAR(width.x, -2 * halfHeight * aspect, 1e-4f);
    EXPECT_NEAR(height.y, -2 * halfHeight, 1e-4f);
    EXPECT_NEAR(world->ViewSizeNormal(), std::hypot(halfHeight * aspect, halfHeight), 1e-4f);
}

struct DeltaCase {
    float current;
    float target;
    float delta;
};

TEST_F(WorldCamerasTest, RollTurnsTheShortWay) {
    // Results lie above -180 and up to 180. From 10 to 350 is 340, which becomes -20; an exact
    // half turn stays +180, 181 becomes -179, and whole turns such as 720 vanish.
    const DeltaCase cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {720, 0, 0}, {-90, 90, 180},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(World::WorldCameras::RotationDelta(c.current, c.target), c.delta, 1e-4f);
    }
}

TEST_F(WorldCamerasTest, MapModeAndScaledSpacePickTheActiveCameraAlone) {
    EXPECT_EQ(ActiveObjects(), (std::array{true, false, false}));
    OpenMap(true);
    EXPECT_EQ(ActiveObjects(), (std::array{false, false, true}));
    EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), mapCamera);
    // Changed while the map is open, so the far distance decides the camera only once the map
    // closes.
    view->viewDistance.SetValue(60000.0f);
    OpenMap(false);
    EXPECT_EQ(ActiveObjects(), (std::array{false, true, false}));
    view->viewDistance.SetValue(100.0f);
    EXPECT_EQ(ActiveObjects(), (std::array{true, false, false}));
}

TEST_F(WorldCamerasTest, RollPutsThePlanetCentreDownNearTheSurfaceOnly) {
    Planet& earth = system()["Earth"];
    const double r = earth.Radius() + 10;
    const Location east(&earth, {r, 0}, {});
    const Location north(&earth, {0, r}, {});
    // East of the planet its centre lies towards negative x, and a roll of -90 turns the camera's
    // down that way. North of it the centre is already down, so the roll is 0.
    EXPECT_NEAR(World::WorldCameras::TargetRotation(east), -90.0f, 1e-4f);
    EXPECT_NEAR(World::WorldCameras::TargetRotation(north), 0.0f, 1e-4f);
    // Twice the timewarp radius is well outside the zone where the camera rolls, so the target is
    // exactly 0.
    const Location far(&earth, {Planet::GetTimewarpRadius_AscendDescend(east) * 2, 0}, {});
    EXPECT_EQ(World::WorldCameras::TargetRotation(far), 0.0f);

    earth.data.basics.rotateCamera = false;
    EXPECT_EQ(World::WorldCameras::TargetRotation(east), 0.0f);
    view->SetViewLocation(east);
    // Many frames, so that even a slow glide towards -90 would have shown.
    driver.StepFrames(120);
    EXPECT_EQ(world->rotation.Value(), 0.0f);
    earth.data.basics.rotateCamera = true;
}

TEST_F(WorldCamerasTest, AllThreeCamerasGlideToTheTargetRollAndJumpWhenAsked) {
    Planet& earth = system()["Earth"];
    view->SetViewLocation(Location(&earth, {earth.Radius() + 10, 0}, {}));
    driver.Step();
    EXPECT_GT(world->rotation.Value(), -90.0f);  // still on its way
    EXPECT_LT(world->rotation.Value(), 0.0f);
    // Long enough for the glide to settle within 0.01 degrees.
    driver.StepFrames(300);
    for (CameraManager* camera : {world, scaled, mapCamera})
        EXPECT_NEAR(camera->rotation.Value(), -90.0f, 0.01f);
    // The same roll read back from 0 to 360: -90 appears as 270.
    EXPECT_NEAR(world->CameraRotationDegrees(), 270.0f, 0.01f);

    view->SetViewLocation(Location(&earth, {0, earth.Radius() + 10}, {}));
    cameras->InstantlyRotateCamera();
    EXPECT_NEAR(world->rotation.Value(), 0.0f, 1e-4f);
    // A further frame shows that the glide does not pull the camera away again after the jump.
    driver.Step();
    EXPECT_NEAR(world->rotation.Value(), 0.0f, 1e-4f);
}

TEST_F(WorldCamerasTest, ScreenResizeReappliesPositionSizeAndRollNextFrame) {
    mapCamera->camera->SetFieldOfView(60.0f);
    OpenMap(true);
    mapCamera->distance.SetValue(100.0f);
    driver.Step();
    // Moved behind its back: nothing re-applies until the screen changes.
    mapCamera->transform()->SetPosition({9, 9, 9});
    mapCamera->transform()->SetEulerAngles({0, 0, 30});
    mapCamera->camera->SetOrthographicSize(1);
    driver.Step();
    EXPECT_FLOAT_EQ(mapCamera->camera->orthographicSize(), 1.0f);
    // The new size is noticed on the next step, which restores size, position and roll together
    // from the stored values.
    engine::Display::SetSize(1024, 768);
    driver.Step();
    EXPECT_NEAR(mapCamera->camera->orthographicSize(), 57.735f, 1e-3f);
    EXPECT_FLOAT_EQ(mapCamera->transform()->position().z, -100.0f);
    EXPECT_NEAR(mapCamera->CameraRotationDegrees(), mapCamera->rotation.Value(), 1e-3f);
}

TEST_F(WorldCamerasTest, StarsFollowTheActiveCameraWithoutRollingAndTwinkleWithinBounds) {
    auto* field = engine::SceneObject::Create("Stars");
    for (int i = 0; i < 8; ++i) {
        auto* star = engine::SceneObject::Create("Star", field->transform());
        // The twinkle multiplies a star's own scale, so with 2 the limits below are 1.2 and 3.6,
        // the upper one excluded.
        star->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    }
    auto* stars = field->AddComponent<Cameras::CameraStarfield>();
    driver.Step();
    EXPECT_EQ(field->transform()->parent(), world->transform());
    world->rotation.SetValue(30.0f);
    for (int frame = 0; frame < 60; ++frame) {
        driver.Step(0.1f);
        // The field is a child of the camera and would inherit its roll, so a world angle of 0
        // shows that the roll is cancelled on each frame.
        EXPECT_NEAR(field->transform()->eulerAngles().z, 0.0f, 1e-3f);
        for (const Cameras::CameraStarfield::Star& star : stars->stars()) {
            const float scale = star.transform->localScale().x;
            EXPECT_GE(scale, 0.6f * 2.0f);
            EXPECT_LT(scale, 1.8f * 2.0f);
        }
    }
    // Opening the map moves the field to the new active camera without waiting for a frame.
    OpenMap(true);
    EXPECT_EQ(field->transform()->parent(), mapCamera->transform());
}

TEST_F(WorldCamerasTest, StarLayoutScattersOverTheDiscAndPutsTheFieldAtTheOrigin) {
    auto* field = engine::SceneObject::Create("Stars");
    // Moved off the origin first, so that the position check below proves LayOut resets it.
    field->transform()->SetPosition({50, 50, 5});
    for (int i = 0; i < 20; ++i) engine::SceneObject::Create("Star", field->transform());
    auto* stars = field->AddComponent<Cameras::CameraStarfield>();
    // A fixed seed gives the same layout on each run.
    engine::Random random(7);
    stars->LayOut(100.0f, random);
    EXPECT_EQ(field->transform()->position(), engine::Vector3(0, 0, 0));
    for (size_t i = 0; i < field->transform()->childCount(); ++i) {
        const engine::Vector3 p = field->transform()->GetChild(i)->localPosition();
        EXPECT_LE(std::hypot(p.x, p.y), 100.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(WorldCamerasTest, FollowersTurnWithTheActiveCameraLessTheirOffset) {
    auto* own = engine::SceneObject::Create("Arrow")->AddComponent<Cameras::CameraRotationFollower>();
    own->rotation.SetValue(10.0f);
    auto* listed = engine::SceneObject::Create("Labels")->AddComponent<Cameras::CameraRotationFollower>();
    auto* label = engine::SceneObject::Create("Label");
    listed->listBased = true;
    listed->toRotate.push_back(label->transform());
    Planet& earth = system()["Earth"];
    view->SetViewLocation(Location(&earth, {earth.Radius() + 10, 0}, {}));
    // Jumping makes the roll exactly -90 for the next frame; during a glide the expected angles
    // would not be known.
    cameras->InstantlyRotateCamera();  // roll -90
    driver.Step();
    // The roll less the offset: -90 - 10 = -100, read back as 260. The label has no offset and
    // gives 270.
    EXPECT_NEAR(own->transform()->eulerAngles().z, 260.0f, 1e-3f);
    EXPECT_NEAR(label->transform()->eulerAngles().z, 270.0f, 1e-3f);
    // In list mode only the listed transforms turn, and the follower's own object stays put.
    EXPECT_NEAR(listed->transform()->eulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace Tavo
