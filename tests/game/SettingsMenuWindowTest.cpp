#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/VideoSettings.h"
#include "src/app/VideoSettingsData.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/BasicMenu.h"
#include "src/input/KeybindingsPC.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/KeybindingElement.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/ToggleButton.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/KeyRows.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/WindowEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/TextLabel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;

using engine::testing::WindowedEngine;
using testing::Box;
using testing::Click;
using testing::Near;
using testing::RunIntoHome;
using testing::ScreenBox;
using testing::SystemEvents;

// The home screen's settings button, clicked through the window: the settings menu, or null (a failure)
// when it did not open.
BasicMenu* OpenSettings(WindowedEngine& app, SystemEvents& system) {
    ScreenManager* screens = ScreenManager::main.Get();
    SceneObject* homeButton =
        screens ? screens->sceneObject()->Find("Canvas/Safe Area/Home/Settings Button") : nullptr;
    if (!homeButton) {
        ADD_FAILURE() << "no settings button on the home screen";
        return nullptr;
    }
    Click(app, system, ScreenBox(homeButton).centre());
    app.Frames(3);
    BasicMenu* settings = Menu::settings.Get();
    if (!settings || screens->CurrentScreen() != settings) {
        ADD_FAILURE() << "the home button did not open the settings";
        return nullptr;
    }
    return settings;
}

// The game started in the window into its home scene, the settings menu opened from there with the mouse,
// and the menu's screen-rotation switch; null (a failure) when any of them is missing.
ToggleButton* StartIntoRotationSwitch(WindowedEngine& app, std::optional<SystemEvents>& system,
                                      BasicMenu*& settings) {
    app.Open();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    GameStartup::Start(app.engine);
    system.emplace(*app.window);
    RunIntoHome(app);
    settings = OpenSettings(app, *system);
    VideoSettings* video = VideoSettings::main.Get();
    ToggleButton* rotation = settings && video ? video->autoRotate.Get() : nullptr;
    if (settings && !rotation) ADD_FAILURE() << "the settings menu handed no rotation switch to the settings";
    return rotation;
}

