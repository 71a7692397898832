// The flight scene as the game shows it after a launch: the rocket stands on the pad in the middle of the
// screen, a drag of the view carries it as far as the pointer went, and Escape opens the pause menu with its
// rows in order from the top. The cheats screen's teleport opens the flight's teleport menu over it, and a
// teleport from there lifts the rocket into orbit; its planet list scrolls to the last body.
#include "src/world/Rocket.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/TeleportMenu.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/game/WindowEvents.h"
#include "tests/game/WindowWorld.h"
#include "tests/engine/render/WindowedEngine.h"

#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/PartSave.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Location.h"
#include "src/world/Physics.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/widgets/InputField.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using engine::Vector2;

struct Area {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    Vector2 centre() const { return {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f}; }
};

// Where two shots of one view differ in whole columns and rows: what was hidden in one of them. A thin
// line that changes with it (the horizon's edge) does not count.
Area Difference(const engine::Texture& a, const engine::Texture& b) {
    std::vector<int> columns(static_cast<std::size_t>(a.width())), rows(static_cast<std::size_t>(a.height()));
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y) {
            const Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 30) continue;
            ++columns[static_cast<std::size_t>(x)];
            ++rows[static_cast<std::size_t>(y)];
        }
    Area area;
    for (int x = 0; x < a.width(); ++x)
        if (columns[static_cast<std::size_t>(x)] > 40) {
            area.minX = std::min(area.minX, x);
            area.maxX = std::max(area.maxX, x);
            area.count += columns[static_cast<std::size_t>(x)];
        }
    for (int y = 0; y < a.height(); ++y)
        if (rows[static_cast<std::size_t>(y)] > 20) {
            area.minY = std::min(area.minY, y);
            area.maxY = std::max(area.maxY, y);
        }
    return area;
}

// Light pixels (text) inside an object's box on the shot.
int LightPixels(const engine::Texture& shot, const engine::SceneObject* object) {
    const testing::Box box = testing::ScreenBox(object);
    int light = 0;
    for (int y = std::max(0, static_cast<int>(box.min.y));
         y < std::min(shot.height(), static_cast<int>(box.max.y)); ++y)
        for (int x = std::max(0, static_cast<int>(box.min.x));
             x < std::min(shot.width(), static_cast<int>(box.max.x)); ++x) {
            const Color32 p = shot.GetPixel(x, y);
            if (p.r + p.g + p.b > 450) ++light;
        }
    return light;
}

std::string LabelText(const engine::SceneObject* object) {
    TextAdapter* label = object->GetComponentInChildren<TextAdapter>(true);
    return label ? label->Text() : std::string();
}

Color32 CentrePixel(const engine::Texture& shot, const engine::SceneObject* object) {
    const Vector2 at = testing::ScreenBox(object).centre();
    return shot.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
}

class FlightSceneWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.Open());
        events.emplace(*app.window);
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        WorldSettings settings;
        settings.mode.allowQuicksaves = true;
        WorldEntryManager* world = nullptr;
        ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Window", settings, world));
        // A tall stack: the view may be dragged off a rocket by up to its size less 0.4 of the distance.
        Base::saver->SaveBuildPersistent(
            Blueprint(
                testing::StackedPartSaves({"Fuel Tank_0_0", "Fuel Tank_0_0", "Fuel Tank_0_0", "Fuel Tank_0_0",
                                           "Fuel Tank_0_0", "Fuel Tank_0_0", "Probe_0_0"}),
                {}, 0, 0, true),
            false);
        Base::sceneLoader->LoadWorldScene(true);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        app.Frames(30);
        ASSERT_TRUE(GameManager::main);
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
        ASSERT_NE(rocket, nullptr);
    }
    void TearDown() override { events.reset(); }

    // Where the rocket shows: the shot with it against one without it.
    Area RocketOnScreen(const char* name, const char* hiddenName) {
        app.Frames(3);
        auto with = app.Shot(name);
        rocket->partHolder->sceneObject()->SetActive(false);
        app.Frames(3);
        auto without = app.Shot(hiddenName);
        rocket->partHolder->sceneObject()->SetActive(true);
        app.Frames(2);
        if (!with || !without) {
            ADD_FAILURE() << "no screenshot";
            return {};
        }
        width = with->width();
        height = with->height();
        return Difference(*with, *without);
    }

    static std::vector<std::pair<float, std::string>> MenuRows() {
        std::vector<std::pair<float, std::string>> rows;
        OptionsMenu* options = Menu::options.Get();
        if (!options || !options->content) return rows;
        for (Button* button : options->content->sceneObject()->GetComponentsInChildren<Button>()) {
            const std::string label =
                button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text();
            rows.emplace_back(testing::ScreenBox(button->sceneObject()).centre().y, label);
        }
        return rows;
    }

    // A real click on the middle of a shown object.
    void ClickOn(const engine::SceneObject* object) {
        const Vector2 at = testing::ScreenBox(object).centre();
        testing::Click(app, *events, at);
        app.Frames(3);
    }

    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    std::optional<testing::SystemEvents> events;
    Rocket* rocket = nullptr;
    int width = 0;
    int height = 0;
};

