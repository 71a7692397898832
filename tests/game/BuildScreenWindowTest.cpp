// The build scene as the game shows it in a 540 x 960 window: an example rocket with the picker and the
// statistics, the main menu, and the popup over an engine without fuel.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/SkinButton.h"
#include "src/builds/SkinMenu.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/OrientationModule.h"
#include "src/builds/BuildState.h"
#include "src/builds/PartGrid.h"
#include "src/builds/BuildGrid.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/Part.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/input/InputEndData.h"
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
#include "tests/game/ScreenBox.h"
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
    // The upper bounds are exclusive and the rectangle is clipped to the picture, so an area
    // partly outside it counts only what is inside, and one wholly outside gives 0.
    int count = 0;
    for (int x = std::max(0, x0); x < std::min(x1, shot.width()); ++x)
        for (int y = std::max(0, y0); y < std::min(y1, shot.height()); ++y) {
            const engine::Color32 p = shot.GetPixel(x, y);
            // Alpha is not compared. With a tolerance of 6, a red of 0x14 (20) accepts 14 to 26,
            // and all three channels have to match at once.
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance)
                ++count;
        }
    return count;
}

// The game started into a fresh world's build scene.
void OpenBuildScene(WindowedEngine& app) {
    // A failed ASSERT leaves only the function it stands in. That is why this call is wrapped, and
    // why the tests wrap OpenBuildScene in turn; without it they would go on with no scene.
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    // The world is set up from the home scene, so that scene has to be active before worldBase is
    // used.
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
    ASSERT_NE(world, nullptr);
    // The paths come first because saving the settings needs them. insideWorld turns true last, so
    // whatever reacts to that change finds both paths and settings in place.
    world->paths = std::make_shared<WorldReference>("Window");
    world->settings = std::make_shared<WorldSettings>();
    world->paths->SaveSettings(*world->settings);
    world->insideWorld.SetValue(true);
    Base::sceneLoader->LoadBuildScene(false);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Build")));
    // A few frames for the new scene to settle before the tests use its manager.
    app.Frames(3);
    ASSERT_NE(BuildSceneManager::main.Get(), nullptr);
}

// The mean of the three channels over the columns x0..x1 and rows y0..y1.
double MeanBrightness(const engine::Texture& shot, int x0, int y0, int x1, int y1) {
    // Clipped in the same way as PixelsNear, with exclusive upper bounds.
    double sum = 0;
    int count = 0;
    for (int x = std::max(0, x0); x < std::min(x1, shot.width()); ++x)
        for (int y = std::max(0, y0); y < std::min(y1, shot.height()); ++y) {
            const engine::Color32 p = shot.GetPixel(x, y);
            // Dividing by 3.0 keeps the fraction: channels of 10, 20 and 31 give 20.33, not 20.
            sum += (p.r + p.g + p.b) / 3.0;
            ++count;
        }
    // An area with no pixels in the picture gives 0 instead of dividing by zero, so it reads as
    // black.
    return count ? sum / count : 0;
}

// Takes the point on the plane z = 0 and needs an active camera, so the build scene must be open.
engine::Vector3 ScreenPoint(engine::Vector2 world) {
    return Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint({world.x, world.y, 0});
}

