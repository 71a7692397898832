#pragma once
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/engine/render/SaveShot.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/WindowInput.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace engine::testing {

// The engine as the game's executable runs it, in a real window (a display is needed: xvfb-run), in a data
// folder of its own: input from the window's events, sound through the audio device, 60 frames a second.
// The window opens in `Open`, so a test without a display fails there instead of crashing.
class WindowedEngine {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;  // seconds

    WindowedEngine() {
        Display::Reset();
        Input::Attach(engine);
    }

    // Opens the window and the graphics, input and sound that go through it.
    void Open(const Window::Settings& settings = {}) {
        window = Window::Open(settings);
        ASSERT_TRUE(window) << "no window: run under xvfb-run";
        graphics = std::make_unique<Graphics>(engine, window->CreateRenderDevice());
        input = std::make_unique<WindowInput>(*window);
        audio = std::make_unique<AudioDevice>(mixer);
    }

    // One turn of the main loop: the window's events, a frame, the picture shown.
    void Frame() {
        ASSERT_TRUE(window->PollEvents()) << "the window closed";
        engine.RunFrame(kFrameDelta);
        window->Present();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    bool IsActive(const std::string& scene) {
        const Scene* active = engine.scenes().activeScene();
        return active && active->name() == scene;
    }
    // Frames until the scene is the active one, at most `mostFrames`; false if it never became so.
    bool RunUntilActive(const std::string& scene, int mostFrames = 600) {
        for (int i = 0; i < mostFrames && !IsActive(scene); ++i) Frame();
        return IsActive(scene);
    }

    // What the last frame drew, null if it could not be read. Kept as `name`.png for a person to look at
    // when KESTREL_SHOTS_DIR names a folder.
    std::shared_ptr<Texture> Shot(const char* name) { return SaveShot(*graphics, name); }

    ScopedDataFolder data;
    Engine engine;
    AudioMixer mixer{engine};
    // Torn down in the reverse order: sound and input before the window they use.
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<WindowInput> input;
    std::unique_ptr<AudioDevice> audio;
};

// Pixels whose red channel is bright, in the columns from `x0` up to `x1` and the rows from `y0` up to `y1`.
inline int LightPixelsIn(const Texture& shot, int x0, int y0, int x1, int y1) {
    int light = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (shot.GetPixel(x, y).r > 200) ++light;
    return light;
}

// Pixels whose red channel is bright, in a band `halfHeight` pixels either side of the shot's middle.
inline int LightPixelsAcrossTheMiddle(const Texture& shot, int halfHeight) {
    return LightPixelsIn(shot, 0, shot.height() / 2 - halfHeight, shot.width(),
                         shot.height() / 2 + halfHeight);
}

// The shot's lower-left and upper-right corners show `colour`, each channel within `tolerance`.
inline void ExpectCornersNear(const Texture& shot, Color32 colour, int tolerance) {
    for (auto [x, y] : {std::pair{0, 0}, std::pair{shot.width() - 1, shot.height() - 1}}) {
        const Color32 pixel = shot.GetPixel(x, y);
        EXPECT_NEAR(pixel.r, colour.r, tolerance) << x << "," << y;
        EXPECT_NEAR(pixel.g, colour.g, tolerance) << x << "," << y;
        EXPECT_NEAR(pixel.b, colour.b, tolerance) << x << "," << y;
    }
}

}  // namespace engine::testing
