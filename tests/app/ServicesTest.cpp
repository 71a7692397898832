/*
 * Exercises the scene services found through a static `main` reference, and the conversion from a
 * screen point to a world point. Each test makes a HeadlessDriver before its scene objects, adds
 * components to objects it creates and reads the results at once, without stepping a frame. `main`
 * is static and outlives a test, so the tests also check that it is empty without a scene and that
 * a destroyed object leaves no stale pointer behind.
 */
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/BuildUIPositioner.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include "engine/core/Handler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

using Cameras::ActiveCameraManager;
using Cameras::CameraManager;

TEST(Services, AbsentOutsideTheirScenes) {
    engine::HeadlessDriver driver;
    EXPECT_FALSE(WorldTime::main);
    EXPECT_FALSE(BuildUIPositioner::main);
    EXPECT_FALSE(ActiveCameraManager::main);
    EXPECT_EQ(ActiveCameraManager::Camera(), nullptr);
    ActiveCameraManager::SetCamera(nullptr);  // harmless without a manager
}

TEST(Services, WorldTimeWantsTheWarpSpeedOnlyWhilePhysicsRuns) {
    engine::HeadlessDriver driver;
    auto* time = engine::SceneObject::Create("World Time")->AddComponent<WorldTime>();
    EXPECT_EQ(WorldTime::main.Get(), time);
    EXPECT_EQ(time->TimeScale(), 1);
    time->timewarpSpeed = 3;
    EXPECT_EQ(time->TimeScale(), 3);
    // With real-time physics off the warp speed is ignored: 500 is stored, yet the scale reads 1.
    time->realtimePhysics.SetValue(false);
    time->timewarpSpeed = 500;
    EXPECT_EQ(time->TimeScale(), 1);
    engine::DestroyImmediate(time->sceneObject());
    EXPECT_FALSE(WorldTime::main);
}

TEST(Services, TheActiveCameraIsForgottenWithItsObject) {
    engine::HeadlessDriver driver;
    engine::SceneObject::Create("Cameras")->AddComponent<ActiveCameraManager>();
    auto* cameraObject = engine::SceneObject::Create("World Camera");
    auto* engineCamera = cameraObject->AddComponent<engine::Camera>();
    auto* camera = cameraObject->AddComponent<CameraManager>();
    EXPECT_EQ(camera->camera.Get(), engineCamera);

    int changes = 0;
    ActiveCameraManager::main->activeCamera.OnChange() +=
        engine::Handler<>::Keyed(engine::HandlerKey(&changes), [&changes] { ++changes; });
    ActiveCameraManager::SetCamera(camera);
    EXPECT_EQ(ActiveCameraManager::Camera(), camera);
    // Setting the camera that is already active raises no further change.
    ActiveCameraManager::SetCamera(camera);
    EXPECT_EQ(changes, 2);  // once at subscription, once for the change

    // Destruction notifies the handler as well, without a call to SetCamera, so listeners learn
    // that the camera is gone.
    engine::DestroyImmediate(cameraObject);
    EXPECT_EQ(ActiveCameraManager::Camera(), nullptr);
    EXPECT_EQ(changes, 3);
}

TEST(Services, BuildPositionerPutsScreenPointsAtTheAskedDepth) {
    // The points below count on a 540 by 960 screen: (270, 480) is its centre and y = 960 its top
    // edge.
    engine::Display::Reset();
    engine::HeadlessDriver driver;
    auto* cameraObject = engine::SceneObject::Create("Build Camera");
    cameraObject->transform()->SetPosition({2, 3, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* positioner = engine::SceneObject::Create("Positioner")->AddComponent<BuildUIPositioner>();
    positioner->cam = camera;
    ASSERT_EQ(BuildUIPositioner::main.Get(), positioner);

    struct Case {
        bool orthographic;
        float z;
    };
    // The depth is a world z, not a distance from the camera. The camera stands at z = -10, so z =
    // 0 is 10 units away and z = 30 is 40.
    for (const Case& c : {Case{true, 0}, Case{true, 5}, Case{false, 0}, Case{false, 30}}) {
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(5);
        // The screen's centre lies on the camera's axis at every depth.
        const engine::Vector3 centre = positioner->SetZ_ScreenSpaceToWorldSpace({270, 480, 0}, c.z);
        EXPECT_NEAR(centre.x, 2, 1e-4f) << c.orthographic << " " << c.z;
        EXPECT_NEAR(centre.y, 3, 1e-4f) << c.orthographic << " " << c.z;
        EXPECT_NEAR(centre.z, c.z, 1e-4f) << c.orthographic << " " << c.z;
        // The top edge: half the view height above, which grows with depth only in perspective.
        const engine::Vector3 top = positioner->SetZ_ScreenSpaceToWorldSpace({270, 960, 0}, c.z);
        // The orthographic half height is the size, 5, so the top is y = 8 at both depths. In
        // perspective it is distance times the tangent of half the field of view, in radians: four
        // times as high at z = 30 as at z = 0.
        const float halfHeight =
            c.orthographic ? 5 : (c.z + 10) * std::tan(camera->fieldOfView() * 0.5f * 0.017453292f);
        EXPECT_NEAR(top.y, 3 + halfHeight, 1e-3f) << c.orthographic << " " << c.z;
    }
}

}  // namespace
}  // namespace Tavo
