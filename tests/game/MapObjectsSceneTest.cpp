// The map in the flight scene over the built-in system: a map object and a holder for every planet, and a
// view that follows the player's rocket in orbit and changes its target under a still camera.
#include "tests/game/FlightManagerScene.h"

#include "src/app/AppVersion.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapFlag.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/Planet.h"

#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Destroy.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// A height over the surface, not a distance from Earth's centre; the base fixture's InOrbit takes
// it in this form.
constexpr double kOrbitHeight = 100000.0;  // m

class MapObjectsSceneTest : public testing::FlightManagerScene {
protected:
    // The world's save: the player's rocket on a circular counter-clockwise orbit 100 km over Earth,
    // followed by the map view at 10^6 m, the map open.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        save.rockets->push_back(InOrbit("Orbiter", 0.0));
        save.state.playerAddress = "Rocket:0";
        save.state.mapAddress = "Rocket:0";
        save.state.mapPosition = Double3(0, 0, 1.0e6);
        save.state.mapView = true;
        StorePersistent(save);

        Base::sceneLoader->LoadWorldScene(false);
        const std::string world = SceneLoader::SceneName("World");
        // Loading goes on over several frames, so the scene is polled for at most 100 steps; the
        // assertion after the loop tells a timeout from success.
        for (int i = 0; i < 100 && !IsActive(world); ++i) driver.Step();
        ASSERT_TRUE(IsActive(world));
        driver.Step();
        ASSERT_TRUE(Map::view && Map::environment && World::SelectionMenu::main);
        mapView = Map::view.Get();
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
    }

    // A rocket at `degrees` around Earth on the orbit.
    static RocketSave InOrbit(const std::string& name, double degrees) {
        // The class name is needed: this InOrbit hides the base one, and an unqualified call would
        // not find the version with a height.
        return FlightManagerScene::InOrbit(name, kOrbitHeight, degrees);
    }
    static Planet& Earth() { return **Base::planetLoader->planets.Find("Earth"); }
    // The result of Find is dereferenced without a check, so the name must be that of a loaded
    // planet.
    static Planet& Planet_(const std::string& name) { return **Base::planetLoader->planets.Find(name); }

    // Where the camera is, x and y in the solar system.
    Double2 Camera() const {
        const Double3 c = mapView->GetCameraPosition();
        return {c.x, c.y};
    }
    // The tolerance is relative because solar system coordinates are large: at 1e10 m from the
    // origin it allows 10 m. The lower limit of 1 keeps it above zero when `a` is at the origin.
    static void ExpectSamePlace(Double2 a, Double2 b, const char* what) {
        const double scale = std::max(a.magnitude(), 1.0);
        EXPECT_LE((a - b).magnitude(), scale * 1e-9)
            << what << ": " << a.x << "," << a.y << " vs " << b.x << "," << b.y;
    }
    // A failed ASSERT returns from this function only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void UntilStill() {
        for (int i = 0; i < 600 && mapView->IsTransitioning(); ++i) driver.Step();
        ASSERT_FALSE(mapView->IsTransitioning());
    }

    MapView* mapView = nullptr;
    Rocket* rocket = nullptr;
    // Set as a member, the override is in force before SetUp loads the scene and ends with the
    // fixture. The flag is negative, so false turns astronauts on, which the flag test needs for
    // its EvaManager.
    World::BuildFeatureFlags::ScopedOverride astronautsOn{World::BuildFeatureFlags::DisableAstronauts, false};
};

// The steps build on each other: the pan hands the view to Earth, the zoom starts from there, and
// the glide starts from the zoom's distance.
TEST_F(MapObjectsSceneTest, EveryPlanetHasOneMapObjectAndTheViewChangesTargetsUnderAStillCamera) {
    // One map object per planet, under a holder named after it.
    std::set<const MapPlanet*> seen;
    for (const SelectableObject* object : SelectableObject::mapObjects())
        if (const auto* planet = dynamic_cast<const MapPlanet*>(object)) {
            EXPECT_TRUE(seen.insert(planet).second);
            ASSERT_TRUE(planet->planet);
            EXPECT_EQ(planet->planet->mapPlanet.Get(), planet) << planet->planet->codeName;
        }
    // Each object found is its planet's own mapPlanet, so two of them cannot share a planet; equal
    // counts then mean that no planet is without one.
    EXPECT_EQ(seen.size(), Base::planetLoader->planets.size());
    for (const auto& [name, planet] : Base::planetLoader->planets) {
        ASSERT_TRUE(planet->mapHolder) << name;
        EXPECT_EQ(planet->mapHolder->sceneObject()->name(), planet->codeName);
    }

    // The view follows the rocket, whose icon sits under Earth's holder.
    ASSERT_EQ(mapView->target.Value().Get(), rocket->mapPlayer.Get());
    ASSERT_TRUE(rocket->mapIcon && rocket->mapIcon->mapIcon);
    EXPECT_EQ(rocket->mapIcon->mapIcon->transform()->parent(), Earth().mapHolder.Get());
    EXPECT_EQ(rocket->location->planet.Value().Get(), &Earth());

    // A pan past the distance leaves the rocket for Earth.
    SelectableObject* earth = Earth().mapPlanet.Get();
    const double distance = mapView->distance.Value();
    // Worked out before the pan, while the rocket is still the target. At the saved distance of
    // 1e6 m the offset is 1.5e6 m.
    const Double2 away = MapView::SolarPosition(rocket->mapPlayer.Get()) + Double2(distance * 1.5, 0);
    mapView->position.SetValue({distance * 1.5, 0});
    // No frame runs in between, so the target has to change within SetValue itself, with the
    // rocket still where it was.
    EXPECT_EQ(mapView->target.Value().Get(), earth);
    ExpectSamePlace(Camera(), away, "after the pan");

    // A zoom past 5 SOI leaves Earth for the Sun.
    const double outer = Earth().SOI * 5.1;
    ASSERT_LT(outer, MapView::GetMaxDistance());
    const Double2 before = Camera();
    mapView->distance.SetValue(outer);
    ASSERT_TRUE(mapView->target.Value());
    const auto* root = dynamic_cast<const MapPlanet*>(mapView->target.Value().Get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->planet.Get(), Earth().parentBody.Get());
    ExpectSamePlace(Camera(), before, "after the zoom");

    // The menu's focus glides to the Moon, through distances between the two.
    MapPlanet* moon = Planet_("Moon").mapPlanet.Get();
    World::SelectionMenu::main->selected_Map.SetValue(moon);
    World::SelectionMenu::main->Focus();
    driver.Step();
    ASSERT_TRUE(mapView->IsTransitioning());
    // After a single frame the distance must lie strictly between start and goal: equal to `outer`
    // would mean no movement yet, equal to `framed` a jump.
    const double gliding = mapView->distance.Value();
    const double framed = moon->FocusDistance() * MapView::kFocusNear;
    EXPECT_LT(gliding, outer);
    EXPECT_GT(gliding, framed);
    ASSERT_NO_FATAL_FAILURE(UntilStill());
    EXPECT_EQ(mapView->target.Value().Get(), moon);
    // The offset must end at exactly zero, while the distance is allowed a rounding error.
    EXPECT_EQ(mapView->position.Value(), Double2());
    EXPECT_NEAR(mapView->distance.Value(), framed, framed * 1e-9);
}