TEST_F(FlightSceneWindow, TheLaunchedRocketStandsMidScreenFollowsADragAndEscapeOpensThePauseMenu) {
    World::PlayerController& controller = *World::PlayerController::main;
    EXPECT_EQ(controller.player.Value().Get(), rocket);
    controller.cameraDistance.SetValue(12.0f);  // close in, so the view may leave the rocket a little
    app.Frames(60);

    const Area standing = RocketOnScreen("flight_pad", "flight_pad_hidden");
    ASSERT_GT(standing.count, 200) << "the rocket shows";
    EXPECT_NEAR(standing.centre().x, width / 2.0f, width * 0.02f);
    EXPECT_NEAR(standing.centre().y, height / 2.0f, height * 0.05f);

    // Drag the view 60 pixels to the left: the rocket goes with the pointer.
    const Vector2 from{width * 0.5f, height * 0.3f};
    events->MoveTo(from);
    app.Frame();
    events->Button(from, true);
    app.Frame();
    for (int step = 1; step <= 6; ++step) {
        events->MoveTo(from + Vector2(-10.0f * step, 0.0f));
        app.Frame();
    }
    events->Button(from + Vector2(-60.0f, 0.0f), false);
    app.Frames(2);
    const Area dragged = RocketOnScreen("flight_dragged", "flight_dragged_hidden");
    ASSERT_GT(dragged.count, 200);
    EXPECT_NEAR(dragged.centre().x - standing.centre().x, -60.0f, 3.0f)
        << standing.minX << ".." << standing.maxX << " " << standing.minY << ".." << standing.maxY << " / "
        << dragged.minX << ".." << dragged.maxX << " " << dragged.minY << ".." << dragged.maxY;
    EXPECT_NEAR(dragged.centre().y, standing.centre().y, 3.0f);

    events->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    app.Frame();
    events->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
    app.Frames(4);
    app.Shot("flight_pause_menu");
    std::vector<std::pair<float, std::string>> rows = MenuRows();
    // Screen y grows upwards: the top row first; a row's two buttons left to right keep list order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::lround(a.first) > std::lround(b.first);
    });
    std::vector<std::string> labels;
    for (const auto& [y, label] : rows) labels.push_back(label);
    const std::vector<std::string> expected = {"Create Quicksave", "Load Quicksave",  "Revert To Launch",
                                               "Revert To Build",  "Revert 30 Sec",   "Revert 3 Min",
                                               "Build New Rocket", "Clear Debris",    "Cheats",
                                               "Settings",         "Video Tutorials", "Exit To Space Center"};
    EXPECT_EQ(labels, expected);
}

