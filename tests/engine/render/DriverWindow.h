#pragma once
#include "tests/engine/render/SaveShot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

// A real window (a display is needed: xvfb-run) showing what a headless driver's frames draw, for tests
// that step the engine themselves and check pixels.
struct DriverWindow {
    // Fails the test, without crashing it, when no window opens.
    void Open(HeadlessDriver& driver) {
        Display::Reset();
        window = Window::Open({});
        ASSERT_TRUE(window) << "no window: run under xvfb-run";
        graphics = std::make_unique<Graphics>(driver.engine(), window->CreateRenderDevice());
    }
    void Close() {
        graphics.reset();
        window.reset();
        Display::Reset();
    }
    // `frames` frames stepped and shown, then a screenshot of the last (saved as NAME.png to
    // $KESTREL_SHOTS_DIR when a name is given).
    std::shared_ptr<Texture> Frames(HeadlessDriver& driver, int frames, const char* name = nullptr) {
        for (int i = 0; i < frames; ++i) {
            window->PollEvents();
            driver.Step();
            window->Present();
        }
        return name ? SaveShot(*graphics, name) : graphics->CaptureScreenshot();
    }

    // An orthographic camera at (x, y, -10) showing `size` units above and below its centre over black,
    // for tests that read world points off the screen.
    static Camera* BlackOrthographicCamera(float x, float y, float size) {
        auto* object = SceneObject::Create("Camera");
        object->transform()->SetPosition({x, y, -10});
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(size);
        camera->SetBackgroundColor({0, 0, 0, 1});
        return camera;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
};

}  // namespace engine::testing
