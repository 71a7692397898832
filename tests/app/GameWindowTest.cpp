#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "tests/engine/device/ScopedDataFolder.h"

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
#include <utility>

namespace {

// The game as `kestrel` starts it, in a real window: the base scene comes up, the home scene loads and
// becomes the active scene, and the game then quits cleanly.
TEST(GameWindow, StartsIntoTheHomeSceneAndQuits) {
    engine::testing::ScopedDataFolder data;
    engine::Display::Reset();
    engine::Engine engine;
    engine::Input::Attach(engine);
    engine::AudioMixer mixer(engine);
    std::unique_ptr<engine::Window> window = engine::Window::Open({});
    ASSERT_TRUE(window) << "no window: run under xvfb-run";
    auto graphics = std::make_unique<engine::Graphics>(engine, window->CreateRenderDevice());
    engine::WindowInput input(*window);
    engine::AudioDevice audio(mixer);
    Tavo::GameStartup::Start(engine);

    const std::string home = Tavo::SceneLoader::SceneName("Home");
    int frames = 0;
    for (; frames < 600; ++frames) {
        ASSERT_TRUE(window->PollEvents()) << "the window closed";
        engine.RunFrame(1.0f / 60.0f);
        window->Present();
        const engine::Scene* active = engine.scenes().activeScene();
        if (active && active->name() == home) break;
    }
    ASSERT_LT(frames, 600) << "the home scene never became the active scene";
    EXPECT_NE(engine.scenes().FindLoaded(Tavo::SceneLoader::SceneName("Base")), nullptr);

    // A scene change draws the loading overlay over the whole window: its dark background at the
    // corners and a line of light text across the middle.
    Tavo::Base::sceneLoader->LoadBuildScene(false);
    engine.RunFrame(1.0f / 60.0f);
    window->Present();
    const auto shot = graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    const engine::Color32 background{10, 13, 23, 255};
    for (auto [x, y] : {std::pair{0, 0}, std::pair{shot->width() - 1, shot->height() - 1}}) {
        const engine::Color32 pixel = shot->GetPixel(x, y);
        EXPECT_NEAR(pixel.r, background.r, 2) << x << "," << y;
        EXPECT_NEAR(pixel.g, background.g, 2) << x << "," << y;
        EXPECT_NEAR(pixel.b, background.b, 2) << x << "," << y;
    }
    int light = 0;
    for (int x = 0; x < shot->width(); ++x)
        for (int y = shot->height() / 2 - 40; y < shot->height() / 2 + 40; ++y)
            if (shot->GetPixel(x, y).r > 200) ++light;
    EXPECT_GT(light, 100) << "no text on the loading overlay";
    for (int i = 0; i < 10 && Tavo::Base::sceneLoader->isLoading; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), Tavo::SceneLoader::SceneName("Build"));

    engine.Quit();
    EXPECT_EQ(engine.scenes().loadedCount(), 0u);
}

}  // namespace