TEST_F(FlightSceneWindow, TheCheatsTeleportOpensTheTeleportMenuWhoseTeleportLiftsTheRocketIntoOrbit) {
    World::CheatsMenu* cheats = World::CheatsMenu::main.Get();
    World::TeleportMenu* menu = World::TeleportMenu::main.Get();
    ASSERT_TRUE(cheats && menu) << "the flight scene holds the teleport menu";
    ASSERT_TRUE(rocket->physics && rocket->physics->location);
    const Location pad = rocket->physics->location->Value();
    ASSERT_NE(pad.planet.Get(), nullptr);
    Planet& planet = *pad.planet.Get();
    app.Frames(20);
    auto padShot = app.Shot("teleport_before");
    ASSERT_TRUE(padShot);

    cheats->Open();
    app.Frames(4);
    app.Shot("teleport_cheats");
    ASSERT_TRUE(cheats->teleportButton);
    ClickOn(cheats->teleportButton->sceneObject());
    ASSERT_TRUE(menu->menuHolder && menu->menuHolder->activeInHierarchy()) << "the teleport menu is open";
    EXPECT_EQ(menu->SelectedPlanet(), &planet);
    EXPECT_EQ(menu->CurrentMode(), World::TeleportMenu::Mode::Surface);

    auto surface = app.Shot("teleport_menu_surface");
    ASSERT_TRUE(surface);
    // Every row shows its text over the cheats screen: the planet, the two modes, both fields, the actions.
    const std::vector<std::pair<const char*, const engine::SceneObject*>> rows = {
        {"planet", menu->planetSelectButton->sceneObject()},
        {"surface", menu->surfaceMode->sceneObject()},
        {"orbit", menu->orbitMode->sceneObject()},
        {"longitude", menu->longitudeHolder.Get()},
        {"height", menu->heightInput->sceneObject()},
        {"height label", menu->heightText->sceneObject()},
        {"teleport", menu->teleportButton->sceneObject()},
        {"close", menu->closeButton->sceneObject()}};
    for (const auto& [name, object] : rows) EXPECT_GT(LightPixels(*surface, object), 40) << name;
    EXPECT_EQ(LabelText(menu->planetSelectButton->sceneObject()), planet.DisplayName.ToText());
    EXPECT_EQ(menu->heightText->Text(), "Height (m):");
    EXPECT_EQ(menu->heightInput->text(), "0");
    // Surface is marked, orbit not; the direction switch is hidden on the surface.
    const auto marked = [](const Button* button) {
        return button->sceneObject()->Find("Select")->activeInHierarchy();
    };
    EXPECT_TRUE(marked(menu->surfaceMode.Get()));
    EXPECT_FALSE(marked(menu->orbitMode.Get()));
    EXPECT_FALSE(menu->orbitTypeSelector->activeInHierarchy());
    const Color32 mark = CentrePixel(*surface, menu->surfaceMode->sceneObject()->Find("Select"));
    EXPECT_GT(mark.b, mark.r + 80) << "the mark shows blue";

    // The picker lists the planets as rows; a click on one selects it and hides the picker.
    const auto pickRow = [&](const std::string& wanted, const char* shot) -> std::string {
        ClickOn(menu->planetSelectButton->sceneObject());
        EXPECT_TRUE(menu->planetSelector->activeInHierarchy());
        auto picker = app.Shot(shot);
        std::vector<Button*> rowButtons =
            menu->planetScrollElement->sceneObject()->GetComponentsInChildren<Button>();
        EXPECT_GT(rowButtons.size(), 2u);
        for (Button* row : rowButtons) {
            const std::string name = LabelText(row->sceneObject());
            if (picker) {
                EXPECT_GT(LightPixels(*picker, row->sceneObject()), 40) << name;
            }
            if (wanted.empty() ? name != planet.DisplayName.ToText() : name == wanted) {
                ClickOn(row->sceneObject());
                EXPECT_FALSE(menu->planetSelector->activeInHierarchy());
                return name;
            }
        }
        ADD_FAILURE() << "no row for " << wanted;
        return {};
    };
    const std::string other = pickRow("", "teleport_picker");
    ASSERT_NE(menu->SelectedPlanet(), nullptr);
    EXPECT_EQ(menu->SelectedPlanet()->DisplayName.ToText(), other);
    EXPECT_EQ(LabelText(menu->planetSelectButton->sceneObject()), other);
    pickRow(planet.DisplayName.ToText(), "teleport_picker_again");
    EXPECT_EQ(menu->SelectedPlanet(), &planet);

    ClickOn(menu->orbitMode->sceneObject());
    auto orbit = app.Shot("teleport_menu_orbit");
    ASSERT_TRUE(orbit);
    EXPECT_EQ(menu->CurrentMode(), World::TeleportMenu::Mode::Orbit);
    EXPECT_TRUE(menu->orbitTypeSelector->activeInHierarchy());
    EXPECT_GT(LightPixels(*orbit, menu->progradeMode->sceneObject()), 40);
    EXPECT_GT(LightPixels(*orbit, menu->retrogradeMode->sceneObject()), 40);
    EXPECT_EQ(menu->heightText->Text(), "Height (km):");
    const double heightKm = (planet.TimewarpRadius_Descend() - planet.Radius()) / 1000.0;
    EXPECT_NEAR(World::TeleportMenu::ReadNumber(menu->heightInput->text()), heightKm, 1e-6);

    ClickOn(menu->teleportButton->sceneObject());
    app.Frames(30);
    EXPECT_FALSE(menu->menuHolder->activeInHierarchy()) << "the teleport closes the menus";
    const Location there = rocket->physics->location->Value();
    EXPECT_EQ(there.planet.Get(), &planet);
    EXPECT_NEAR(there.position.magnitude(), planet.TimewarpRadius_Descend(), 5000.0);
    EXPECT_GT(there.velocity.magnitude(), 1000.0) << "in orbit";
    EXPECT_EQ(World::PlayerController::main->player.Value().Get(), rocket);

    // On the pad the sky over the rocket was lit; in orbit it is dark.
    auto after = app.Shot("teleport_orbit");
    ASSERT_TRUE(after);
    const auto brightness = [](const engine::Texture& shot) {
        const Color32 p = shot.GetPixel(shot.width() / 2, shot.height() * 9 / 10);
        return p.r + p.g + p.b;
    };
    EXPECT_LT(brightness(*after) + 100, brightness(*padShot));
}


