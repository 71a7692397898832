// The crew capsule on the pad in a real window, astronauts switched on, on a phone held upright and
// turned: the crew part's popup opens beside the capsule with its arrow's tip on the part, and on the map
// two labels drawn at one point show only the one of higher priority.
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/CrewCapsuleWindow.h"
#include "tests/game/GameLayersScope.h"

#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/parts/FollowPart.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/MapPlayer.h"
#include "src/world/Rocket.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/hud/ElementDrawer.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Tavo {
namespace {

using engine::Texture;
using engine::Vector2;

// One window size to run each test at. The name is both the test's suffix and the start of its
// shots' names, so it may hold only letters, digits and underscores.
struct Screen {
    const char* name;
    int width, height;
};

// Where two shots of one view differ, from the bottom left.
struct Changed {
    // The bounds start inverted, so the first differing pixel sets all four of them. When nothing
    // differs they stay inverted, so look at count before using them.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};
// Both shots must have the same size, because b is read at a's coordinates. The resulting bounds
// are inclusive pixel indexes.
Changed Difference(const Texture& a, const Texture& b) {
    Changed changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // Small shifts in colour don't count: 10 + 10 + 9 = 29 is skipped, 10 + 10 + 10 = 30
            // is a change. Alpha isn't compared.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 30) continue;
            ++changed.count;
            changed.minX = std::min(changed.minX, x);
            changed.maxX = std::max(changed.maxX, x);
            changed.minY = std::min(changed.minY, y);
            changed.maxY = std::max(changed.maxY, y);
        }
    return changed;
}

// Pixels near `centre` that are clearly red, and those clearly green.
struct Tint {
    int red = 0, green = 0;
};
// Looks at a square around the centre, clipped to the shot so that GetPixel never gets a
// coordinate outside it. With a width of 540, a centre at 270 and a reach of 150, x runs from 120
// to 419.
Tint TintAround(const Texture& shot, Vector2 centre, int reach) {
    Tint tint;
    const int x0 = std::max(0, int(centre.x) - reach), x1 = std::min(shot.width(), int(centre.x) + reach);
    const int y0 = std::max(0, int(centre.y) - reach), y1 = std::min(shot.height(), int(centre.y) + reach);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 p = shot.GetPixel(x, y);
            // One channel must be strong and the other two weak, so no pixel counts as both
            // colours, and text edges blended far into the background count as neither.
            if (p.r > 140 && p.g < 70 && p.b < 70) ++tint.red;
            if (p.g > 140 && p.r < 70 && p.b < 70) ++tint.green;
        }
    return tint;
}

// Flies the crew capsule in a window of the parameter's size and hands the tests its one rocket
// and one crew module.
class PartPopupAndMapLabelsWindow : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.minHeight = 200;
        // A fatal failure inside the helper only leaves the helper. The wrapper ends SetUp as
        // well, before the lines below read a game that isn't there.
        ASSERT_NO_FATAL_FAILURE(testing::FlyCrewCapsuleInWindow(app, settings));
        ASSERT_TRUE(GameManager::main && World::PartDrawPopup::main);
        // Exactly one rocket, so index 0 can only be the capsule.
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
        const auto crews = rocket->partHolder->GetModules<CrewModule>();
        ASSERT_EQ(crews.size(), 1u);
        crew = crews.front();
    }
    std::string Name(const char* what) const { return std::string(GetParam().name) + "_" + what; }

    // Members are destroyed in reverse order, so this has to stay declared above app.
    const testing::CrewCapsuleWorld::PartsFolder crewParts;  // outlives the game
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    // The flag is a negative one: false means astronauts are on. As a member it is set before
    // SetUp runs, so the capsule is already flown with astronauts.
    World::BuildFeatureFlags::ScopedOverride astronautsOn{World::BuildFeatureFlags::DisableAstronauts, false};
    // Borrowed from the running game, like crew below; the fixture deletes neither.
    Rocket* rocket = nullptr;
    CrewModule* crew = nullptr;
};

