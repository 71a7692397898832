// The map as the game shows it over the player's rocket in orbit: Earth in its map colour within its
// projected radius, its air as a faint ring around it, the rocket's icon at the rocket's place, and a zoom
// about a corner of the screen that keeps what is under the corner there.
#include "src/world/Rocket.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapView.h"
#include "src/world/MapPlayer.h"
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
#include "src/input/ZoomData.h"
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
#include <optional>
#include <string>

namespace Tavo {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

constexpr double kOrbitHeight = 100000.0;  // m
constexpr int kLit = 32;                   // how far the drawn surface may be from the plain map colour

int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

class MapObjectsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.Open());
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        WorldEntryManager* world = nullptr;
        ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Map Window", WorldSettings{}, world));

        // The player's rocket above Earth's north pole, going round counter-clockwise; the map open on it.
        Planet& earth = Earth();
        const double r = earth.Radius() + kOrbitHeight;
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        RocketSave rocketSave;
        rocketSave.rocketName = "Orbiter";
        rocketSave.location.address = "Earth";
        rocketSave.location.position = Double2(0, r);
        rocketSave.location.velocity = Double2(-std::sqrt(earth.mass / r), 0);
        rocketSave.parts = testing::StackedPartSaves({"Fuel Tank_0_0", "Probe_0_0"});
        rocketSave.joints.push_back({0, 1});
        save.rockets->push_back(rocketSave);
        save.state.playerAddress = "Rocket:0";
        save.state.mapAddress = "Rocket:0";
        // Earth whole on the screen, the rocket a little above the middle.
        save.state.mapPosition = Double3(0, -earth.Radius() * 0.6, earth.Radius() * 3.0);
        save.state.mapView = true;
        WorldSave::Save(world->paths->worldPersistentPath, true, save, world->IsCareer());
        Base::saver->OnWorldExit();

        Base::sceneLoader->LoadWorldScene(false);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        ASSERT_TRUE(GameManager::main && Map::view && Map::environment);
        MapFrames(10);
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
        ASSERT_TRUE(rocket->mapIcon && rocket->mapIcon->mapIcon);
        const Cameras::CameraManager* active = Cameras::ActiveCameraManager::Camera();
        ASSERT_TRUE(active && active->camera);
        camera = active->camera.Get();
        // The map alone: the flight's interface over it would cover some of what is looked at.
        for (engine::SceneObject* root : app.engine.scenes().activeScene()->GetRootObjects())
            for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>())
                canvas->sceneObject()->SetActive(false);
    }
    static Planet& Earth() { return **Base::planetLoader->planets.Find("Earth"); }

    // Frames of the map: its planets placed against the map camera first, as every map frame begins.
    void MapFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Map::environment->PositionPlanets();
            app.Frame();
        }
    }

    // Where a map point shows, in pixels from the lower-left corner.
    Vector2 OnScreen(Vector3 map) const {
        const Vector3 s = camera->WorldToScreenPoint(map);
        return {s.x, s.y};
    }
    Vector2 EarthCentre() const { return OnScreen(Earth().mapHolder->position()); }
    float EarthRadius() const {
        const Vector3 centre = Earth().mapHolder->position();
        const Vector3 edge = centre + Vector3(static_cast<float>(Earth().Radius() / 1000.0), 0, 0);
        return (OnScreen(edge) - OnScreen(centre)).Magnitude();
    }
    Vector2 IconPlace() const { return OnScreen(rocket->mapIcon->mapIcon->transform()->position()); }

    // The middle of what the icon covers within 24 pixels of `near`: a shot with it against one without it
    // (the HUD's numbers change between the two). The map's labels are left out of both: the apsis
    // markers of a circular orbit move with the craft.
    std::optional<Vector2> IconOnScreen(const char* name, Vector2 near) {
        const engine::Ref<World::ElementDrawer> labels = Map::elementDrawer;
        if (labels) labels->ResetElements();
        Map::elementDrawer = nullptr;
        MapFrames(2);
        auto with = app.Shot(name);
        engine::SceneObject* icon = rocket->mapIcon->mapIcon.Get();
        icon->SetActive(false);
        MapFrames(2);
        auto without = app.Shot((std::string(name) + "_hidden").c_str());
        icon->SetActive(true);
        Map::elementDrawer = labels;
        if (!with || !without) return std::nullopt;
        double sx = 0, sy = 0;
        int count = 0;
        const int x0 = std::max(0, static_cast<int>(near.x) - 24), x1 = std::min(with->width(), x0 + 49);
        const int y0 = std::max(0, static_cast<int>(near.y) - 24), y1 = std::min(with->height(), y0 + 49);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!testing::Near(with->GetPixel(x, y), without->GetPixel(x, y), 24)) {
                    sx += x;
                    sy += y;
                    ++count;
                }
        if (count < 4) return std::nullopt;
        return Vector2(static_cast<float>(sx / count), static_cast<float>(sy / count));
    }

    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    Rocket* rocket = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(MapObjectsWindow, EarthItsAirAndTheRocketsIconShowWhereTheMapPutsThem) {
    MapFrames(20);
    auto shot = app.Shot("map_earth");
    ASSERT_TRUE(shot);
    const Vector2 centre = EarthCentre();
    const float radius = EarthRadius();
    ASSERT_GT(radius, 60.0f) << "Earth is large on the screen";
    ASSERT_LT(centre.y + radius, shot->height() * 0.9f) << "and whole";

    const Color32 colour = Color32::FromColor(Earth().data.basics.mapColor);
    const Color32 background = shot->GetPixel(4, shot->height() - 4);
    const double air = (Earth().Radius() + Earth().AtmosphereHeightPhysics()) / Earth().Radius();
    ASSERT_GT(air, 1.08) << "an atmosphere thick enough to see";
    int inside = 0, insideNear = 0, beyond = 0, beyondNear = 0, ring = 0, ringFaint = 0;
    for (int step = 0; step < 72; ++step) {
        const float a = static_cast<float>(step) * 5.0f * 3.14159265f / 180.0f;
        const Vector2 unit{std::cos(a), std::sin(a)};
        for (const float f : {0.2f, 0.5f, 0.8f, 0.94f}) {
            const Vector2 p = centre + unit * (radius * f);
            ++inside;
            // The terrain program lights the map colour a little.
            if (testing::Near(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), colour, kLit))
                ++insideNear;
        }
        for (const float f :
             {1.06f, static_cast<float>(air) * 0.5f + 0.53f, static_cast<float>(air) + 0.2f}) {
            const Vector2 p = centre + unit * (radius * f);
            if (p.x < 0 || p.y < 0 || p.x >= shot->width() || p.y >= shot->height()) continue;
            const Color32 pixel = shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
            ++beyond;
            if (testing::Near(pixel, colour, kLit)) ++beyondNear;
            if (f < air - 0.01f) {
                ++ring;
                // Lighter than the sky, far from Earth's own colour and from white.
                if (Brightness(pixel) > Brightness(background) + 6 && Brightness(pixel) < 300) ++ringFaint;
            }
        }
    }
    // The icon and the orbit line may cover a few samples.
    EXPECT_GE(insideNear, inside - 4) << "Earth's map colour inside 0.95 of its radius";
    EXPECT_LE(beyondNear, 2) << "none beyond 1.05 of it";
    EXPECT_GE(ringFaint, ring - 4) << "the air a faint ring";

    const std::optional<Vector2> icon = IconOnScreen("map_icon", IconPlace());
    ASSERT_TRUE(icon) << "the icon shows";
    const Vector2 place = IconPlace();
    EXPECT_NEAR(icon->x, place.x, 2.0f);
    EXPECT_NEAR(icon->y, place.y, 2.0f);
    // The rocket itself is 100 km above Earth's surface on the map: at its place on the map's scale.
    const Vector2 expected =
        centre + Vector2(0, static_cast<float>(radius * (1.0 + kOrbitHeight / Earth().Radius())));
    EXPECT_NEAR(place.x, expected.x, 2.0f);
    EXPECT_NEAR(place.y, expected.y, 2.0f);
}

