// The map frame as the game draws it: the player's orbit as a ring round Earth with its two apsis heights,
// and far out the planets' dots, their orbit rings and their names below them. Each check compares a shot
// with one where the thing looked for is left out of the frame.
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

constexpr double kOrbitHeight = 100000.0;  // m
constexpr int kChanged = 8;                // colour distance that counts as drawn

class MapManagerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.Open());
        ASSERT_EQ(engine::Display::width(), 540);
        ASSERT_EQ(engine::Display::height(), 960);
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        WorldEntryManager* world = nullptr;
        ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Map Frame Window", WorldSettings{}, world));

        // The player's rocket on a circular orbit 100 km over Earth, at 30 degrees; the map open with Earth
        // whole in the middle of the screen.
        Planet& earth = Earth();
        const double r = earth.Radius() + kOrbitHeight;
        const double a = 30.0 * std::numbers::pi / 180.0;
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        RocketSave rocketSave;
        rocketSave.rocketName = "Orbiter";
        rocketSave.location.address = "Earth";
        rocketSave.location.position = Double2(std::cos(a), std::sin(a)) * r;
        rocketSave.location.velocity = Double2(-std::sin(a), std::cos(a)) * std::sqrt(earth.mass / r);
        rocketSave.parts = testing::StackedPartSaves({"Fuel Tank_0_0", "Probe_0_0"});
        rocketSave.joints.push_back({0, 1});
        save.rockets->push_back(rocketSave);
        save.state.playerAddress = "Rocket:0";
        save.state.mapAddress = "Rocket:0";
        save.state.mapPosition = Double3(-std::cos(a) * r, -std::sin(a) * r, earth.Radius() * 7.0);
        save.state.mapView = true;
        WorldSave::Save(world->paths->worldPersistentPath, true, save, world->IsCareer());
        Base::saver->OnWorldExit();

        Base::sceneLoader->LoadWorldScene(false);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        ASSERT_TRUE(GameManager::main && Map::manager && Map::view && Map::solidLine && Map::elementDrawer);
        ASSERT_TRUE(Map::manager->mapMode.Value());
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
        // The map alone: the flight's interface over it would cover some of what is looked at.
        for (engine::SceneObject* root : app.engine.scenes().activeScene()->GetRootObjects())
            for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>())
                canvas->sceneObject()->SetActive(false);
        app.Frames(10);
        const Cameras::CameraManager* active = Cameras::ActiveCameraManager::Camera();
        ASSERT_TRUE(active && active->camera);
        camera = active->camera.Get();
    }
    static Planet& Earth() { return Body("Earth"); }
    static Planet& Body(const std::string& name) { return **Base::planetLoader->planets.Find(name); }

    Vector2 OnScreen(Vector3 map) const {
        const Vector3 s = camera->WorldToScreenPoint(map);
        return {s.x, s.y};
    }
    // Where a point `position` metres from the planet shows.
    Vector2 OnScreen(const Planet& planet, Double2 position) const {
        const Vector3 holder = planet.mapHolder->position();
        return OnScreen(holder + Vector3(static_cast<float>(position.x / 1000.0),
                                         static_cast<float>(position.y / 1000.0), 0.0f));
    }

    // A shot of the map, and one of the same frame without the lines or without the labels.
    std::shared_ptr<Texture> Shot(const std::string& name) {
        app.Frames(2);
        return app.Shot(name.c_str());
    }
    std::shared_ptr<Texture> ShotWithoutLines(const std::string& name) {
        const engine::Ref<MapLine> solid = Map::solidLine;
        const engine::Ref<MapLine> dashed = Map::dashedLine;
        solid->ReleaseAll();
        if (dashed) dashed->ReleaseAll();
        Map::solidLine = nullptr;
        Map::dashedLine = nullptr;
        std::shared_ptr<Texture> shot = Shot(name);
        Map::solidLine = solid;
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

    // Whether the two shots differ within `reach` pixels of the point.
    static bool Differs(const Texture& a, const Texture& b, Vector2 at, int reach) {
        for (int y = static_cast<int>(at.y) - reach; y <= static_cast<int>(at.y) + reach; ++y)
            for (int x = static_cast<int>(at.x) - reach; x <= static_cast<int>(at.x) + reach; ++x)
                if (x >= 0 && y >= 0 && x < a.width() && y < a.height() &&
                    !testing::Near(a.GetPixel(x, y), b.GetPixel(x, y), kChanged))
                    return true;
        return false;
    }
    // Pixels that differ in the box [min, max].
    static int Changed(const Texture& a, const Texture& b, Vector2 min, Vector2 max) {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(min.y));
             y <= std::min(a.height() - 1, static_cast<int>(max.y)); ++y)
            for (int x = std::max(0, static_cast<int>(min.x));
                 x <= std::min(a.width() - 1, static_cast<int>(max.x)); ++x)
                n += testing::Near(a.GetPixel(x, y), b.GetPixel(x, y), kChanged) ? 0 : 1;
        return n;
    }
    static bool Inside(Vector2 p, int margin) {
        return p.x >= margin && p.y >= margin && p.x < engine::Display::width() - margin &&
               p.y < engine::Display::height() - margin;
    }

    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    Rocket* rocket = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MapManagerWindow, TheOrbitIsARingRoundEarthWithItsTwoApsisHeights) {
    const auto all = Shot("map_frame_orbit");
    const auto noLines = ShotWithoutLines("map_frame_orbit_no_lines");
    const auto noLabels = ShotWithoutLabels("map_frame_orbit_no_labels");
    ASSERT_TRUE(all && noLines && noLabels);

    // The line lies on the orbit's circle as projected, within 2 pixels, all the way round.
    const Planet& earth = Earth();
    const double r = earth.Radius() + kOrbitHeight;
    int samples = 0, onRing = 0, offRing = 0;
    for (int step = 0; step < 72; ++step) {
        const double angle = step * 5.0 * std::numbers::pi / 180.0;
        const Vector2 p = OnScreen(earth, Double2::CosSin(angle, r));
        const Vector2 out = OnScreen(earth, Double2::CosSin(angle, r * 1.12));
        if (!Inside(p, 4) || !Inside(out, 4)) continue;
        ++samples;
        if (Differs(*all, *noLines, p, 2)) ++onRing;
        if (Differs(*all, *noLines, out, 2)) ++offRing;
    }
    ASSERT_EQ(samples, 72) << "the orbit is on the screen";
    // The labels and the rocket's icon may cover a few samples.
    EXPECT_GE(onRing, samples - 6) << onRing << " of " << samples;
    EXPECT_LE(offRing, 2) << "nothing drawn beyond the ring";

    // Text at both apsides, written outward from them.
    const auto* orbit = dynamic_cast<const Orbit*>(rocket->mapPlayer->Trajectory()->paths.at(0).get());
    ASSERT_NE(orbit, nullptr);
    for (const auto& [radius, offset] :
         {std::pair{orbit->periapsis, 0.0}, std::pair{orbit->apoapsis, std::numbers::pi}}) {
        const Double2 dir = Double2::CosSin(orbit->arg + offset);
        const Vector2 at = OnScreen(earth, dir * radius);
        const Vector2 outward = OnScreen(earth, dir * (radius * 1.3)) - at;
        const Vector2 far = at + outward.Normalized() * 40.0f;
        ASSERT_TRUE(Inside(at, 10)) << "apsis at " << offset;
        const Vector2 min{std::min(at.x, far.x) - 30, std::min(at.y, far.y) - 30};
        const Vector2 max{std::max(at.x, far.x) + 30, std::max(at.y, far.y) + 30};
        EXPECT_GE(Changed(*all, *noLabels, min, max), 30) << "apsis label at " << offset;
    }
}