// The game as `kestrel` starts it, in a real window with a notched safe area; the settings menu opened from
// the home scene and used with the mouse and keyboard through the window's events.
TEST(SettingsMenuWindow, OpensFromHomeRebindsAKeyScrollsAndStaysInsideTheSafeArea) {
    WindowedEngine app;
    // Offline, the first start asks for no language.
    testing::GameLayersScope layers;
    // KESTREL_LANDSCAPE turns the window on its side, for a look at the landscape layout.
    engine::Window::Settings windowSettings;
    if (const char* landscape = std::getenv("KESTREL_LANDSCAPE"); landscape && *landscape)
        std::swap(windowSettings.width, windowSettings.height);
    ASSERT_NO_FATAL_FAILURE(app.Open(windowSettings));
    // A phone's notch at the top and its home bar at the bottom.
    const int width = engine::Display::width(), height = engine::Display::height();
    const engine::Rect safe{0, 40, static_cast<float>(width), static_cast<float>(height - 40 - 70)};
    engine::Display::SetSafeAreaOverride(&safe);
    GameStartup::Start(app.engine);
    SystemEvents system(*app.window);
    auto click = [&](Vector2 at) { Click(app, system, at); };
    ASSERT_NO_FATAL_FAILURE(RunIntoHome(app));
    ASSERT_NO_FATAL_FAILURE(testing::HideTitleSky());

    auto shot = app.Shot("home");
    ASSERT_TRUE(shot);

    // The home button, a click through the window.
    BasicMenu* settings = OpenSettings(app, system);
    ASSERT_NE(settings, nullptr);
    ScreenManager* screens = ScreenManager::main.Get();
    SceneObject* menu = settings->sceneObject();
    SceneObject* list = menu->Find("Holder/Panel/List");
    SceneObject* content = menu->Find("Holder/Panel/List/Content");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(content, nullptr);

    // A screenshot of the menu as it opens: the panel is drawn inside the safe area, nothing of it beside.
    shot = app.Shot("settings");
    ASSERT_TRUE(shot);
    const Box panel = ScreenBox(menu->Find("Holder/Panel"));
    // Just inside the panel's top-left corner, away from every control.
    const engine::Color32 panelColour =
        shot->GetPixel(static_cast<int>(panel.min.x) + 12, static_cast<int>(panel.max.y) - 12);
    const engine::Color32 dim = shot->GetPixel(0, 0);
    ASSERT_FALSE(Near(panelColour, dim, 6)) << "the panel does not stand out of the dimmed screen";
    int minX = shot->width(), minY = shot->height(), maxX = -1, maxY = -1;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            if (Near(shot->GetPixel(x, y), panelColour, 3)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_GE(minX, static_cast<int>(safe.x));
    EXPECT_LT(maxX, static_cast<int>(safe.x + safe.width));
    EXPECT_GE(minY, static_cast<int>(safe.y)) << "the panel reaches into the home bar";
    EXPECT_LT(maxY, static_cast<int>(safe.y + safe.height)) << "the panel reaches into the notch";
    EXPECT_GT(maxX - minX, static_cast<int>(safe.width * 0.85f)) << "the panel is drawn too narrow";
    EXPECT_GT(maxY - minY, static_cast<int>(safe.height * 0.85f)) << "the panel is drawn too short";
    // The strips outside the safe area show only the dimmed home scene.
    for (int x = 0; x < shot->width(); x += 3) {
        for (int y = 0; y < static_cast<int>(safe.y); ++y)
            ASSERT_TRUE(Near(shot->GetPixel(x, y), dim, 4)) << x << "," << y << " below the safe area";
        for (int y = static_cast<int>(safe.y + safe.height); y < shot->height(); ++y)
            ASSERT_TRUE(Near(shot->GetPixel(x, y), dim, 4)) << x << "," << y << " above the safe area";
    }
    // The title, light text at the top of the panel.
    const Box title = ScreenBox(menu->Find("Holder/Panel/Title"));
    const int titleLight =
        engine::testing::LightPixelsIn(*shot, static_cast<int>(title.min.x), static_cast<int>(title.min.y),
                                       static_cast<int>(title.max.x), static_cast<int>(title.max.y));
    EXPECT_GT(titleLight, 100) << "no title";

    // The wheel over the list moves it on.
    const float before = content->transform()->localPosition().y;
    system.MoveTo(ScreenBox(list).centre());
    for (int i = 0; i < 3; ++i) {
        system.WheelDown();
        app.Frame();
    }
    app.Frames(2);
    const float after = content->transform()->localPosition().y;
    EXPECT_GT(after - before, 100.0f) << "three notches did not scroll the list";
    shot = app.Shot("settings-scrolled");
    ASSERT_TRUE(shot);

    // On to the map's key, then rebind it with F6.
    SceneObject* mapRow = testing::FindKeyRow("Toggle map");
    ASSERT_NE(mapRow, nullptr);
    KeybindingElement* mapKey = mapRow->GetComponentInChildren<KeybindingElement>();
    ASSERT_NE(mapKey, nullptr);
    for (int i = 0; i < 200 && !ScreenBox(list).Contains(ScreenBox(mapKey->sceneObject())); ++i) {
        system.MoveTo(ScreenBox(list).centre());
        system.WheelDown();
        app.Frame();
    }
    app.Frames(20);  // the rubber band settles
    ASSERT_TRUE(ScreenBox(list).Contains(ScreenBox(mapKey->sceneObject())))
        << "the wheel never reached the map key";
    click(ScreenBox(mapKey->sceneObject()).centre());
    app.Frame();
    ASSERT_EQ(screens->CurrentScreen(), mapKey) << "the key button did not start capturing";
    EXPECT_EQ(mapKey->text->text(), "-");
    shot = app.Shot("settings-capturing");
    ASSERT_TRUE(shot);
    system.Key(SDLK_F6, SDL_SCANCODE_F6, true);
    app.Frame();
    system.Key(SDLK_F6, SDL_SCANCODE_F6, false);
    app.Frames(2);
    EXPECT_EQ(KeybindingsPC::keys().toggleMap.key, engine::KeyCode::F6);
    EXPECT_EQ(mapKey->text->text(), "F6");
    EXPECT_EQ(screens->CurrentScreen(), settings);
    KeybindingsData saved;
    ASSERT_TRUE(JsonFiles::TryLoad(FileLocations::GetSettingsFile("Keybindings"), saved));
    EXPECT_EQ(saved.toggleMap.key, engine::KeyCode::F6);
    shot = app.Shot("settings-rebound");
    ASSERT_TRUE(shot);

    app.engine.Quit();
    engine::Display::SetSafeAreaOverride(nullptr);
}

// The first start online, as a new player meets it on whatever screen the test runs on (CTest runs it on a
// 1280 x 720 one too): the window lies wholly inside the screen, the home scene's gear shows under the
// language picker, and after choosing English the home scene is drawn again, not a black picture.
TEST(FirstStartWindow, FitsTheScreenAndDrawsTheHomeSceneAfterTheLanguageChoice) {
    WindowedEngine app;
    testing::GameLayersScope layers(true);
    ASSERT_NO_FATAL_FAILURE(app.Open());
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen), 0);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GE(x, screen.x);
    EXPECT_GE(y, screen.y);
    EXPECT_LE(x + w, screen.x + screen.w);
    EXPECT_LE(y + h, screen.y + screen.h) << "the window reaches below the screen";
    EXPECT_LT(w, h) << "the window lost its portrait shape";

    GameStartup::Start(app.engine);
    SystemEvents system(*app.window);
    auto click = [&](Vector2 at) { Click(app, system, at); };
    const std::string home = SceneLoader::SceneName("Home");
    ASSERT_TRUE(app.RunUntilActive(home));
    app.Frames(5);
    ScreenManager* screens = ScreenManager::main.Get();
    ASSERT_NE(screens, nullptr);
    ASSERT_EQ(screens->CurrentScreen(), Menu::options.Get()) << "no language picker on the first start";
    SceneObject* gear = screens->sceneObject()->Find("Canvas/Safe Area/Home/Settings Button");
    ASSERT_NE(gear, nullptr);
    const Box gearBox = ScreenBox(gear);
    EXPECT_GE(gearBox.min.x, 0);
    EXPECT_LE(gearBox.max.x, engine::Display::width());
    EXPECT_LE(gearBox.max.y, engine::Display::height()) << "the gear lies above the window";
    // The gear's pixels, against the corner of the window, which only the background reaches.
    auto gearStandsOut = [&](const engine::Texture& shot) {
        const engine::Color32 corner = shot.GetPixel(2, 2);
        int differing = 0;
        for (int py = static_cast<int>(gearBox.min.y); py < static_cast<int>(gearBox.max.y); ++py)
            for (int px = static_cast<int>(gearBox.min.x); px < static_cast<int>(gearBox.max.x); ++px)
                if (!Near(shot.GetPixel(px, py), corner, 6)) ++differing;
        return differing;
    };
    auto shot = app.Shot("first-start-picker");
    ASSERT_TRUE(shot);
    EXPECT_GT(gearStandsOut(*shot), 100) << "the gear does not show under the picker";

    // English, the one language offered offline from the list.
    std::vector<Button*> languages;
    if (Menu::options->content)
        languages = Menu::options->content->sceneObject()->GetComponentsInChildren<Button>();
    ASSERT_FALSE(languages.empty());
    click(ScreenBox(languages.front()->sceneObject()).centre());
    app.Frames(5);
    EXPECT_NE(screens->CurrentScreen(), Menu::options.Get()) << "the picker stayed open";
    shot = app.Shot("first-start-after-language");
    ASSERT_TRUE(shot);
    EXPECT_GT(gearStandsOut(*shot), 100) << "the home scene is not drawn after the language choice";
    app.engine.Quit();
}

