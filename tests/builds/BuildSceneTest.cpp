// The build scene's area, camera, orientation and overlay drawer together, headless, over the recording
// renderer.
#include "src/builds/LineDrawer.h"
#include "tests/builds/BuildSceneRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;

class CountingDrawer : public LineDrawer {
public:
    int draws = 0;
    void Draw() override {
        ++draws;
        GLDrawer::DrawCircle({10, 50}, 1, 12, {1, 1, 1, 1}, 0.5f);
    }
};

class BuildScene : public ::testing::Test {
protected:
    BuildScene() {
        engine::Display::Reset();
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
        rig.emplace();
        rig->Start();
        driver.Step();
    }
    ~BuildScene() override {
        rig.reset();
        graphics.reset();
        engine::Display::Reset();
    }

    Vector2 Camera() const { return rig->buildCamera->CameraPosition(); }
    Vector3 At(const engine::Ref<engine::SpriteRenderer>& sprite) const {
        return sprite->transform()->localPosition();
    }

    engine::HeadlessDriver driver;
    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    std::optional<testing::BuildSceneRig> rig;
};

TEST_F(BuildScene, TheCameraTheInfiniteAreaAndTheDeviceWorkTogether) {
    BuildCamera& camera = *rig->buildCamera;
    BuildGridSize& grid = *rig->grid;
    CountingDrawer overlay;
    GLDrawer::Register(&overlay);

    // Dragged past the top: it lags, then glides back once released.
    camera.dragging = true;
    for (int i = 0; i < 40; ++i) {
        camera.SetCameraPosition(Camera() + Vector2(0, 4));
        driver.Step();
    }
    EXPECT_GT(Camera().y, 100.0f);
    EXPECT_LE(Camera().y, 106.0f);
    camera.dragging = false;
    driver.StepFrames(120);
    EXPECT_NEAR(Camera().y, 100.0f, 1e-3f);
    EXPECT_EQ(rig->camera->transform()->position().y, Camera().y) << "the camera follows";

    // The infinite area: no borders, the grid under the camera in whole units, the zoom doubled.
    rig->cheats->Toggle(&World::CheatSettings::infiniteBuildArea);
    EXPECT_FALSE(grid.border_Top->sceneObject()->activeSelf());
    camera.SetCameraPosition({33.4f, 250.7f});
    driver.Step();
    EXPECT_EQ(At(grid.gridSprite), Vector3(-27, 131, 0));
    EXPECT_EQ(At(grid.centerMarker), Vector3(10, 131, 0));
    camera.SetCameraPosition({33.5f, 120.5f});  // halves to even
    driver.Step();
    EXPECT_EQ(At(grid.gridSprite), Vector3(-26, 0, 0));
    camera.SetCameraDistance(100);
    driver.StepFrames(5);
    EXPECT_EQ(camera.CameraDistance(), 100.0f);

    // Off again: the distance is clamped into the band at once, then both glide back.
    rig->cheats->Toggle(&World::CheatSettings::infiniteBuildArea);
    EXPECT_EQ(camera.CameraDistance(), 70.0f);
    EXPECT_TRUE(grid.border_Top->sceneObject()->activeSelf());
    EXPECT_EQ(At(grid.gridSprite), Vector3(0, 0, 0));
    driver.StepFrames(180);
    EXPECT_NEAR(camera.CameraDistance(), 60.0f, 1e-3f);
    EXPECT_NEAR(Camera().x, 20.0f, 1e-3f);
    EXPECT_NEAR(Camera().y, 100.0f, 1e-3f);

    // Landscape-left turns the view.
    engine::Display::SetSize(960, 540);
    driver.Step();
    EXPECT_EQ(rig->orientation->rotation, 90.0f);
    EXPECT_EQ(rig->cameraManager->rotation.Value(), -90.0f);
    EXPECT_NEAR(std::fmod(rig->cameraManager->CameraRotationDegrees() + 360.0f, 360.0f), 270.0f, 1e-3f);

    // The overlay drew once a frame, inside the build camera's pass.
    EXPECT_GT(overlay.draws, 300);
    recorder->Clear();
    driver.Step();
    ASSERT_EQ(recorder->passes().size(), 1u);
    EXPECT_EQ(recorder->passes()[0].pass.camera, rig->camera);
    EXPECT_EQ(recorder->passes()[0].draws.back().renderer, nullptr);
    GLDrawer::Unregister(&overlay);
}

}  // namespace
}  // namespace Tavo
