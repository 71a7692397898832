/*
 * Tests how a camera maps between screen pixels, viewport positions and world points, and how the
 * main camera is chosen. A screen point's z is its distance in front of the camera, and
 * conversions are checked both as round trips and against positions worked out by hand. The
 * fixture fixes the display size first, because the expected numbers depend on its aspect. Cameras
 * come from RenderTestScene and are then moved, turned or given a render target.
 */
#include "RenderTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;

namespace {

// Compares component by component and prints the context on failure, which tells the rows of a
// loop apart.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& context) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

}  // namespace

// Sets the display to 1920 x 880 before a test body runs, which puts the screen's centre at (960,
// 440) and the aspect at about 2.18.
class CameraPoints : public RenderTestScene {
protected:
    CameraPoints() { engine::Display::SetSize(1920, 880); }
};

// Screen to world and back lands where it started, for both projections, turned and moved cameras,
// at near and far depths and off-screen points.
TEST_F(CameraPoints, ScreenWorldRoundTrips) {
    struct Setup {
        bool orthographic;
        Vector3 position;
        float turnDegrees;  // about z
        // Holds the orthographic size or the field of view in degrees, depending on the flag
        // above.
        float sizeOrFov;
    };
    const Setup setups[] = {
        {true, {0, 0, -10}, 0, 5},        {true, {120.5f, -33, -100}, 37, 57.735f},
        {false, {0, 0, -10}, 0, 60},      {false, {-4, 9, -250}, -110, 35},
        {false, {100, 200, -3}, 180, 90},
    };
    // The fourth point lies off the screen on both axes, and the last has a fractional x and a
    // depth below 1.
    const Vector3 screenPoints[] = {
        {960, 440, 10}, {0, 0, 1}, {1920, 880, 100}, {-300, 1200, 5}, {17.25f, 3, 0.5f}};
    for (const Setup& s : setups) {
        engine::Camera* camera = MakeCamera();
        camera->transform()->SetPosition(s.position);
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, 0, s.turnDegrees));
        camera->SetOrthographic(s.orthographic);
        if (s.orthographic)
            camera->SetOrthographicSize(s.sizeOrFov);
        else
            camera->SetFieldOfView(s.sizeOrFov);
        for (const Vector3& p : screenPoints) {
            const std::string context = std::string(s.orthographic ? "ortho" : "perspective") + " turn " +
                                        std::to_string(s.turnDegrees) + " point " + std::to_string(p.x) +
                                        "," + std::to_string(p.y) + "," + std::to_string(p.z);
            const Vector3 world = camera->ScreenToWorldPoint(p);
            // The tolerance is in pixels for x and y, but in world units for the depth.
            ExpectNear(camera->WorldToScreenPoint(world), p, 0.02f, context);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            // The tolerance grows with the distance from the origin, as float rounding does: near
            // (120.5, -33) it is about 0.31.
            ExpectNear(camera->ViewportToWorldPoint(viewport), world,
                       0.002f * (1 + std::abs(world.x) + std::abs(world.y)), context);
        }
        // Removes the camera before the next setup creates its own.
        engine::DestroyImmediate(camera->sceneObject());
    }
}

// Known points: the screen's centre and corners on the plane 10 in front of the camera.
TEST_F(CameraPoints, ScreenPointsMeetTheViewEdges) {
    // The expected values rest on the camera as MakeCamera returns it: orthographic, at z = -10,
    // with a half height of 5. Depth 10 therefore lands on z = 0.
    engine::Camera* camera = MakeCamera();
    const float aspect = 1920.0f / 880.0f;
    ExpectNear(camera->ScreenToWorldPoint({960, 440, 10}), {0, 0, 0}, 1e-4f, "ortho centre");
    // Half the view is 5 high and 5 * 2.18 = 10.91 wide, so the pixel origin is the bottom-left
    // corner.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-5 * aspect, -5, 0}, 1e-4f, "ortho bottom-left");
    ExpectNear(camera->ScreenToWorldPoint({1920, 880, 10}), {5 * aspect, 5, 0}, 1e-4f, "ortho top-right");
    // Depth does not widen an orthographic view.
    ExpectNear(camera->ScreenToWorldPoint({1920, 880, 110}), {5 * aspect, 5, 100}, 1e-3f, "ortho far");

    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    // Half of the 60 degree field of view, taken at depth 100. The world z is then -10 + 100 = 90,
    // and the right edge lies 57.735 * 2.18, about 126, from the centre.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f) * 100.0f;  // 57.735
    ExpectNear(camera->ScreenToWorldPoint({960, 880, 100}), {0, halfHeight, 90}, 1e-3f, "perspective top");
    ExpectNear(camera->ScreenToWorldPoint({1920, 440, 100}), {halfHeight * aspect, 0, 90}, 2e-3f,
               "perspective right");
    // The way back returns the distance from the camera, 90 - (-10) = 100, not the world z.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 90}).z, 100.0f, 1e-4f);
}

TEST_F(CameraPoints, TurnedCameraShowsWorldUpToTheRight) {
    engine::Camera* camera = MakeCamera();
    camera->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    const Vector3 right = camera->ScreenToWorldPoint({1920, 440, 10});
    // After a quarter turn counter-clockwise the camera's right is the world's up, so the half
    // width of 10.91 appears on y.
    ExpectNear(right, {0, 5 * 1920.0f / 880.0f, 0}, 1e-3f, "screen right");
}

TEST_F(CameraPoints, TargetsAndAspectSetTheView) {
    engine::Camera* camera = MakeCamera();
    // From here the target's 200 x 100 pixels replace the display size: the aspect is 2 and the
    // half width 5 * 2 = 10.
    camera->SetTargetTexture(engine::RenderTarget::Create(200, 100));
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    ExpectNear(camera->ScreenToWorldPoint({200, 100, 10}), {10, 5, 0}, 1e-4f, "target corner");
    // A set aspect narrows the world view to a half width of 5, while the corner is still
    // addressed as pixel (200, 100).
    camera->SetAspect(1.0f);
    ExpectNear(camera->ScreenToWorldPoint({200, 100, 10}), {5, 5, 0}, 1e-4f, "set aspect");
    // Goes back to the aspect of the target, not that of the display.
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraPoints, MainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera* plain = MakeCamera("plain");
    engine::Camera* first = MakeCamera("first");
    first->sceneObject()->SetTag("MainCamera");
    engine::Camera* second = MakeCamera("second");
    second->sceneObject()->SetTag("MainCamera");
    // Both tagged cameras are enabled here, so the one created earlier wins.
    EXPECT_EQ(engine::Camera::main(), first);
    // Disabling the first passes the role to the next tagged camera; the plain one is enabled too
    // but has no tag.
    first->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), second);
    EXPECT_NE(engine::Camera::main(), plain);
}