// The menu scale and opacity reach the home scene's gear and the shared menus: the pixels show it.
TEST(MenuLookWindow, ScaleAndOpacityChangeTheGearAndTheMenusOnScreen) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    app.Frames(5);
    VideoSettings* video = VideoSettings::main.Get();
    ASSERT_NE(video, nullptr);
    SceneObject* gear = ScreenManager::main->sceneObject()->Find("Canvas/Safe Area/Home/Settings Button");
    ASSERT_NE(gear, nullptr);
    // Summed brightness of the gear's pixels.
    auto gearLight = [&](const engine::Texture& shot) {
        const Box box = ScreenBox(gear);
        long light = 0;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
                const engine::Color32 p = shot.GetPixel(x, y);
                light += p.r + p.g + p.b;
            }
        return light;
    };
    // Pixels of the gear's own disc colour anywhere on the screen.
    auto gearPixels = [&](const engine::Texture& shot, engine::Color32 disc) {
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (Near(shot.GetPixel(x, y), disc, 3)) ++count;
        return count;
    };

    video->SetMenuOpacity(1);
    app.Frames(3);
    auto opaque = app.Shot("look-opaque");
    ASSERT_TRUE(opaque);
    const Box box = ScreenBox(gear);
    const engine::Color32 disc =
        opaque->GetPixel(static_cast<int>(box.min.x) + 6, static_cast<int>((box.min.y + box.max.y) / 2));
    video->SetMenuOpacity(0);
    app.Frames(3);
    auto faded = app.Shot("look-faded");
    ASSERT_TRUE(faded);
    EXPECT_LT(gearLight(*faded), gearLight(*opaque) * 3 / 4) << "0% opacity does not fade the gear";
    EXPECT_GT(gearLight(*faded), 0) << "the gear vanished altogether";

    // The settings panel fades too, and stays readable.
    Menu::settings->Open();
    app.Frames(3);
    const Box panel = ScreenBox(Menu::settings->sceneObject()->Find("Holder/Panel"));
    const int px = static_cast<int>(panel.min.x) + 12, py = static_cast<int>(panel.max.y) - 12;
    const engine::Color32 fadedPanel = app.Shot("look-faded-settings")->GetPixel(px, py);
    video->SetMenuOpacity(1);
    app.Frames(3);
    const engine::Color32 opaquePanel = app.Shot("look-opaque-settings")->GetPixel(px, py);
    EXPECT_FALSE(Near(fadedPanel, opaquePanel, 2)) << "0% opacity does not fade the menus";
    Menu::settings->Close();
    app.Frames(3);

    // The biggest menus make a bigger gear than the smallest: 1.2 against 0.8 of its size.
    video->SetMenuScale(0);
    app.Frames(3);
    const float small = ScreenBox(gear).width();
    const int smallPixels = gearPixels(*app.Shot("look-small"), disc);
    video->SetMenuScale(1);
    app.Frames(3);
    const float big = ScreenBox(gear).width();
    const int bigPixels = gearPixels(*app.Shot("look-big"), disc);
    EXPECT_NEAR(big / small, 1.5f, 0.05f) << "the menu scale does not reach the gear";
    EXPECT_GT(bigPixels, smallPixels * 2) << "the bigger gear does not show more pixels";
    app.engine.Quit();
}