// Finds the arrow by what it draws: one shot with it and one without differ just where the arrow
// is, and the tip is worked out from the bounds of that difference.
TEST_P(PartPopupAndMapLabelsWindow, TheCrewPopupsArrowPointsAtThePart) {
    World::PartDrawPopup& popup = *World::PartDrawPopup::main;
    ASSERT_TRUE(popup.drawer && popup.attach && popup.attach->arrow);
    crew->OpenPartMenu(false);
    app.Frames(30);  // the popup's grow animation settles
    ASSERT_TRUE(popup.drawer->menuHolder->activeInHierarchy());
    ASSERT_TRUE(popup.attach->enabled());

    engine::SceneObject* arrow = popup.attach->arrow->sceneObject();
    auto with = app.Shot(Name("crew_popup").c_str());
    // Only the arrow is hidden and the popup stays open, so the popup's own pixels cancel out. The
    // frame that follows is needed for the hidden state to reach the second shot.
    arrow->SetActive(false);
    app.Frame();
    auto without = app.Shot(Name("crew_popup_no_arrow").c_str());
    arrow->SetActive(true);
    ASSERT_TRUE(with && without);
    const Changed drawn = Difference(*with, *without);
    // This also guards the arithmetic below: with no changed pixels the bounds would still be
    // inverted and the tip meaningless.
    ASSERT_GT(drawn.count, 50) << "the arrow has pixels";

    // The tip is the middle of the arrow's edge that faces the part, by the way it points.
    const float turn = popup.attach->arrow->transform()->localEulerAngles().z;
    // Rounds the turn to quarter turns, so 89.9 degrees gives 1 and 360 gives 4 % 4 = 0. A
    // negative turn gives a negative side: -90 becomes -1.
    const int side = int(std::lround(turn / 90.0f)) % 4;
    // The maximum is the last pixel's index, and that pixel's far edge is one further on. Pixels
    // 10 to 19 cover 10 to 20, so the middle is (10 + 19 + 1) / 2 = 15.
    const float midX = (drawn.minX + drawn.maxX + 1) / 2.0f, midY = (drawn.minY + drawn.maxY + 1) / 2.0f;
    // Ordered by counter-clockwise quarter turns of an arrow that points up when unturned: top,
    // left, bottom, right. Rows count from the bottom, so maxY is the top edge.
    const Vector2 tips[4] = {{midX, float(drawn.maxY + 1)},
                             {float(drawn.minX), midY},
                             {midX, float(drawn.minY)},
                             {float(drawn.maxX + 1), midY}};
    // Adding 4 brings a negative side into range: -1 becomes 3, the right edge, the same as a turn
    // of 270 degrees.
    const Vector2 tip = tips[(side + 4) % 4];
    Part* part = rocket->partHolder->parts.front();
    const Vector2 target = FollowPart(*part)();
    // The limit is a straight-line distance in pixels: 2 across and 3 up is about 3.6 and passes,
    // 3 and 3 is about 4.2 and fails.
    EXPECT_LE((tip - target).Magnitude(), 4.0f) << "tip (" << tip.x << ", " << tip.y << "), part ("
                                                << target.x << ", " << target.y << "), turn " << turn;
    popup.Close();
    app.Frame();
    EXPECT_FALSE(popup.drawer->menuHolder->activeInHierarchy());
}

