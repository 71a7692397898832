#include "src/app/Base.h"
#include "src/app/BaseScene.h"
#include "src/app/GameLayers.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/input/MenuScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/menus/TextInputElement.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/device/NetworkReachability.h"
#include "engine/input/Input.h"
#include "engine/input/WindowInput.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace Tavo {
namespace {

struct HomeScreen : MenuScreen {
    CloseMode GetCloseMode() const override { return CloseMode::None; }
    void OnOpen() override {}
    void OnClose() override {}
};

// Pixels whose red channel is bright, in a band around the middle of the shot.
int LightPixelsAcrossTheMiddle(const engine::Texture& shot, int halfHeight) {
    int light = 0;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = shot.height() / 2 - halfHeight; y < shot.height() / 2 + halfHeight; ++y)
            if (shot.GetPixel(x, y).r > 200) ++light;
    return light;
}

// Keeps the shot for a person to look at when KESTREL_SHOTS_DIR names a folder.
void Keep(const engine::Texture& shot, const char* name) {
    const char* folder = std::getenv("KESTREL_SHOTS_DIR");
    if (!folder || !*folder) return;
    const auto png = shot.EncodeToPng();
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The game as `kestrel` starts it, with the game's layers and menus, in a real window.
TEST(GameMenusWindow, TheBaseMenusDrawOverTheGame) {
    engine::testing::ScopedDataFolder data;
    engine::Display::Reset();
    // Offline, the first start asks for no language, which would cover these menus.
    engine::NetworkReachability::Set(false);
    BaseScene::ClearAdditions();
    GameStartup::ClearAdditions();
    GameLayers::Register();
    engine::Engine engine;
    engine::Input::Attach(engine);
    engine::AudioMixer mixer(engine);
    std::unique_ptr<engine::Window> window = engine::Window::Open({});
    ASSERT_TRUE(window) << "no window: run under xvfb-run";
    auto graphics = std::make_unique<engine::Graphics>(engine, window->CreateRenderDevice());
    engine::WindowInput input(*window);
    engine::AudioDevice audio(mixer);
    GameStartup::Start(engine);
    auto frame = [&] {
        ASSERT_TRUE(window->PollEvents()) << "the window closed";
        engine.RunFrame(1.0f / 60.0f);
        window->Present();
    };

    const std::string home = SceneLoader::SceneName("Home");
    for (int i = 0;
         i < 600 && !(engine.scenes().activeScene() && engine.scenes().activeScene()->name() == home); ++i)
        frame();
    ASSERT_EQ(engine.scenes().activeScene()->name(), home);

    // A message box with the dark background: the dim reaches the window's corners, the text shows.
    auto* screens = engine::SceneObject::Create("Screens")->AddComponent<ScreenManager>();
    auto* root = engine::SceneObject::Create("Home Menu")->AddComponent<HomeScreen>();
    engine::Ref<HomeScreen> r(root);
    screens->SetStack([r]() -> Screen* { return r.Get(); });
    Menu::read->Open([] { return std::string("Staging is locked while the rocket is on the pad"); },
                     CloseMode::Current, true, true);
    for (int i = 0; i < 3; ++i) frame();
    auto shot = graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    Keep(*shot, "message");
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
    for (int i = 0; i < 3; ++i) frame();
    shot = graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    Keep(*shot, "confirmation");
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
    for (int i = 0; i < 3; ++i) frame();
    shot = graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    Keep(*shot, "prompt");
    screens->CloseStack();
    frame();

    // A scene change shows the loading menu over the whole window until the new scene is in.
    Base::sceneLoader->LoadBuildScene(false);
    frame();
    shot = graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    Keep(*shot, "loading");
    const engine::Color32 background{10, 13, 23, 255};
    for (auto [x, y] : {std::pair{0, 0}, std::pair{shot->width() - 1, shot->height() - 1}}) {
        const engine::Color32 pixel = shot->GetPixel(x, y);
        EXPECT_NEAR(pixel.r, background.r, 2) << x << "," << y;
        EXPECT_NEAR(pixel.g, background.g, 2) << x << "," << y;
        EXPECT_NEAR(pixel.b, background.b, 2) << x << "," << y;
    }
    EXPECT_GT(LightPixelsAcrossTheMiddle(*shot, 40), 100) << "no text on the loading menu";
    for (int i = 0; i < 10 && Base::sceneLoader->isLoading; ++i) frame();
    EXPECT_EQ(engine.scenes().activeScene()->name(), SceneLoader::SceneName("Build"));
    frame();
    shot = graphics->CaptureScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(LightPixelsAcrossTheMiddle(*shot, 40), 0) << "the loading menu stayed after the change";

    engine.Quit();
    engine::NetworkReachability::Set(std::nullopt);
    BaseScene::ClearAdditions();
    GameStartup::ClearAdditions();
}

}  // namespace
}  // namespace Tavo