TEST(BuildScreenWindow, AnExampleRocketTheMenuAndTheNoFuelPopup) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(OpenBuildScene(app));
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    // The checks below take front(), which needs at least one rocket.
    ASSERT_FALSE(manager->exampleRockets.empty());

    // "Basic Rocket": the picker on the right, the rocket in the middle, the statistics at the upper left.
    ASSERT_EQ(manager->exampleRockets.front().rocketName.TranslatableName, "Basic_Rocket");
    manager->LoadExampleRocket(manager->exampleRockets.front());
    app.Frames(20);
    auto shot = app.Shot("build-basic-rocket");
    ASSERT_TRUE(shot);
    // The regions are derived from the picture's real size, not from an assumed one.
    const int w = shot->width();
    const int h = shot->height();
    // In a 540 x 960 picture this is columns 480 to 539 and rows 240 to 719, 28800 pixels, of
    // which more than 5000 must have the picker's background colour.
    EXPECT_GT(PixelsNear(*shot, {0x14, 0x1A, 0x2A, 255}, 6, w - 60, h / 4, w, 3 * h / 4), 5000)
        << "no picker";
    // The mean of the part positions stands for the rocket's middle: heights of 0, 2 and 5 would
    // give 2.33. The division relies on the rocket having loaded with at least one part.
    engine::Vector2 middle{0, 0};
    for (Part* part : PartGrid::PartsOf(manager->buildGrid->activeGrid))
        middle += part->transform()->position().XY();
    middle = middle / static_cast<float>(PartGrid::PartsOf(manager->buildGrid->activeGrid).size());
    const engine::Vector3 rocket =
        Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint({middle.x, middle.y, 0});
    const int rx = static_cast<int>(rocket.x);
    const int ry = static_cast<int>(rocket.y);
    // A window of 60 x 120 pixels around that middle, 7200 in all, so a small error in the
    // position does no harm.
    EXPECT_GT(LightPixelsIn(*shot, rx - 30, ry - 60, rx + 30, ry + 60), 300)
        << "no rocket at " << rx << "," << ry;
    // Rows count upwards from the bottom, so the upper left is at high y: rows 700 to 859 and
    // columns 0 to 269 in a 540 x 960 picture.
    EXPECT_GT(LightPixelsIn(*shot, 0, h - 260, w / 2, h - 100), 100) << "no statistics";

    // The menu's rows in order.
    manager->OpenMenu();
    app.Frames(10);
    shot = app.Shot("build-menu");
    ASSERT_TRUE(shot);
    std::vector<std::string> labels;
    // Read from the menu's content in the order of its children, so the comparison below also
    // catches rows that have swapped places.
    for (Button* button : Menu::options->content->sceneObject()->GetComponentsInChildren<Button>())
        labels.push_back(button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text());
    // Both optional rows, the example rockets and the video tutorials, are expected here, which
    // makes 11.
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
    // The menu has to be gone before the next design is loaded and photographed, or it would cover
    // the popup.
    ScreenManager::main->CloseCurrent();
    app.Frames(5);

    // An engine under a capsule alone: the popup stands above the engine.
    Blueprint unfed;
    // With no tank in the stack the engine has nothing to burn. The design's centre below is set
    // to the same 10 that the stack is built with.
    unfed.parts = testing::StackedPartSaves({"Engine Hawk_0_0", "Capsule_0_0", "Parachute_0_0"}, 10);
    unfed.center = 10;
    StringLog log;
    BuildState::main->LoadBlueprint(unfed, log, false, false, {0, 0}, nullptr);
    app.Frames(3);
    // The launch does not go ahead: it opens the popup and notes where the engine without fuel
    // stands.
    manager->Launch();
    app.Frames(20);
    shot = app.Shot("build-no-fuel");
    ASSERT_TRUE(shot);
    // The position is dereferenced next, so the test stops here if the launch did not set it.
    ASSERT_TRUE(manager->noFuelSourcePosition);
    const engine::Vector3 engineAt = Cameras::ActiveCameraManager::Camera()->camera->WorldToScreenPoint(
        {manager->noFuelSourcePosition->x, manager->noFuelSourcePosition->y, 0});
    const int ex = static_cast<int>(engineAt.x);
    const int ey = static_cast<int>(engineAt.y);
    // The area begins at the engine's height and reaches 160 pixels up and 120 to either side. A
    // popup drawn below the engine or far off to one side would miss it.
    EXPECT_GT(PixelsNear(*shot, {0x14, 0x1A, 0x29, 255}, 10, ex - 120, ey, ex + 120, ey + 160), 2000)
        << "no popup plate above " << ex << "," << ey;
    // The button's label changes as well, offering to launch in spite of the warning.
    EXPECT_EQ(manager->launchButton->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text(),
              Texts().Launch_Anyway_Button().ToText());

    app.engine.Quit();
}

