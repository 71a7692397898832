// What the map's objects answer: planets, rockets and flags, and the icon that shows a craft on the map.
#include "src/world/maps/MapFlag.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapRocket.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/RocketRig.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/translations/TranslationState.h"
#include "src/world/Orbit.h"
#include "src/world/scene/eva/PlantedFlag.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {
namespace {

// Each call makes a new sprite, so two results never share an address. The tests compare the
// button icons by pointer, and one shared picture would let a wrong button pass.
std::shared_ptr<const engine::Sprite> Picture() {
    return engine::Sprite::Create(engine::Texture::Create(1, 1));
}

// Earth and Moon with their map holders, the space centre on Earth, and the button icons.
class MapObjectsTest : public testing::WorldScene {
protected:
    // Gives the planets in the system's order a map holder, before the step at the end. Map icons
    // are parented to these holders, and a planet opens its menu at its own.
    void SetUp() override {
        BuildScene();
        testing::RegisterAsLoaded(system());
        for (Planet* planet : system().order)
            planet->mapHolder = engine::SceneObject::Create(planet->codeName + " Holder")->transform();
        // The buttons get separate pictures, so a comparison with one of them also rules out the
        // other two.
        auto* icons = engine::SceneObject::Create("Icons")->AddComponent<GameIcons>();
        icons->buttonIcons.recover = Picture();
        icons->buttonIcons.destroy = Picture();
        icons->buttonIcons.removeFlag = Picture();
        driver.Step();
    }
    // Both pointers are static and outlive the fixture. Left set, they would lead the next test to
    // objects of this scene.
    void TearDown() override {
        Base::planetLoader = nullptr;
        GameIcons::main = nullptr;
    }

    // Dereferences mapPlanet without a check, so it is only for planets whose map component
    // exists.
    MapPlanet& MapOf(const std::string& planet) { return *system()[planet].mapPlanet; }

    // A craft's icon as the templates make it: the component on the craft, the drawn icon a child.
    MapIcon* AddIcon(engine::SceneObject* owner, WorldLocation* location) {
        // The location and the drawn child are filled in after AddComponent, so they must be set
        // before the driver next steps. The child starts under its owner; once the icon places
        // itself, it hangs under the planet's holder instead.
        auto* icon = owner->AddComponent<MapIcon>();
        icon->location = location;
        icon->mapIcon = engine::SceneObject::Create("Map Icon", owner->transform());
        icon->mapIcon->AddComponent<engine::SpriteRenderer>();
        return icon;
    }
    // A craft with its icon at `position` around the planet, started.
    MapIcon* CraftAt(const std::string& planet, Double2 position) {
        // The location gets its value before the icon is added and stepped, so the icon starts
        // with a planet and a position to draw at. The velocity is left at zero.
        auto* object = engine::SceneObject::Create("Craft");
        auto* location = object->AddComponent<WorldLocation>();
        location->SetValue(Location(&system()[planet], position, {}));
        MapIcon* icon = AddIcon(object, location);
        driver.Step();
        return icon;
    }
    // Reads the colour from the drawn child, where AddIcon put the renderer; the craft object
    // itself has none.
    static float Alpha(const MapIcon& icon) {
        return icon.mapIcon->GetComponent<engine::SpriteRenderer>()->color().a;
    }
};

// The default name is stored as an empty string rather than as text. The shown name can then
// follow the current language, and a rocket left unnamed in one language does not keep that word
// in another.
TEST_F(MapObjectsTest, ARocketNamedByTheDefaultNameKeepsNoNameAndShowsTheDefaultOfEachLanguage) {
    testing::RocketRig rig = testing::RocketRig::Make();
    auto* map = rig.rocket->sceneObject()->AddComponent<MapRocket>();
    map->rocket = rig.rocket;
    // A real name goes in first, so the empty string below must come from the second call and not
    // from a rocket that never had a name.
    map->SetSelect_DisplayName("Kestrel");
    map->SetSelect_DisplayName(TranslationState::current().Default_Rocket_Name().ToText());
    EXPECT_EQ(rig.rocket->rocketName, "");

    Tavo_Translation french;
    french.Default_Rocket_Name() = TranslationField::FromText("Fusée");
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(french));
    const std::string shown = map->Select_DisplayName();
    // Now the French default is the one that clears the name: the comparison is with the current
    // language, not with a fixed text.
    map->SetSelect_DisplayName("Fusée");
    const std::string stored = rig.rocket->rocketName;
    // The translation is global, so the default one goes back in before the test ends. The results
    // were copied beforehand because a later call would answer in the restored language.
    TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    EXPECT_EQ(shown, "Fusée");
    EXPECT_EQ(stored, "");
}

