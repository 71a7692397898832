/*
 * Checks by pixels that the map draws a planned transfer, in a running engine window. SetUp writes
 * a save with two rockets on circles around Earth, loads the world scene from it and hides the
 * canvases other than the world canvas. The test takes one full shot and others with one kind of
 * drawing removed, then counts differing pixels in boxes placed by projecting map points through
 * the active camera. The shots share one live scene, so each helper restores what it removed
 * before returning, and the unselected shots come before the burn point is selected.
 */
#include "src/world/Orbit.h"
#include "src/world/Rocket.h"
#include "src/world/MapPlayer.h"
#include "src/world/Trajectory.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/FlightGameManager.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/game/WindowEvents.h"
#include "tests/game/WindowWorld.h"
#include "tests/engine/render/WindowedEngine.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/world/saves/RocketSave.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace Tavo {
namespace {

using engine::Texture;
using engine::Vector2;
using engine::Vector3;

constexpr double kR1 = 400000.0;  // m from Earth's centre
constexpr double kR2 = 800000.0;
constexpr int kChanged = 8;  // colour distance that counts as drawn

// The navigation towards a rocket 150 degrees ahead on the map: the dashed transfer from the burn point, the
// "Transfer" label and its dot, the point menu beside the selected burn point and the icon over the target.
class MapNavigationWindow : public ::testing::Test {
protected:
    // The order matters: the engine opens, Home becomes active, a world is opened, the save goes
    // to that world's path, and only then does the World scene load and take its rockets from that
    // save.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.Open());
        // The pixel boxes and thresholds in the test are written for this screen size, so another
        // size stops the test here.
        ASSERT_EQ(engine::Display::width(), 540);
        ASSERT_EQ(engine::Display::height(), 960);
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        WorldEntryManager* world = nullptr;
        ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Map Navigation Window", WorldSettings{}, world));

        Planet& earth = Earth();
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        save.rockets->push_back(OnCircle(earth, "Chaser", kR1, 0.0));
        // The target leads by 150 degrees. A Hohmann transfer between these circles needs a lead
        // of 180 * (1 - 0.75^1.5), about 63 degrees, and the lower craft gains on the higher one,
        // so the burn is still to come.
        save.rockets->push_back(OnCircle(earth, "Target", kR2, 150.0 * std::numbers::pi / 180.0));
        save.state.playerAddress = "Rocket:0";
        save.state.mapAddress = "Earth";
        // The number is the rocket's index in the saved list, so "Target" has to be pushed second.
        save.state.targetAddress = "Rocket:1";
        // Centred on Earth at 3.2e6 m, so the view does not follow a moving rocket from shot to
        // shot.
        save.state.mapPosition = Double3(0, 0, kR2 * 4.0);
        save.state.mapView = true;
        WorldSave::Save(world->paths->worldPersistentPath, true, save, world->IsCareer());
        Base::saver->OnWorldExit();