// The planet list is longer than its frame: the wheel and a drag over the rows bring the last bodies into
// view, and a drag that starts on a row scrolls without choosing it.
TEST_F(FlightSceneWindow, TheTeleportPlanetListScrollsByWheelAndDragToItsLastBody) {
    World::CheatsMenu* cheats = World::CheatsMenu::main.Get();
    World::TeleportMenu* menu = World::TeleportMenu::main.Get();
    ASSERT_TRUE(cheats && menu && cheats->teleportButton);
    app.Frames(10);
    cheats->Open();
    app.Frames(4);
    ClickOn(cheats->teleportButton->sceneObject());
    ClickOn(menu->planetSelectButton->sceneObject());
    app.Frames(5);
    ASSERT_TRUE(menu->planetSelector->activeInHierarchy());
    const engine::SceneObject* frame = menu->planetScrollElement->parent()->sceneObject();
    const testing::Box window = testing::ScreenBox(frame);
    const std::vector<Button*> rows =
        menu->planetScrollElement->sceneObject()->GetComponentsInChildren<Button>();
    ASSERT_GT(rows.size(), 2u);
    const engine::SceneObject* first = rows.front()->sceneObject();
    const engine::SceneObject* last = rows.back()->sceneObject();
    app.Shot("teleport_list_top");
    ASSERT_FALSE(window.Contains(testing::ScreenBox(last))) << "the list is longer than its frame";
    EXPECT_TRUE(window.Contains(testing::ScreenBox(first)));

    // The wheel over a row moves the list on until the last body shows whole.
    testing::WheelUntil(app, *events, testing::ScreenBox(first).centre(),
                        [&] { return window.Contains(testing::ScreenBox(last)); });
    app.Shot("teleport_list_wheeled");
    EXPECT_TRUE(window.Contains(testing::ScreenBox(last))) << LabelText(last) << " in view after the wheel";

    // The last body can be chosen; reopened, the list starts at the top again, and a drag up from a row
    // scrolls it and chooses nothing.
    const std::string lastName = LabelText(last);
    ClickOn(last);
    ASSERT_FALSE(menu->planetSelector->activeInHierarchy());
    ASSERT_NE(menu->SelectedPlanet(), nullptr);
    EXPECT_EQ(menu->SelectedPlanet()->DisplayName.ToText(), lastName);
    const Planet* chosen = menu->SelectedPlanet();
    ClickOn(menu->planetSelectButton->sceneObject());
    app.Frames(5);
    const std::vector<Button*> again =
        menu->planetScrollElement->sceneObject()->GetComponentsInChildren<Button>();
    ASSERT_FALSE(again.empty());
    const engine::SceneObject* top = again.front()->sceneObject();
    const engine::SceneObject* bottom = again.back()->sceneObject();
    const float before = testing::ScreenBox(top).centre().y;
    const Vector2 from = testing::ScreenBox(top).centre();
    events->MoveTo(from);
    app.Frame();
    events->Button(from, true);
    app.Frame();
    const float reach = window.height();
    for (int step = 1; step <= 10; ++step) {
        events->MoveTo(from + Vector2(0.0f, reach * step / 10.0f));
        app.Frame();
    }
    events->Button(from + Vector2(0.0f, reach), false);
    app.Frames(30);
    app.Shot("teleport_list_dragged");
    EXPECT_GT(testing::ScreenBox(top).centre().y - before, reach * 0.5f) << "the rows went up with the pointer";
    EXPECT_TRUE(menu->planetSelector->activeInHierarchy()) << "a drag chooses no body";
    EXPECT_EQ(menu->SelectedPlanet(), chosen);
    EXPECT_GT(testing::ScreenBox(bottom).max.y, window.min.y) << "the far end came up into the frame";
}

}  // namespace
}  // namespace Tavo
