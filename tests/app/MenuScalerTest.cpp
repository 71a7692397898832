/*
 * Checks how the menu scale and opacity sliders of the video settings reach the interface. The
 * sliders go in through the settings component, and the results are read from the canvas scaling,
 * the canvas group and the interface camera. Canvas changes are expected within the setter call,
 * while the camera's field of view is read after a frame has been stepped.
 */
#include "src/app/MenuScaler.h"
#include "src/app/UiCameraFov.h"
#include "src/app/VideoSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

class MenuScalerTest : public ::testing::Test {
protected:
    MenuScalerTest() {
        // The display size is shared between tests, so it is reset before the components are
        // created and again when the fixture goes.
        engine::Display::Reset();
        video = engine::SceneObject::Create("Video")->AddComponent<VideoSettings>();
        auto* canvasObject = engine::SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        scaling = canvasObject->AddComponent<engine::CanvasScaling>();
        // Starts switched off so that the first test can tell that the menu scaler turned it on.
        scaling->SetEnabled(false);
        group = canvasObject->AddComponent<engine::CanvasGroup>();
        scaler = canvasObject->AddComponent<MenuScaler>();
        scaler->scaler = scaling;
        scaler->canvasRenderer = group;
        scaler->minOpacity = 0.2f;
        scaler->maxOpacity = 0.9f;
        driver.Step();
    }
    ~MenuScalerTest() override { engine::Display::Reset(); }

    engine::testing::ScopedDataFolder data;
    testing::LogCounter log;
    engine::HeadlessDriver driver;
    VideoSettings* video = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaling* scaling = nullptr;
    engine::CanvasGroup* group = nullptr;
    MenuScaler* scaler = nullptr;
};

TEST_F(MenuScalerTest, ALargerMenuScaleMeansASmallerReferenceResolution) {
    EXPECT_TRUE(scaling->enabled());
    struct Case {
        float slider;
        float width;
        float height;
    };
    // The slider maps 0 to 1 onto a scale of 0.8 to 1.2, and the resolution is 880 x 1540 divided
    // by that scale. Slider 0 gives 880 / 0.8 = 1100, slider 1 gives 880 / 1.2 = 733.33, and -3
    // counts as 0.
    const Case cases[] = {
        {0.0f, 1100.0f, 1925.0f},
        {1.0f, 733.3333f, 1283.3333f},
        {0.5f, 880.0f, 1540.0f},
        {-3.0f, 1100.0f, 1925.0f},
    };
    for (const Case& c : cases) {
        video->SetMenuScale(c.slider);
        EXPECT_NEAR(scaling->referenceResolution().x, c.width, 0.01f) << "slider " << c.slider;
        EXPECT_NEAR(scaling->referenceResolution().y, c.height, 0.01f) << "slider " << c.slider;
    }
}

TEST_F(MenuScalerTest, OpacityFadesTheGroupBetweenItsLimits) {
    struct Case {
        float slider;
        float alpha;
    };
    // Opacity runs linearly from 0.2 to 0.9, so 0.5 gives 0.2 + 0.5 * 0.7 = 0.55. Sliders outside
    // 0 to 1 stop at the nearer limit.
    const Case cases[] = {{1.0f, 0.9f}, {0.0f, 0.2f}, {0.5f, 0.55f}, {2.0f, 0.9f}, {-1.0f, 0.2f}};
    for (const Case& c : cases) {
        video->SetMenuOpacity(c.slider);
        EXPECT_NEAR(group->alpha(), c.alpha, 1e-6f) << "slider " << c.slider;
    }
}

TEST_F(MenuScalerTest, UiCameraFieldOfViewFollowsScreenHeightCanvasScaleAndMenuScale) {
    auto* cameraObject = engine::SceneObject::Create("Ui Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* fov = cameraObject->AddComponent<UiCameraFov>();
    fov->canvas = canvas;
    fov->output = camera;
    video->SetMenuScale(0.0f);
    driver.Step();
    // Reads the display and canvas at the time of the call, so it must be called after the step
    // that updates them. With a height of 1920, a canvas factor of 1 and a menu scale of 1.2, the
    // ratio is 0.9216 and the angle about 85.3 degrees.
    const auto expected = [this](float menuScale) {
        const double height =
            engine::Display::height() / static_cast<double>(canvas->scaleFactor()) * menuScale / 2500.0;
        return 2.0 * std::atan(height) * 180.0 / 3.14159265358979;
    };
    EXPECT_NEAR(camera->fieldOfView(), expected(0.8f), 1e-3);

    engine::Display::SetSize(1080, 1920);
    video->SetMenuScale(1.0f);
    driver.Step();
    EXPECT_NEAR(camera->fieldOfView(), expected(1.2f), 1e-3);
}

}  // namespace
}  // namespace Tavo
