#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "tests/engine/render/WindowedEngine.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The game as `kestrel` starts it, in a real window: the base scene comes up, the home scene loads and
// becomes the active scene, and the game then quits cleanly.
TEST(GameWindow, StartsIntoTheHomeSceneAndQuits) {
    engine::testing::WindowedEngine app;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    engine::Engine& engine = app.engine;
    Tavo::GameStartup::Start(engine);

    ASSERT_TRUE(app.RunUntilActive(Tavo::SceneLoader::SceneName("Home")))
        << "the home scene never became the active scene";
    EXPECT_NE(engine.scenes().FindLoaded(Tavo::SceneLoader::SceneName("Base")), nullptr);

    // A scene change draws the loading overlay over the whole window: its dark background at the
    // corners and a line of light text across the middle.
    Tavo::Base::sceneLoader->LoadBuildScene(false);
    engine.RunFrame(1.0f / 60.0f);
    app.window->Present();
    const auto shot = app.graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    const engine::Color32 background{10, 13, 23, 255};
    engine::testing::ExpectCornersNear(*shot, background, 2);
    EXPECT_GT(engine::testing::LightPixelsAcrossTheMiddle(*shot, 40), 100)
        << "no text on the loading overlay";
    for (int i = 0; i < 10 && Tavo::Base::sceneLoader->isLoading; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), Tavo::SceneLoader::SceneName("Build"));

    engine.Quit();
    EXPECT_EQ(engine.scenes().loadedCount(), 0u);
}

}  // namespace