        Base::sceneLoader->LoadWorldScene(false);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        ASSERT_TRUE(GameManager::main && Map::manager && Map::navigation && Map::dashedLine);
        ASSERT_TRUE(Map::manager->mapMode.Value());
        ASSERT_EQ(GameManager::main->rockets.size(), 2u);
        target = GameManager::main->rockets[1].Get();
        ASSERT_EQ(Map::navigation->target.Value().Get(), target->mapPlayer.Get());
        // The map and the world canvas it puts its menus on; the flight's other interface would cover them.
        for (engine::SceneObject* root : app.engine.scenes().activeScene()->GetRootObjects())
            for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>())
                if (canvas->sceneObject()->name() != "World Canvas") canvas->sceneObject()->SetActive(false);
        app.Frames(10);
        const Cameras::CameraManager* active = Cameras::ActiveCameraManager::Camera();
        ASSERT_TRUE(active && active->camera);
        camera = active->camera.Get();
    }
    static Planet& Earth() { return **Base::planetLoader->planets.Find("Earth"); }

    // The speed sqrt(mu / r), a quarter turn counter-clockwise from the radius, keeps the rocket
    // on its circle; earth.mass serves as mu. The joint {0, 1} ties the two parts by their index
    // in the list.
    static RocketSave OnCircle(const Planet& earth, const std::string& name, double r, double angle) {
        RocketSave rocket;
        rocket.rocketName = name;
        rocket.location.address = "Earth";
        rocket.location.position = Double2::CosSin(angle, r);
        rocket.location.velocity = Double2::CosSin(angle + std::numbers::pi / 2.0, std::sqrt(earth.mass / r));
        rocket.parts = testing::StackedPartSaves({"Fuel Tank_0_0", "Probe_0_0"});
        rocket.joints.push_back({0, 1});
        return rocket;
    }

    Vector2 OnScreen(Vector3 map) const {
        const Vector3 s = camera->WorldToScreenPoint(map);
        return {s.x, s.y};
    }
    // The position is in metres from the planet's centre; MapDrawer turns it into a map point
    // before the projection.
    Vector2 OnScreen(const Planet& planet, Double2 position) const {
        return OnScreen(MapDrawer::GetPosition(planet, position));
    }

    // Runs two frames first, so that what the caller has just changed in the scene is in the
    // picture.
    std::shared_ptr<Texture> Shot(const std::string& name) {
        app.Frames(2);
        return app.Shot(name.c_str());
    }
    // Clears the dashes already drawn and leaves Map::dashedLine null while the frames run, so the
    // shot differs from a full one by the dashes. The local reference keeps the line for putting
    // back; later shots need it.
    std::shared_ptr<Texture> ShotWithoutDashes(const std::string& name) {
        const engine::Ref<MapLine> dashed = Map::dashedLine;
        dashed->ReleaseAll();
        Map::dashedLine = nullptr;
        std::shared_ptr<Texture> shot = Shot(name);
        Map::dashedLine = dashed;
        return shot;
    }
    std::shared_ptr<Texture> ShotWithoutLabels(const std::string& name) {
        const engine::Ref<World::ElementDrawer> labels = Map::elementDrawer;
        labels->ResetElements();
        Map::elementDrawer = nullptr;
        std::shared_ptr<Texture> shot = Shot(name);
        Map::elementDrawer = labels;
        return shot;
    }
    // Here the canvas is only switched off and on again, so the menus and icons on it survive for
    // later shots. If no canvas has that name, the shot is an ordinary one.
    std::shared_ptr<Texture> ShotWithoutCanvas(const std::string& name) {
        engine::SceneObject* canvas = nullptr;
        for (engine::SceneObject* root : app.engine.scenes().activeScene()->GetRootObjects())
            for (engine::Canvas* c : root->GetComponentsInChildren<engine::Canvas>())
                if (c->sceneObject()->name() == "World Canvas") canvas = c->sceneObject();
        if (canvas) canvas->SetActive(false);
        std::shared_ptr<Texture> shot = Shot(name);
        if (canvas) canvas->SetActive(true);
        return shot;
    }

    // Counts the pixels in a box, both edges included, whose colours are more than kChanged apart.
    // The box is cut to the bounds of `a`, so one wholly off the screen gives 0; `b` must be as
    // large as `a`.
    static int Changed(const Texture& a, const Texture& b, Vector2 min, Vector2 max) {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(min.y));
             y <= std::min(a.height() - 1, static_cast<int>(max.y)); ++y)
            for (int x = std::max(0, static_cast<int>(min.x));
                 x <= std::min(a.width() - 1, static_cast<int>(max.x)); ++x)
                n += testing::Near(a.GetPixel(x, y), b.GetPixel(x, y), kChanged) ? 0 : 1;
        return n;
    }

    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    // Both pointers are borrowed from the World scene and hold only while it is loaded.
    Rocket* target = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MapNavigationWindow, TheTransferItsBurnPointMenuAndTheTargetIconShow) {
    const MapNavigation::TransferWindow window = Map::navigation->window;
    ASSERT_TRUE(window.hasBurnPoint);
    ASSERT_TRUE(window.burnLocation);
    const Vector3 burn = MapDrawer::GetPosition(*window.burnLocation);
    const Vector2 at = OnScreen(burn);

    // The full shot is the base for the next two and, further down, for the marker, so it has to
    // be taken with nothing selected.
    const auto all = Shot("map_navigation");
    const auto noDashes = ShotWithoutDashes("map_navigation_no_dashes");
    const auto noLabels = ShotWithoutLabels("map_navigation_no_labels");
    ASSERT_TRUE(all && noDashes && noLabels);

    // The dashed transfer runs from the burn point half a turn out to the target's orbit, near the
    // Hohmann ellipse between the two circles.
    const Planet& earth = Earth();
    const double a = (kR1 + kR2) / 2.0;
    // Here a is 600 km and e is 1/3, so the radius below runs from 400 km at the burn through
    // about 533 km at 90 degrees to 800 km at 180.
    const double e = (kR2 - kR1) / (kR2 + kR1);
    int dashed = 0;
    // Samples every 10 degrees from 10 to 170; the ends are left out because the burn point and
    // the target's orbit have drawings of their own.
    for (int step = 1; step < 18; ++step) {
        const double anomaly = step * 10.0 * std::numbers::pi / 180.0;
        const double r = a * (1.0 - e * e) / (1.0 + e * std::cos(anomaly));
        const Vector2 p =
            OnScreen(earth, Double2::CosSin(window.burnLocation->position.AngleRadians() + anomaly, r));
        // A sample counts once if a single pixel differs in the 17 by 17 box around it, however
        // many do.
        dashed += Changed(*all, *noDashes, p - Vector2(8, 8), p + Vector2(8, 8)) > 0 ? 1 : 0;
    }
    // Five samples may miss, since a dashed line has gaps and the drawn transfer need not match
    // the ellipse exactly.
    EXPECT_GE(dashed, 12) << dashed << " of 17 samples along the transfer";
    // "Transfer" and its dot at the burn point, written outward.
    EXPECT_GE(Changed(*all, *noLabels, at - Vector2(90, 60), at + Vector2(90, 60)), 60);

    // Selected, the burn point gets its marker and the point menu beside it; the icon is over the target.
    ASSERT_TRUE(Map::manager->timewarpTo->TrySelect({burn.x, burn.y}));
    const auto selected = Shot("map_navigation_selected");
    const auto noCanvas = ShotWithoutCanvas("map_navigation_no_menus");
    ASSERT_TRUE(selected && noCanvas);
    // The box starts 10 pixels right of the burn point, which leaves the point itself out and
    // requires the menu on that side.
    EXPECT_GE(Changed(*selected, *noCanvas, at + Vector2(10, -30), at + Vector2(200, 30)), 400);
    const Vector2 icon = OnScreen(target->mapPlayer->Select_MenuPosition());
    EXPECT_GE(Changed(*selected, *noCanvas, icon - Vector2(28, 28), icon + Vector2(28, 28)), 40);
    // Compared with the full shot, not with noCanvas: dashes and labels are in both pictures, and
    // the selection is what sets them apart.
    EXPECT_GE(Changed(*selected, *all, at - Vector2(12, 12), at + Vector2(12, 12)), 20) << "the marker";
}

}  // namespace
}  // namespace Tavo