TEST_F(MapObjectsTest, EndingARocketsMissionRecoversItOnlyAtRestOnTheSpaceCentresPlanet) {
    testing::RocketRig rig = testing::RocketRig::Make();
    auto* map = rig.rocket->sceneObject()->AddComponent<MapRocket>();
    map->rocket = rig.rocket;
    Tavo_Translation& text = TranslationState::current();
    const GameIcons::ButtonIcons& icons = GameIcons::main->buttonIcons;
    struct Case {
        const char* planet;
        double speed;  // m/s
        bool recover;
    };
    // The first two cases differ only in speed and put the limit for being at rest between 0.005
    // and 0.02 m/s. The third is as slow as the first but on the Moon, so the planet alone turns
    // recovery into destruction.
    const Case cases[] = {{"Earth", 0.005, true}, {"Earth", 0.02, false}, {"Moon", 0.005, false}};
    for (const Case& c : cases) {
        Planet& planet = system()[c.planet];
        // At {0, Radius()} the distance from the centre equals the radius, so the rocket stands at
        // zero height in each case.
        rig.location->SetValue(Location(&planet, {0, planet.Radius()}, {c.speed, 0}));
        EXPECT_EQ(map->Select_EndMissionText(),
                  (c.recover ? text.Recover_Rocket() : text.Destroy_Rocket()).ToText())
            << c.planet << " " << c.speed;
        EXPECT_EQ(map->Select_EndMissionIcon(), c.recover ? icons.recover : icons.destroy)
            << c.planet << " " << c.speed;
    }
}

// A root with satellites is framed at five times the largest apoapsis among them, a root without
// satellites at ten times its radius, and a body with a parent at five times its SOI. Earth here
// has a moon of its own and still goes by its SOI, because it is not the root.
TEST_F(MapObjectsTest, FocusDistanceFramesTheSatellitesOfARootAndTheSOIOfAnyOtherBody) {
    // Bare bodies on counter-clockwise orbits.
    auto body = [](std::string name, double radius, double gravity, std::optional<std::string> parent = {},
                   double sma = 0.0, double ecc = 0.0) {
        return testing::SolarSystem::Body{
            std::move(name), radius, gravity, 20000.0, std::move(parent), sma, ecc, 0.0, -1, std::nullopt};
    };
    testing::SolarSystem sun({
        body("Sun", 7.0e8, 274.0),
        body("Venus", 6.0e6, 8.9, "Sun", 1.08e11, 0.3),
        body("Earth", 6.4e6, 9.8, "Sun", 1.5e11, 0.1),
        body("Mars", 3.4e6, 3.7, "Sun", 2.28e11, 0.05),
        body("Moon", 1.7e6, 1.6, "Earth", 3.8e8, 0.0),
    });
    testing::SolarSystem alone({testing::BareBody("Lonely", 250000.0)});
    // Apoapsis is sma * (1 + ecc): Mars reaches 2.394e11, Earth 1.65e11 and Venus 1.404e11. The
    // Sun's expected distance is therefore 5 * 2.394e11 = 1.197e12.
    const double marsApoapsis = 2.28e11 * 1.05;
    struct Case {
        Planet* planet;
        double expected;
    };
    const Case cases[] = {
        {&sun["Sun"], 5.0 * marsApoapsis},
        {&sun["Moon"], 5.0 * sun["Moon"].SOI},
        {&sun["Earth"], 5.0 * sun["Earth"].SOI},
        {&alone["Lonely"], 10.0 * 250000.0},
    };
    for (const Case& c : cases) {
        // A bare component with only its planet set is enough, since the distance is worked out
        // from the planet's data; no step is run.
        auto* map = engine::SceneObject::Create("Map")->AddComponent<MapPlanet>();
        map->planet = c.planet;
        // The tolerance is relative, because the expected values run from 2.5e6 to about 1.2e12
        // and no fixed margin would suit both ends.
        EXPECT_NEAR(map->FocusDistance(), c.expected, c.expected * 1e-12) << c.planet->codeName;
    }
    // Checks the premise of the Sun's case: the loaded orbit really has the apoapsis that the
    // expected distance was built on.
    EXPECT_NEAR(sun["Mars"].orbit->apoapsis, marsApoapsis, marsApoapsis * 1e-12) << "Mars is the outermost";
}

