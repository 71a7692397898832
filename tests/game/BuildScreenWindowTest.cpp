// The build scene as the game shows it in a 540 x 960 window: an example rocket with the picker and the
// statistics, the main menu, and the popup over an engine without fuel.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildState.h"
#include "src/builds/PartGrid.h"
#include "src/builds/BuildGrid.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/Part.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/saves/Blueprint.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/StackedPartSaves.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::LightPixelsIn;
using engine::testing::WindowedEngine;

Tavo_Translation& Texts() {
    return TranslationState::current();
}

// Pixels near the colour, each channel within `tolerance`, in the columns x0..x1 and rows y0..y1.
int PixelsNear(const engine::Texture& shot, engine::Color32 colour, int tolerance, int x0, int y0, int x1,
               int y1) {
    int count = 0;
    for (int x = std::max(0, x0); x < std::min(x1, shot.width()); ++x)
        for (int y = std::max(0, y0); y < std::min(y1, shot.height()); ++y) {
            const engine::Color32 p = shot.GetPixel(x, y);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance)
                ++count;
        }
    return count;
}

TEST(BuildScreenWindow, AnExampleRocketTheMenuAndTheNoFuelPopup) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    ASSERT_NE(world, nullptr);
    world->paths = std::make_shared<WorldReference>("Window");
    world->settings = std::make_shared<WorldSettings>();
    world->paths->SaveSettings(*world->settings);
    world->insideWorld.SetValue(true);
    Base::sceneLoader->LoadBuildScene(false);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Build")));
    app.Frames(3);
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->exampleRockets.empty());

    // "Basic Rocket": the picker on the right, the rocket in the middle, the statistics at the upper left.
    ASSERT_EQ(manager->exampleRockets.front().rocketName.TranslatableName, "Basic_Rocket");
    manager->LoadExampleRocket(manager->exampleRockets.front());
    app.Frames(20);
    auto shot = app.Shot("build-basic-rocket");
    ASSERT_TRUE(shot);
    const int w = shot->width();
    const int h = shot->height();
    EXPECT_GT(PixelsNear(*shot, {0x14, 0x1A, 0x2A, 255}, 6, w - 60, h / 4, w, 3 * h / 4), 5000)
        << "no picker";
    engine::Vector2 middle{0, 0};
    for (Part* part : PartGrid::PartsOf(manager->buildGrid->activeGrid))
        middle += part->transform()->position().XY();
    middle = middle / static_cast<float>(PartGrid::PartsOf(manager->buildGrid->activeGrid).size());
    const engine::Vector3 rocket =
        Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint({middle.x, middle.y, 0});
    const int rx = static_cast<int>(rocket.x);
    const int ry = static_cast<int>(rocket.y);
    EXPECT_GT(LightPixelsIn(*shot, rx - 30, ry - 60, rx + 30, ry + 60), 300)
        << "no rocket at " << rx << "," << ry;
    EXPECT_GT(LightPixelsIn(*shot, 0, h - 260, w / 2, h - 100), 100) << "no statistics";

    // The menu's rows in order.
    manager->OpenMenu();
    app.Frames(10);
    shot = app.Shot("build-menu");
    ASSERT_TRUE(shot);
    std::vector<std::string> labels;
    for (Button* button : Menu::options->content->sceneObject()->GetComponentsInChildren<Button>())
        labels.push_back(button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text());
    const std::vector<std::string> rows{Texts().Save_Blueprint().ToText(),
                                        Texts().Load_Blueprint().ToText(),
                                        Texts().Move_Rocket_Button().ToText(),
                                        Texts().Clear_Confirm().ToText(),
                                        Texts().Example_Rockets_OpenMenu().ToText(),
                                        Texts().Video_Tutorials_OpenButton().ToText(),
                                        Texts().Share_Button().ToText(),
                                        Texts().Open_Cheats_Button().ToText(),
                                        Texts().Open_Settings_Button().ToText(),
                                        Texts().Resume_Game().ToText(),
                                        Texts().Exit_To_Space_Center().ToText()};
    EXPECT_EQ(labels, rows);
    EXPECT_GT(LightPixelsIn(*shot, 0, h / 4, w, 3 * h / 4), 2000) << "no menu text";
    ScreenManager::main->CloseCurrent();
    app.Frames(5);

    // An engine under a capsule alone: the popup stands above the engine.
    Blueprint unfed;
    unfed.parts = testing::StackedPartSaves({"Engine Hawk_0_0", "Capsule_0_0", "Parachute_0_0"}, 10);
    unfed.center = 10;
    StringLog log;
    BuildState::main->LoadBlueprint(unfed, log, false, false, {0, 0}, nullptr);
    app.Frames(3);
    manager->Launch();
    app.Frames(20);
    shot = app.Shot("build-no-fuel");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(manager->noFuelSourcePosition);
    const engine::Vector3 engineAt = Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint(
        {manager->noFuelSourcePosition->x, manager->noFuelSourcePosition->y, 0});
    const int ex = static_cast<int>(engineAt.x);
    const int ey = static_cast<int>(engineAt.y);
    EXPECT_GT(PixelsNear(*shot, {0x14, 0x1A, 0x29, 255}, 10, ex - 120, ey, ex + 120, ey + 160), 2000)
        << "no popup plate above " << ex << "," << ey;
    EXPECT_EQ(manager->launchButton->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text(),
              Texts().Launch_Anyway_Button().ToText());

    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