TEST_F(MapManagerWindow, FarOutThePlanetsShowTheirDotsOrbitRingsAndNamesBelowThem) {
    // The Sun in the middle, at 3 x 10^10 m.
    MapView& view = *Map::view;
    MapPlanet* sun = Body("Sun").mapPlanet.Get();
    view.target.SetValue(sun);
    view.position.SetValue({});
    view.distance.SetValue(3.0e10);
    ASSERT_EQ(view.target.Value().Get(), sun);
    const auto all = Shot("map_frame_system");
    const auto noLines = ShotWithoutLines("map_frame_system_no_lines");
    const auto noLabels = ShotWithoutLabels("map_frame_system_no_labels");
    ASSERT_TRUE(all && noLines && noLabels);

    for (const char* name : {"Mercury", "Venus", "Earth", "Mars"}) {
        const Planet& planet = Body(name);
        // The orbit ring round the Sun.
        int samples = 0, onRing = 0;
        for (int step = 0; step < 36; ++step) {
            const Vector2 p = OnScreen(
                Body("Sun"), planet.orbit->GetPositionAtWorldAngle(step * 10.0 * std::numbers::pi / 180.0));
            if (!Inside(p, 4)) continue;
            ++samples;
            if (Differs(*all, *noLines, p, 2)) ++onRing;
        }
        ASSERT_GE(samples, 8) << name;
        EXPECT_GE(onRing, samples * 3 / 4) << name << ": " << onRing << " of " << samples;

        // The dot on the planet, in its map colour, and the name just below it.
        const Vector2 at = OnScreen(planet.mapHolder->position());
        ASSERT_TRUE(Inside(at, 30)) << name;
        const engine::Color32 colour = engine::Color32::FromColor(planet.data.basics.mapColor);
        bool dot = false;
        for (int y = static_cast<int>(at.y) - 3; y <= static_cast<int>(at.y) + 3; ++y)
            for (int x = static_cast<int>(at.x) - 3; x <= static_cast<int>(at.x) + 3; ++x)
                dot = dot || testing::Near(all->GetPixel(x, y), colour, 40);
        EXPECT_TRUE(dot) << name << "'s dot";
        // Its name hangs below it, centred under it.
        double sum = 0;
        int count = 0;
        for (int y = static_cast<int>(at.y) - 45; y <= static_cast<int>(at.y) - 8; ++y)
            for (int x = std::max(0, static_cast<int>(at.x) - 70);
                 x <= std::min(all->width() - 1, static_cast<int>(at.x) + 70); ++x)
                if (!testing::Near(all->GetPixel(x, y), noLabels->GetPixel(x, y), kChanged)) {
                    sum += x;
                    ++count;
                }
        ASSERT_GE(count, 40) << name << "'s name";
        EXPECT_NEAR(sum / count, at.x, 12.0) << name << "'s name";
    }
}

}  // namespace
}  // namespace Tavo