// Both limits are exclusive: exactly 5 SOI out or exactly 2 SOI aside already lets go of the view.
TEST_F(MapObjectsTest, APlanetHoldsTheViewWithinFiveSOIOutAndTwoSOIAside) {
    const MapPlanet& moon = MapOf("Moon");
    const double soi = system()["Moon"].SOI;
    struct Case {
        Double2 offset;
        double distance;
        bool holds;
    };
    // In the last case each component is below 2 SOI, but the length is about 2.12 SOI. It fails
    // because the offset is measured as a length, not per axis.
    const Case cases[] = {
        {{0, 0}, 4.99 * soi, true},
        {{0, 0}, 5.0 * soi, false},
        {{1.99 * soi, 0}, 1000.0, true},
        {{0, -2.0 * soi}, 1000.0, false},
        {{1.5 * soi, 1.5 * soi}, 1000.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moon.Focus_FocusConditions(c.offset, c.distance), c.holds)
            << c.offset.x << "," << c.offset.y << " at " << c.distance;
    const MapPlanet& earth = MapOf("Earth");
    EXPECT_TRUE(earth.Focus_FocusConditions({1e15, 0}, 1e15)) << "the root body is never left";
    EXPECT_DOUBLE_EQ(moon.Navigation_Tolerance(), 0.25 * soi);
    EXPECT_EQ(moon.EncounterText(), TranslationState::current().Encounter().ToText());
    EXPECT_EQ(moon.OrbitDepth(), 1);
    EXPECT_EQ(moon.ClickDepth(), 1);
}

TEST_F(MapObjectsTest, APlanetIsOnItsOwnOrbitAndOpensItsMenuAtItsHolder) {
    MapPlanet& moon = MapOf("Moon");
    const Location at = moon.Location();
    EXPECT_EQ(at.planet.Get(), &system()["Earth"]) << "a moon is at the planet it orbits";
    // The Moon's position relative to Earth can be compared with its solar system position because
    // Earth is the root of this system.
    EXPECT_NEAR((at.position - system()["Moon"].GetSolarSystemPosition()).magnitude(), 0.0, 1e-6);
    EXPECT_EQ(MapOf("Earth").Location().planet.Get(), &system()["Earth"]);

    // These coordinates are exact in float, so the menu position can be compared without a
    // tolerance.
    system()["Moon"].mapHolder->SetPosition({3.0f, -4.0f, 20.0f});
    const engine::Vector3 menu = moon.Select_MenuPosition();
    EXPECT_EQ(menu.x, 3.0f);
    EXPECT_EQ(menu.y, -4.0f);
    EXPECT_EQ(menu.z, 20.0f);

    // Only a body with an SOI counts as followed.
    for (const char* name : {"Earth", "Moon"}) {
        // Each planet is made the target before it is asked, so Earth's false answer comes from
        // its missing SOI and not from another body being followed.
        mapView->target.SetValue(&MapOf(name));
        EXPECT_EQ(MapOf(name).IsViewTarget(), std::string(name) == "Moon") << name;
    }
}

TEST_F(MapObjectsTest, AFlagIsNeitherFocusedNorNavigatedToAndOpensItsMenuUpAndRightOfItsIcon) {
    auto* object = engine::SceneObject::Create("Flag");
    auto* location = object->AddComponent<WorldLocation>();
    location->SetValue(Location(&system()["Earth"], {0, 315000}, {}));
    auto* flag = object->AddComponent<World::PlantedFlag>();
    flag->location = location;
    flag->holder = engine::SceneObject::Create("Holder", object->transform())->transform();
    // The drawn flag is put far from its map icon, so the two possible menu positions cannot be
    // confused.
    flag->holder->SetPosition({1.0f, 2.0f, 0.0f});
    auto* map = object->AddComponent<MapFlag>();
    map->flag = flag;
    map->mapIcon = AddIcon(object, location);
    driver.Step();
    EXPECT_FALSE(map->Select_CanNavigate());
    EXPECT_FALSE(map->Select_CanFocus());
    EXPECT_TRUE(map->Select_CanEndMission());
    EXPECT_EQ(map->Select_EndMissionText(), TranslationState::current().Remove_Flag().ToText());
    EXPECT_EQ(map->Select_EndMissionIcon(), GameIcons::main->buttonIcons.removeFlag);

    mapManager->mapMode.SetValue(true);
    struct Case {
        double distance;
        float dx, dy;
    };
    // The menu's offset grows with the view distance and so looks the same on screen at every
    // zoom. At 1e4 m the view is 10 map units away, giving 10 * 0.0045 = 0.045 across and 10 *
    // 0.007 = 0.07 up; at 1e6 both are a hundred times larger.
    for (const Case& c : {Case{1e4, 0.045f, 0.07f}, Case{1e6, 4.5f, 7.0f}}) {
        mapView->distance.SetValue(c.distance);
        const engine::Vector3 icon = map->mapIcon->mapIcon->transform()->position();
        const engine::Vector3 menu = map->Select_MenuPosition();
        // Map units around 315 keep about five decimals.
        EXPECT_NEAR(menu.x - icon.x, c.dx, 1e-4f) << c.distance;
        EXPECT_NEAR(menu.y - icon.y, c.dy, 1e-4f) << c.distance;
        EXPECT_EQ(menu.z, icon.z) << c.distance;
    }
    // With map mode off, the same call answers with the holder's position instead of the icon's.
    mapManager->mapMode.SetValue(false);
    const engine::Vector3 world = map->Select_MenuPosition();
    EXPECT_EQ(world.x, 1.0f) << "off the map at the drawn flag";
    EXPECT_EQ(world.y, 2.0f);
}

TEST_F(MapObjectsTest, AnIconMovesUnderTheHolderOfItsPlanetAtAThousandthOfItsPosition) {
    MapIcon* icon = CraftAt("Earth", {400000, 0});
    WorldLocation* location = icon->location.Get();
    const engine::Transform* drawn = icon->mapIcon->transform();
    EXPECT_EQ(drawn->parent(), system()["Earth"].mapHolder.Get());
    EXPECT_EQ(drawn->localPosition().x, 400.0f);

    // No step runs between the new value and the checks: the change of location itself moves the
    // icon to the other holder and places it there.
    location->SetValue(Location(&system()["Moon"], {-150000, 250000}, {}));
    EXPECT_EQ(drawn->parent(), system()["Moon"].mapHolder.Get());
    EXPECT_EQ(drawn->localPosition().x, -150.0f);
    EXPECT_EQ(drawn->localPosition().y, 250.0f);
    EXPECT_EQ(drawn->localPosition().z, 0.0f);

    // Going with its craft, though it no longer sits under it; the zoom no longer reaches it.
    engine::Ref<engine::SceneObject> kept(icon->mapIcon.Get());
    engine::DestroyImmediate(icon->sceneObject());
    driver.Step();
    EXPECT_FALSE(kept);
    // There is no expectation here. The new distance is sent out after the icon is gone, and a
    // handler still subscribed would run on a destroyed object.
    mapView->distance.SetValue(123456.0);
}

TEST_F(MapObjectsTest, AnIconFadesOutWhenTheViewIsFarOutComparedWithItsPlanet) {
    const Double2 at{0, 200000};
    MapIcon* icon = CraftAt("Moon", at);
    // The distance at which fading begins grows with the craft's height and the planet's SOI: here
    // 200000 * 50 = 1e7 plus five SOI.
    const double k = at.magnitude() * 50.0 + system()["Moon"].SOI * 5.0;
    struct Case {
        double distance;
        float alpha;
    };
    // The icon is gone at 1.25 k and stays at zero beyond it. Halfway there, at 1.125 k, alpha is
    // still 0.75 and not 0.5, so the fade is slow at first and then quick.
    const Case cases[] = {{k * 0.99, 1.0f}, {k * 1.125, 0.75f}, {k * 1.25, 0.0f}, {k * 1.5, 0.0f}};
    for (const Case& c : cases) {
        mapView->distance.SetValue(c.distance);
        EXPECT_NEAR(Alpha(*icon), c.alpha, 1e-5f) << c.distance / k;
    }
    // Around the root body nothing is far out.
    icon->location->SetValue(Location(&system()["Earth"], at, {}));
    // The view is still at 1.5 k, where the icon was invisible a moment ago. Changing the planet
    // alone brings it back to full alpha.
    EXPECT_EQ(Alpha(*icon), 1.0f);
}

TEST_F(MapObjectsTest, AShakingIconJittersBySizeThatLooksTheSameAtEveryZoom) {
    MapIcon* icon = CraftAt("Earth", {400000, 300000});
    icon->shake = 1.0f;
    for (const double distance : {1e4, 1e6, 1e8}) {
        mapView->distance.SetValue(distance);
        // The reach in map units is 0.008 at 1e4, 0.8 at 1e6 and 80 at 1e8, a constant share of
        // the view distance.
        const float reach = static_cast<float>(0.0008 * distance / 1000.0);
        float largest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            icon->UpdatePosition();
            const engine::Vector3 p = icon->mapIcon->transform()->localPosition();
            const float off = std::hypot(p.x - 400.0f, p.y - 300.0f);
            // The bound is on the length of the offset, not on each axis. The extra 1e-4 covers
            // float rounding of coordinates in the hundreds, which matters most against the
            // smallest reach.
            EXPECT_LE(off, reach * 1.0001f + 1e-4f) << distance;
            largest = std::max(largest, off);
        }
        // The upper bound alone would also pass for an icon that never moved, so one of the 200
        // tries must get past half the reach.
        EXPECT_GT(largest, reach * 0.5f) << "it does shake, " << distance;
    }
    icon->shake = 0.0f;
    icon->UpdatePosition();
    // The exact 400 shows that each update starts from the craft's true place, so earlier jitter
    // does not add up.
    EXPECT_EQ(icon->mapIcon->transform()->localPosition().x, 400.0f);
}

