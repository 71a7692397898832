#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/menus/TextInputElement.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/HomeScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::ExpectCornersNear;
using engine::testing::LightPixelsAcrossTheMiddle;
using engine::testing::WindowedEngine;

// The game as `kestrel` starts it, with the game's layers and menus, in a real window.
TEST(GameMenusWindow, TheBaseMenusDrawOverTheGame) {
    WindowedEngine app;
    // Offline, the first start asks for no language, which would cover these menus.
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);

    const std::string home = SceneLoader::SceneName("Home");
    app.RunUntilActive(home);
    ASSERT_EQ(app.engine.scenes().activeScene()->name(), home);

    // A message box with the dark background: the dim reaches the window's corners, the text shows.
    ScreenManager* screens = testing::CreateHomeScreens();
    Menu::read->Open([] { return std::string("Staging is locked while the rocket is on the pad"); },
                     CloseMode::Current, true, true);
    app.Frames(3);
    auto shot = app.Shot("message");
    ASSERT_TRUE(shot);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{shot->width() - 1, shot->height() - 1}}) {
        const engine::Color32 pixel = shot->GetPixel(x, y);
        EXPECT_LT(pixel.r + pixel.g + pixel.b, 60) << x << "," << y << ": the dim does not cover the corner";
    }
    EXPECT_GT(LightPixelsAcrossTheMiddle(*shot, 120), 100) << "no message text";
    screens->CloseCurrent();

    // A confirmation built by the menu generator: its confirm button in the accent colour, its text light.
    MenuGenerator::OpenConfirmation(
        CloseMode::Current, [] { return std::string("Delete this rocket?"); },
        [] { return std::string("Delete"); }, [] {});
    app.Frames(3);
    shot = app.Shot("confirmation");
    ASSERT_TRUE(shot);
    int accent = 0;
    for (int x = 0; x < shot->width(); ++x)
        for (int y = 0; y < shot->height(); ++y) {
            const engine::Color32 p = shot->GetPixel(x, y);
            if (std::abs(p.r - 0x3D) < 12 && std::abs(p.g - 0x8B) < 12 && std::abs(p.b - 0xFF) < 12) ++accent;
        }
    EXPECT_GT(accent, 1000) << "no confirm button";
    EXPECT_GT(LightPixelsAcrossTheMiddle(*shot, 200), 100) << "no dialog text";
    screens->CloseCurrent();

    // A text prompt with one row.
    Menu::textInput->Open("Cancel", "Save", [](std::vector<std::string>) {}, CloseMode::Current,
                          {TextInputMenu::Element("Rocket name", "Kestrel I")});
    app.Frames(3);
    shot = app.Shot("prompt");
    ASSERT_TRUE(shot);
    screens->CloseStack();
    app.Frame();

    // A scene change shows the loading menu over the whole window until the new scene is in.
    Base::sceneLoader->LoadBuildScene(false);
    app.Frame();
    shot = app.Shot("loading");
    ASSERT_TRUE(shot);
    const engine::Color32 background{10, 13, 23, 255};
    ExpectCornersNear(*shot, background, 2);
    EXPECT_GT(LightPixelsAcrossTheMiddle(*shot, 40), 100) << "no text on the loading menu";
    for (int i = 0; i < 10 && Base::sceneLoader->isLoading; ++i) app.Frame();
    EXPECT_EQ(app.engine.scenes().activeScene()->name(), SceneLoader::SceneName("Build"));
    app.Frame();
    EXPECT_FALSE(Menu::loading->menuHolder->activeInHierarchy())
        << "the loading menu stayed after the change";
    // The build scene shows through: the loading menu's plain background no longer fills the corners.
    shot = app.graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    const engine::Color32 corner = shot->GetPixel(shot->width() - 1, shot->height() / 2);
    EXPECT_FALSE(corner.r == background.r && corner.g == background.g && corner.b == background.b);

    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
