/*
 * Checks how a canvas turns a screen size into a scale factor, a rect and a world position. The
 * first test calls the scale arithmetic directly; the other three set up a headless driver and a
 * screen size before they build a canvas. From there the numbers go through the canvas's rect to
 * anchored children, whose corners are compared in pixels. Steps within a test build on the state
 * the earlier ones left, so moving one changes what the later expectations mean.
 */
#include "engine/ui/Canvas.h"

#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using engine::Canvas;
using engine::CanvasScaling;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using uitest::Describe;

TEST(CanvasScaling, ScaleFactorForScreenSizes) {
    // The game's menu canvas: 880 x 1540 at menu scale 1.
    const Vector2 reference(880, 1540);
    struct Row {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio, 1080 / 880 = 1.2272727, and match 1 the height ratio, 1920 /
    // 1540 = 1.2467532. In between the ratios blend geometrically: at 0.5 the result is the square
    // root of their product, 1.2369746. On the 1920 x 1080 screen a plain average of 2.1818182 and
    // 0.7012987 would give about 1.44 instead.
    const Row rows[] = {
        {{880, 1540}, 0, 1},
        {{880, 1540}, 1, 1},
        {{1080, 1920}, 0, 1.2272727f},
        {{1080, 1920}, 0.5f, 1.2369746f},
        {{1080, 1920}, 1, 1.2467532f},
        {{1920, 1080}, 0, 2.1818182f},
        {{1920, 1080}, 0.5f, 1.2369746f},
        {{1920, 1080}, 1, 0.7012987f},
        {{440, 770}, 0.5f, 0.5f},
        {{720, 1280}, 0.5f, 0.8246498f},
        {{2048, 1536}, 0.5f, 1.5235576f},
        // A match outside 0..1 counts as its nearer end.
        {{1920, 1080}, -2, 2.1818182f},
        {{1920, 1080}, 7, 0.7012987f},
        // Nothing to scale to.
        {{0, 1080}, 0.5f, 0},
        {{1920, 0}, 0.5f, 0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(CanvasScaling::ScaleFactor(row.screen, reference, row.match), row.scale, 2e-6f)
            << Describe(row.screen) << " match " << row.match;
    // A larger menu scale is a smaller reference resolution: 880 / 1.2 by 1540 / 1.2 on the same screen.
    EXPECT_NEAR(CanvasScaling::ScaleFactor({880, 1540}, reference / 1.2f, 0.5f), 1.2f, 2e-6f);
}

TEST(Canvas, FollowsTheScreenAndItsScaling) {
    engine::HeadlessDriver driver;
    uitest::ScreenSize screen(1080, 1920);
    Canvas* canvas = uitest::MakeCanvas();
    // Anchored from corner to corner with no extra size, so its rect shows the canvas's size in
    // canvas units.
    RectTransform* full =
        uitest::MakeRect(canvas->transform(), "full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    // Without scaling: one canvas unit per pixel, covering the screen.
    EXPECT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(canvas->transform()->position(), Vector3(540, 960, 0));

    auto* scaling = canvas->sceneObject()->AddComponent<CanvasScaling>();
    scaling->SetReferenceResolution({880, 1540});
    scaling->SetMatchWidthOrHeight(0.5f);
    // Read straight after the setters, with no frame stepped in between.
    EXPECT_NEAR(canvas->scaleFactor(), 1.2369746f, 2e-6f);
    EXPECT_NEAR(full->rect().width, 1080 / 1.2369746f, 1e-2f);
    EXPECT_NEAR(full->rect().height, 1920 / 1.2369746f, 1e-2f);

    // The window turns: the canvas follows at once, and so does everything anchored to it.
    engine::Display::SetSize(1920, 1080);
    // Swapping width and height leaves the product of the two ratios alone, so at match 0.5 the
    // factor stays the same. The new width, 1920 / 1.2369746 or about 1552 units, and the new
    // centre are what prove the canvas followed.
    EXPECT_NEAR(canvas->scaleFactor(), 1.2369746f, 2e-6f);
    EXPECT_NEAR(full->rect().width, 1920 / 1.2369746f, 1e-2f);
    EXPECT_EQ(canvas->transform()->position(), Vector3(960, 540, 0));
    // World corners are in pixels here: about 1552 units times the scale gives 1920 again. Corner
    // 0 is the lower left, corner 2 the upper right.
    const auto corners = full->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1920, 1e-2f);
    EXPECT_NEAR(corners[2].y, 1080, 1e-2f);

    // The menu scale grows: a smaller reference resolution, larger menus.
    scaling->SetReferenceResolution(Vector2(880, 1540) / 1.2f);
    EXPECT_NEAR(canvas->scaleFactor(), 1.2369746f * 1.2f, 1e-5f);

    // Disabled, the canvas goes back to its own scale factor.
    canvas->SetScaleFactor(2);
    // The canvas's own factor of 2 is stored but has no effect while the scaling component is
    // enabled.
    EXPECT_NEAR(canvas->scaleFactor(), 1.2369746f * 1.2f, 1e-5f);
    scaling->SetEnabled(false);
    EXPECT_EQ(canvas->scaleFactor(), 2);
    // 1920 pixels at 2 pixels per unit.
    EXPECT_NEAR(full->rect().width, 960, 1e-3f);

    // A minimised window (no pixels) keeps the last layout.
    engine::Display::SetSize(0, 0);
    EXPECT_EQ(canvas->scaleFactor(), 2);
    EXPECT_NEAR(full->rect().width, 960, 1e-3f);
}

TEST(Canvas, CameraModeCoversTheCameraView) {
    engine::HeadlessDriver driver;
    uitest::ScreenSize screen(540, 960);
    struct Row {
        const char* name;
        bool orthographic;
    };
    for (const Row& row : {Row{"orthographic", true}, Row{"perspective", false}}) {
        auto* camera = engine::SceneObject::Create("camera")->AddComponent<engine::Camera>();
        camera->SetOrthographic(row.orthographic);
        camera->SetOrthographicSize(5);
        // Off the origin in x and y, so a canvas that ignored the camera's position would miss the
        // expected pixels below.
        camera->transform()->SetPosition({3, -2, -20});
        Canvas* canvas = uitest::MakeCanvas();
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetPlaneDistance(10);
        canvas->SetWorldCamera(camera);
        EXPECT_EQ(canvas->eventCamera(), camera) << row.name;
        EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(540, 960)) << row.name;

        // Anchor and pivot are both the lower-left corner, so at scale 1 the position (100, 200)
        // is also the pixel of corner 0.
        RectTransform* box =
            uitest::MakeRect(canvas->transform(), "box", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 50});
        const auto corners = box->GetWorldCorners();
        const Vector3 onScreen = camera->WorldToScreenPoint(corners[0]);
        EXPECT_NEAR(onScreen.x, 100, 1e-2f) << row.name;
        EXPECT_NEAR(onScreen.y, 200, 1e-2f) << row.name;
        // The z of a screen point is its depth from the camera, here the plane distance.
        EXPECT_NEAR(onScreen.z, 10, 1e-3f) << row.name;

        Vector2 local;
        // The way back from screen to rect: (125, 210) less the corner at (100, 200) leaves (25,
        // 10), measured from the pivot.
        ASSERT_TRUE(box->ScreenPointToLocal({125, 210}, camera, local)) << row.name;
        EXPECT_NEAR(local.x, 25, 1e-2f) << row.name;
        EXPECT_NEAR(local.y, 10, 1e-2f) << row.name;

        // Without its camera it acts as the overlay.
        canvas->SetWorldCamera(nullptr);
        EXPECT_EQ(canvas->eventCamera(), nullptr) << row.name;
        EXPECT_EQ(canvas->transform()->position(), Vector3(270, 480, 0)) << row.name;
    }
}

TEST(Canvas, ACanvasBelowAnotherIsPartOfIt) {
    engine::HeadlessDriver driver;
    uitest::ScreenSize screen(540, 960);
    Canvas* outer = uitest::MakeCanvas("outer");
    // Differs from the factor of 1 an unscaled canvas starts with, so the inner canvas can only
    // report 1.5 by taking it from the outer one.
    outer->SetScaleFactor(1.5f);
    auto* innerObject = engine::SceneObject::Create("inner", outer->transform());
    auto* innerRect = innerObject->AddComponent<RectTransform>();
    innerRect->SetSizeDelta({100, 100});
    Canvas* inner = innerObject->AddComponent<Canvas>();
    EXPECT_TRUE(outer->isRootCanvas());
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), outer);
    EXPECT_EQ(inner->scaleFactor(), 1.5f);
    EXPECT_EQ(innerRect->rect().size(), Vector2(100, 100));  // not driven by the screen
    const auto& roots = Canvas::rootCanvases();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), inner), 0);
    EXPECT_EQ(std::count(roots.begin(), roots.end(), outer), 1);
}