// The free-orientation switch of the settings menu, clicked with the mouse: its knob slides to the other
// end and the setting is saved.
TEST(SettingsMenuWindow, TheRotationSwitchSlidesAndSaves) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    std::optional<SystemEvents> system;
    BasicMenu* settings = nullptr;
    ToggleButton* rotation = StartIntoRotationSwitch(app, system, settings);
    ASSERT_NE(rotation, nullptr);
    VideoSettings* video = VideoSettings::main.Get();
    SceneObject* knob = rotation->sceneObject()->Find("Knob");
    ASSERT_NE(knob, nullptr);

    const Box list = ScreenBox(settings->sceneObject()->Find("Holder/Panel/List"));
    ASSERT_TRUE(list.Contains(ScreenBox(rotation->sceneObject()))) << "the switch shows without scrolling";
    const bool before = video->settings.freeOrientation;
    const float start = knob->transform()->localPosition().x;
    EXPECT_NEAR(start, before ? 30.0f : -30.0f, 0.01f) << "the knob shows the stored setting";
    auto shot = app.Shot("settings-switch");
    ASSERT_TRUE(shot);

    Click(app, *system, ScreenBox(rotation->sceneObject()).centre());
    EXPECT_EQ(video->settings.freeOrientation, !before);
    const float moving = knob->transform()->localPosition().x;
    EXPECT_NE(moving, start) << "the knob is on its way";
    app.Frames(30);  // well past the 0.15 s slide
    EXPECT_NEAR(knob->transform()->localPosition().x, before ? -30.0f : 30.0f, 0.01f);
    VideoSettingsData saved;
    ASSERT_TRUE(JsonFiles::TryLoad(FileLocations::GetSettingsFile("VideoSettings"), saved));
    EXPECT_EQ(saved.freeOrientation, !before);
    shot = app.Shot("settings-switched");
    ASSERT_TRUE(shot);
    app.engine.Quit();
}