TEST_F(MapObjectsTest, AnIconKeepsItsSizeOnScreenAtEveryZoom) {
    MapIcon* icon = CraftAt("Earth", {400000, 0});
    // The size is set once; the changes of distance below rescale the icon by themselves. The
    // scale goes from 0.016 at 1e3 to 1.6 at 1e5 and 1600 at 1e8.
    icon->SetSize(0.016f);
    for (const double distance : {1e3, 1e5, 1e8}) {
        mapView->distance.SetValue(distance);
        EXPECT_FLOAT_EQ(icon->mapIcon->transform()->localScale().x,
                        0.016f * static_cast<float>(distance) / 1000.0f)
            << distance;
    }
}

TEST_F(MapObjectsTest, TheIconTurnsToTheHeadingLessAQuarterTurn) {
    auto* object = engine::SceneObject::Create("Craft");
    // The location never gets a value and no step is run, because turning the icon depends on
    // neither.
    MapIcon* icon = AddIcon(object, object->AddComponent<WorldLocation>());
    for (const float degrees : {90.0f, 0.0f, 225.0f}) {
        icon->SetRotation(degrees);
        // Euler angles may come back a full turn away, for example 270 for a heading of 0 where
        // -90 is expected. The remainder folds such a difference to zero.
        EXPECT_NEAR(
            std::remainder(icon->mapIcon->transform()->localEulerAngles().z - (degrees - 90.0f), 360.0f),
            0.0f, 1e-3f)
            << degrees;
    }
    EXPECT_EQ(object->transform()->localEulerAngles().z, 0.0f) << "the craft itself does not turn";
}

}  // namespace
}  // namespace Tavo