TEST_F(MapObjectsSceneTest, AFollowedRocketThatIsDestroyedLeavesItsPlanetTheTargetWithoutAJump) {
    bool placeholder = false;
    // LoadRocket needs a variable for its second argument; the test makes no use of the value.
    RocketManager::LoadRocket(InOrbit("Second", 0.01), placeholder);
    ASSERT_EQ(GameManager::main->rockets.size(), 2u);
    Rocket* second = GameManager::main->rockets[1].Get();
    driver.Step();
    mapView->ToggleFocus(second->mapPlayer.Get(), 1.0);
    ASSERT_NO_FATAL_FAILURE(UntilStill());
    ASSERT_EQ(mapView->target.Value().Get(), second->mapPlayer.Get());
    // An offset other than zero makes the check stricter: if the change of target lost it, the
    // camera would move and the comparison would fail.
    mapView->position.SetValue({300.0, -200.0});

    const Double2 before = Camera();
    // Destroys the rocket within the call, with no frame for the view to catch up in. `second`
    // must not be used after this.
    engine::DestroyImmediate(second->sceneObject());
    EXPECT_EQ(mapView->target.Value().Get(), Earth().mapPlanet.Get());
    ExpectSamePlace(Camera(), before, "after the rocket went");
}

TEST_F(MapObjectsSceneTest, RemovingAFlagAsksFirstThenTakesItDown) {
    ASSERT_TRUE(World::EvaManager::main);
    const Planet& earth = Earth();
    World::PlantedFlag* flag =
        World::EvaManager::main->SpawnFlag(Location(&Earth(), Double2(0, earth.Radius()), {}), 1);
    ASSERT_NE(flag, nullptr);
    // This reference turns false once the flag is destroyed, which the raw pointer cannot show;
    // the checks before and after the answer rest on it.
    engine::Ref<World::PlantedFlag> kept(flag);
    driver.Step();
    auto* map = dynamic_cast<MapFlag*>(flag->mapPlayer.Get());
    ASSERT_NE(map, nullptr);

    map->OnEndMission();
    OptionsMenu* options = Menu::options.Get();
    ASSERT_NE(options, nullptr);
    driver.Step();
    ASSERT_EQ(ScreenManager::main->CurrentScreen(), options);
    Tavo_Translation& text = TranslationState::current();
    std::vector<std::string> shown;
    Button* remove = nullptr;
    for (engine::TextLabel* label :
         options->contentHolder->sceneObject()->GetComponentsInChildren<engine::TextLabel>())
        shown.push_back(label->text());
    // The button is found by its text in the current translation, so the test does not depend on
    // the language or on the order of the buttons.
    for (Button* button : options->contentHolder->sceneObject()->GetComponentsInChildren<Button>())
        if (button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->text() ==
            text.Remove_Flag().ToText())
            remove = button;
    EXPECT_NE(std::find(shown.begin(), shown.end(), text.Confirm_Remove_Flag().ToText()), shown.end());
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(kept) << "nothing happens before the answer";

    // Calls the button's handler directly, without a simulated touch; the step after it gives the
    // menu and the flag a frame to go.
    remove->onClick.Invoke(InputEndData{});
    driver.Step();
    EXPECT_NE(ScreenManager::main->CurrentScreen(), options) << "the question closes";
    EXPECT_FALSE(kept);
    // The manager must drop its entry too, not just lose the object. The new save had no flags, so
    // the list ends empty.
    EXPECT_TRUE(World::EvaManager::main->flags.empty());
}

}  // namespace
}  // namespace Tavo