// A selected tank brings up the select menu, whose buttons act on it, and the colour skin menu; a tank
// set aside on the inactive grid draws darker than the same tank on the active grid.
TEST(BuildScreenWindow, TheSelectMenuTheSkinMenusAndTheDimmedInactiveGrid) {
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(OpenBuildScene(app));
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    ASSERT_NE(manager->buildMenus.Get(), nullptr);
    BuildMenus& menus = *manager->buildMenus;
    // These references are used without further checks below, so a missing one ends the test here
    // with a clear failure.
    ASSERT_TRUE(menus.selectMenu && menus.unselectMenu && menus.colorSkins && menus.shapeSkins);
    ASSERT_TRUE(menus.partStatsPosition && menus.pickHolder_UICamera);

    PartsLoader& loader = *Base::partsLoader;
    BuildGrid& grid = *manager->buildGrid;
    // Both tanks come from the same variant, so a difference in brightness can come only from the
    // grid they are on. The position is set before the part joins its grid.
    const auto add = [&](const engine::Ref<PartGrid>& to, engine::Vector2 at) {
        Part* part = loader.CreatePart(loader.partVariants.at("Fuel Tank_0_1"), false);
        part->SetPosition(at);
        to->AddParts({part});
        return part;
    };
    // Either side of the view's centre.
    const engine::Vector2 view = Cameras::ActiveCameraManager::Camera()->camera->transform()->position().XY();
    Part* active = add(grid.activeGrid, view + engine::Vector2{-3, 0});
    Part* inactive = add(grid.inactiveGrid, view + engine::Vector2{2, 0});
    app.Frames(5);
    // The state with nothing selected, checked first so that the changes after Select mean
    // something.
    EXPECT_FALSE(menus.selectMenu->activeInHierarchy());
    EXPECT_TRUE(menus.unselectMenu->activeInHierarchy());
    EXPECT_FALSE(menus.colorSkins->sceneObject()->activeSelf()) << "nothing selected: no skins";

    // The same tank, dimmed where it is set aside. Both sit on the same background.
    auto shot = app.Shot("build-inactive-dimmed");
    ASSERT_TRUE(shot);
    // Averages a square of 16 x 16 pixels, half a unit right of and above the part's position, so
    // that it falls on the tank's body. It reads whatever picture shot holds at the time, so it
    // must be called before the next one is taken.
    const auto brightness = [&](Part* part) {
        const engine::Vector3 at =
            ScreenPoint(part->transform()->position().XY() + engine::Vector2{0.5f, 0.5f});
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        return MeanBrightness(*shot, x - 8, y - 8, x + 8, y + 8);
    };
    // If the active tank measured 100, the inactive one would have to lie between 10 and 70. The
    // floor of 60 for the active tank rules out comparing two patches of dark background.
    const double lit = brightness(active);
    const double dimmed = brightness(inactive);
    EXPECT_GT(lit, 60.0) << "the active tank shows";
    EXPECT_LT(dimmed, lit * 0.7) << "active " << lit << ", inactive " << dimmed;
    EXPECT_GT(dimmed, 10.0) << "the inactive tank still shows";

    // Selecting swaps the two menus: one is shown exactly when the other is hidden.
    menus.selector->Select({active});
    app.Frames(5);
    EXPECT_TRUE(menus.selectMenu->activeInHierarchy());
    EXPECT_FALSE(menus.unselectMenu->activeInHierarchy());
    EXPECT_TRUE(menus.colorSkins->sceneObject()->activeInHierarchy()) << "a tank offers several colours";
    ASSERT_FALSE(menus.colorSkins->ShownButtons().empty());
    shot = app.Shot("build-select-menu");
    ASSERT_TRUE(shot);
    const int h = shot->height();
    // Every child of the menu is checked, so a button added later has to meet the same limits.
    engine::Transform* row = menus.selectMenu->transform();
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        engine::Transform* child = row->GetChild(i);
        SCOPED_TRACE(child->sceneObject()->name());
        const testing::Box box = testing::ScreenBox(child->sceneObject());
        EXPECT_GT(box.width(), 40.0f);
        const int x = static_cast<int>(box.centre().x);
        const int y = static_cast<int>(box.centre().y);
        // In a picture 540 wide the centre has to lie between 271 and 539.
        EXPECT_GT(x, shot->width() / 2) << "beside the picker, clear of the buttons on the left";
        EXPECT_LT(x, shot->width());
        EXPECT_GT(y, 0);
        // The square of 80 x 80 pixels holds 6400, and 150 light ones are enough to tell an icon
        // from an empty plate.
        EXPECT_GT(LightPixelsIn(*shot, x - 40, y - 40, x + 40, y + 40), 150) << "its icon shows";
        EXPECT_LT(y, h * 2 / 3);
    }

    // Kept from before the click, because the rotation is checked as a change and not as a fixed
    // angle.
    const float turned = active->orientation->orientation.Value().z;
    engine::SceneObject* rotate = menus.selectMenu->Find("Rotate Left");
    ASSERT_NE(rotate, nullptr);
    // Calls the button's click handlers directly with empty input data, so this checks what the
    // button does and not whether a pointer can reach it.
    rotate->GetComponent<Button>()->onClick.Invoke(InputEndData{});
    app.Frames(2);
    // A turn to the left adds 90 degrees: from 0 the angle becomes 90.
    EXPECT_FLOAT_EQ(active->orientation->orientation.Value().z, turned + 90.0f);

    engine::SceneObject* remove = menus.selectMenu->Find("Delete");
    ASSERT_NE(remove, nullptr);
    remove->GetComponent<Button>()->onClick.Invoke(InputEndData{});
    app.Frames(2);
    // The deleted tank was the only part on the active grid, so the grid has to be empty.
    EXPECT_TRUE(PartGrid::PartsOf(grid.activeGrid).empty());
    EXPECT_FALSE(menus.selectMenu->activeInHierarchy()) << "nothing left selected";
    EXPECT_FALSE(menus.colorSkins->sceneObject()->activeSelf());

    app.engine.Quit();
}

}  // namespace
}  // namespace Tavo