TEST_F(MapObjectsWindow, AZoomAboutACornerKeepsWhatIsUnderTheCornerThere) {
    MapFrames(5);
    // Pan so that the icon sits near the upper-left corner, then zoom in by half about it.
    const Vector2 corner{40.0f, static_cast<float>(engine::Display::height()) - 40.0f};
    MapView& view = *Map::view;
    for (int i = 0; i < 3; ++i) {
        const Vector2 at = IconPlace();
        const float perPixel = static_cast<float>(view.distance.Value()) * 2.0f *
                               std::tan(camera->fieldOfView() * 3.14159265f / 360.0f) /
                               static_cast<float>(engine::Display::height());
        view.position.SetValue(view.position.Value() + Double2(at.x - corner.x, at.y - corner.y) * perPixel);
        MapFrames(2);
    }
    ASSERT_LT((IconPlace() - corner).Magnitude(), 2.0f);
    const std::optional<Vector2> before = IconOnScreen("map_corner", corner);
    ASSERT_TRUE(before);
    EXPECT_LT((*before - corner).Magnitude(), 2.0f);

    const double distance = view.distance.Value();
    view.OnZoom(ZoomData{0.5f, TouchPosition{corner}});
    MapFrames(2);
    EXPECT_NEAR(view.distance.Value(), distance * 0.5, distance * 1e-9);
    const std::optional<Vector2> after = IconOnScreen("map_corner_zoomed", corner);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->x, before->x, 2.0f);
    EXPECT_NEAR(after->y, before->y, 2.0f);
}

}  // namespace
}  // namespace Tavo