// A data folder where the settings folder can't be made: the change applies, and the toast says once
// that it can't be kept, naming the folder.
TEST(SettingsMenuWindow, AChangeThatCantBeSavedIsToldOnceInAToast) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    FileLocations::GetSavingFolder().CreateFolder();
    const FolderPath folder = FileLocations::GetSavingFolder().CloneAndExtend("Settings");
    FilePath(folder.ToString()).WriteText("a file where the settings folder should be");
    std::optional<SystemEvents> system;
    BasicMenu* settings = nullptr;
    ToggleButton* rotation = StartIntoRotationSwitch(app, system, settings);
    ASSERT_NE(rotation, nullptr);
    VideoSettings* video = VideoSettings::main.Get();
    MsgDrawer* toast = MsgDrawer::main.Get();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->text);

    const bool before = video->settings.freeOrientation;
    Click(app, *system, ScreenBox(rotation->sceneObject()).centre());
    app.Frames(10);
    EXPECT_EQ(video->settings.freeOrientation, !before) << "the change applies all the same";
    const std::string told = "Settings can't be saved in " + folder.ToString();
    EXPECT_EQ(toast->text->Text(), told);
    EXPECT_TRUE(toast->text->sceneObject()->activeInHierarchy()) << "the toast shows";
    const Box shown = ScreenBox(toast->text->sceneObject());
    auto shot = app.Shot("settings-cant-save-toast");
    ASSERT_TRUE(shot);
    // Pixels of the toast's box, on screen, that differ from its corner.
    const int left = std::max(0, static_cast<int>(shown.min.x));
    const int bottom = std::max(0, static_cast<int>(shown.min.y));
    const int right = std::min(shot->width(), static_cast<int>(shown.max.x));
    const int top = std::min(shot->height(), static_cast<int>(shown.max.y));
    ASSERT_TRUE(left < right && bottom < top) << "the toast is on screen";
    int inked = 0;
    const engine::Color32 corner = shot->GetPixel(left, bottom);
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            if (shot->GetPixel(x, y) != corner) ++inked;
    EXPECT_GT(inked, 50) << "the toast's text is drawn";

    // Further changes are not saved either, and say nothing more.
    toast->text->SetText("");
    Click(app, *system, ScreenBox(rotation->sceneObject()).centre());
    app.Frames(10);
    EXPECT_EQ(video->settings.freeOrientation, before);
    EXPECT_EQ(toast->text->Text(), "");
    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