// Tells the labels apart by colour alone. Each step draws red and green text at one point in a
// separate drawer, then counts both colours around that point in the shot.
TEST_P(PartPopupAndMapLabelsWindow, OfTwoLabelsAtOnePointOnlyTheHigherPriorityOneDraws) {
    ASSERT_TRUE(Map::manager && Map::view && Map::elementDrawer && World::WorldCameras::main);
    Map::manager->mapMode.SetValue(true);
    Map::view->distance.SetValue(100000);
    // The labels go where the map camera looks: up in the sky over the landed rocket, not on the ground
    // the map draws over them.
    Map::view->target.SetValue(rocket->mapPlayer.Get());
    // Normalizing drops the length of the rocket's position and keeps its direction, so the view
    // moves outward by 60000 whatever the planet's size.
    Map::view->position.SetValue(rocket->location->Value().position.normalized() * 60000.0);
    Cameras::CameraManager* mapCamera = World::WorldCameras::main->map_Camera.Get();
    ASSERT_TRUE(mapCamera && mapCamera->camera);
    // Lets the map camera take up the new view before its position is read below.
    app.Frames(5);

    // A drawer of the test's own, from the map's label template: the map's frames leave it alone.
    World::ElementDrawer& game = *Map::elementDrawer;
    engine::SceneObject* own = engine::CloneObject(*game.sceneObject(), game.transform()->parent());
    auto* drawer = own->GetComponent<World::ElementDrawer>();
    // Set again after cloning, so that the map goes on drawing into its own drawer even if the
    // copy put itself here.
    Map::elementDrawer = &game;
    app.Frame();

    const engine::Vector3 centre = mapCamera->transform()->position();
    const Vector2 point{centre.x, centre.y};
    // The labels are placed in world coordinates but the shot is searched in pixels, so the same
    // point is projected through the map camera.
    const engine::Vector3 onScreen = mapCamera->camera->WorldToScreenPoint({point.x, point.y, 100});
    const Vector2 pixel{onScreen.x, onScreen.y};
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // A priority below zero means that the label isn't drawn in that step.
    struct Step {
        const char* name;
        int redPriority, greenPriority;
        bool redFirst;
        bool redShows, greenShows;
    };
    // The first step shows that red can appear at all. The next two swap the drawing order with
    // the same priorities, so order can't be what decides, and the last lets red win, so colour
    // can't be either.
    const Step steps[] = {
        {"red_alone", 1, -1, true, true, false},
        {"green_over_red", 1, 2, true, false, true},
        {"green_before_red", 1, 2, false, false, true},
        {"red_over_green", 3, 2, false, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step starts from an empty drawer; otherwise the labels of the step before would
        // still compete for the point.
        drawer->ResetElements();
        auto draw = [&](bool isRed) {
            const int priority = isRed ? step.redPriority : step.greenPriority;
            if (priority < 0) return;
            drawer->DrawTextElement(isRed ? "Mun" : "Minmus", {0, 0}, 30, isRed ? red : green, point,
                                    priority, true, 2);
        };
        // The two calls pass opposite values, so each colour gets one turn: with redFirst false,
        // green comes first and red second.
        draw(step.redFirst);
        draw(!step.redFirst);
        app.Frame();
        auto shot = app.Shot(Name(step.name).c_str());
        ASSERT_TRUE(shot);
        const Tint tint = TintAround(*shot, pixel, 150);
        // A label that shows needs more than 30 pixels, while a hidden one must have none at all.
        // 12 stray red pixels would pass here for a hidden label but fail the zero check below.
        EXPECT_EQ(tint.red > 30, step.redShows) << tint.red << " red pixels";
        EXPECT_EQ(tint.green > 30, step.greenShows) << tint.green << " green pixels";
        if (!step.redShows) {
            EXPECT_EQ(tint.red, 0);
        }
        if (!step.greenShows) {
            EXPECT_EQ(tint.green, 0);
        }
    }
    engine::Destroy(own);
    // Back out of the map, with one more frame so that the change is carried out before the game
    // is torn down.
    Map::manager->mapMode.SetValue(false);
    app.Frame();
}

INSTANTIATE_TEST_SUITE_P(Phones, PartPopupAndMapLabelsWindow,
                         ::testing::Values(Screen{"portrait", 540, 960}, Screen{"landscape", 960, 540}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
}  // namespace Tavo
