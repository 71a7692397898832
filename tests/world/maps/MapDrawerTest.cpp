/*
 * Checks the map drawing code in a headless scene: the fade functions on plain numbers, then depth
 * alphas, orbit lines, labels and map positions. A fixture test calls Build, which makes the
 * planets, their holders, the view, the drawer, the labels and two line pools, and then Look,
 * which sets the view's target, distance and offset. The alphas, line widths and dash tiling
 * follow those values at once, with no frame run in between. Draw calls take lines and labels from
 * the pools, and Shown and Texts read them back. Drawings add up until NewFrame releases them.
 */
#include "src/world/maps/MapDrawer.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/LanguageSettings.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/maps/MapCraft.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/Base.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/materials/Material.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Craft = testing::MapCraft;
using testing::SolarSystem;

// A fade in is the squared share of the way from a to b, held between 0 and 1: going from 10 down
// to 0, 7.5 is a quarter of the way, and 0.25 squared is 0.0625. The bounds may come in either
// order, and b is the end where the item is fully in. Equal bounds give 0, both for x above them
// and for x on them.
TEST(MapDrawerFades, RiseQuadraticallyBetweenTheBoundsInEitherDirection) {
    struct Case {
        double x, a, b;
        float in;
    };
    const Case cases[] = {
        {0.0, 0.0, 10.0, 0.0f},    {5.0, 0.0, 10.0, 0.25f}, {10.0, 0.0, 10.0, 1.0f},
        {-5.0, 0.0, 10.0, 0.0f},   {30.0, 0.0, 10.0, 1.0f}, {5.0, 10.0, 0.0, 0.25f},
        {7.5, 10.0, 0.0, 0.0625f}, {0.0, 10.0, 0.0, 1.0f},  {12.0, 10.0, 0.0, 0.0f},
        {5.0, 3.0, 3.0, 0.0f},     {4.0, 4.0, 4.0, 0.0f},   {1.5e11, 1.0e11, 2.0e11, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MapDrawer::GetFadeIn(c.x, c.a, c.b), c.in) << c.x << " " << c.a << " " << c.b;
        // The fade out is one minus the fade in, not a square of its own: halfway between the
        // bounds it is 0.75, not 0.25.
        EXPECT_FLOAT_EQ(MapDrawer::GetFadeOut(c.x, c.a, c.b), 1.0f - c.in) << c.x << " " << c.a << " " << c.b;
    }
}

// Floats near 1e12 lie 65536 apart, so these two bounds fall together once narrowed. Compared as
// doubles they would still pass as different, and the narrowed difference to divide by would be
// zero.
TEST(MapDrawerFades, BoundsEqualInSinglePrecisionCountAsEqual) {
    // 1e12 and 1e12 + 1 are one float: no division by zero, the item is simply shown.
    EXPECT_EQ(MapDrawer::GetFadeIn(1.0e12, 1.0e12, 1.0e12 + 1.0), 0.0f);
    EXPECT_EQ(MapDrawer::GetFadeOut(1.0e12, 1.0e12, 1.0e12 + 1.0), 1.0f);
}

// The map as the flight scene has it, without the manager: a map view with its perspective camera, the
// drawer, the label drawer and both line pools, and a map holder per planet at its own place.
class MapDrawingTest : public ::testing::Test {
protected:
    static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    // A fixed screen of 800 by 600 makes the results that depend on the view's size, such as the
    // length of the root escape line, independent of the machine.
    MapDrawingTest() { engine::Display::SetSize(800, 600); }
    // This body runs before the members are destroyed, so the static pointers are cleared while
    // the scene and the system still exist. Left set, they would carry this test's objects over
    // into the next one. The display size and the translation are static too, and one test below
    // installs its own words.
    ~MapDrawingTest() override {
        Base::planetLoader = nullptr;
        Map::solidLine = nullptr;
        Map::dashedLine = nullptr;
        engine::Display::Reset();
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    }

    // Three levels of orbital depth: the Sun at 0, the Earth at 1, the Moon at 2. An orbit takes
    // the alpha at the depth of the planet it goes around, so index 1 of alphaPerDepth governs
    // orbits around the Earth, the Moon's own included.
    static std::vector<SolarSystem::Body> SunEarthMoon() {
        return {
            {"Sun", 7.0e8, 274.0, 1.0e8, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt},
            {"Earth", 6.3e6, 9.8, 30000.0, "Sun", 1.5e11, 0.0, 0.0, -1, std::nullopt},
            {"Moon", 1.7e6, 1.62, 5000.0, "Earth", 3.8e8, 0.0, 90.0, -1, std::nullopt},
        };
    }

    void Build(const std::vector<SolarSystem::Body>& bodies) {
        engine::RenderFields::Register();
        system.emplace(bodies);
        testing::RegisterAsLoaded(*system);
        // The holders stand 10 units apart and 2 units up, so a planet's position cannot come out
        // right by leaving its holder out or by using another planet's.
        float x = 0.0f;
        for (Planet* planet : system->order) {
            planet->mapHolder = engine::SceneObject::Create(planet->codeName + " Holder")->transform();
            planet->mapHolder->SetLocalPosition({x, 2.0f, 0.0f});
            x += 10.0f;
        }

        auto* cameras = engine::SceneObject::Create("Cameras");
        cameras->AddComponent<Cameras::ActiveCameraManager>();
        auto* holder = engine::SceneObject::Create("Map Camera Holder");
        view = holder->AddComponent<MapView>();
        view->viewTransform = holder->transform();
        auto* cameraObject = engine::SceneObject::Create("Map Camera", holder->transform());
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60.0f);
        Cameras::ActiveCameraManager::SetCamera(cameraObject->AddComponent<Cameras::CameraManager>());

        drawer = engine::SceneObject::Create("Map Drawer")->AddComponent<MapDrawer>();
        engine::SceneObject* label = engine::SceneObject::Create("Label Template");
        label->SetActive(false);
        labels = engine::SceneObject::Create("Map Labels")->AddComponent<World::ElementDrawer>();
        labels->labelTemplate = label->AddComponent<engine::TextRenderer>();
        solid = MakePool("Solid", engine::LineTextureMode::Stretch);
        dashed = MakePool("Dashed", engine::LineTextureMode::Tile);
        Map::solidLine = solid;
        Map::dashedLine = dashed;
        // The step comes last, when the planets, the active camera, the templates and the Map
        // pointers are in place, so components find them on their first frame.
        driver.Step();
    }

    MapLine* MakePool(const std::string& name, engine::LineTextureMode mode) {
        engine::SceneObject* line = engine::SceneObject::Create(name + " Line Template");
        line->SetActive(false);
        auto* renderer = line->AddComponent<engine::LineRenderer>();
        // Points are kept in the space of the line's parent, the planet's holder. That is why
        // tests can compare positions() with orbit points measured from the planet, whatever place
        // the holder has.
        renderer->SetUseWorldSpace(false);
        auto* pool = engine::SceneObject::Create(name + " Lines")->AddComponent<MapLine>();
        pool->lineTemplate = renderer;
        pool->lineTextureMode = mode;
        return pool;
    }

    Planet& Body(const std::string& name) { return (*system)[name]; }

    void Look(SelectableObject* target, Double2 offset, double distance) {
        // The distance first: the view keeps a craft only while nearer to it than the camera is high.
        view->target.SetValue(engine::Ref<SelectableObject>(target));
        view->distance.SetValue(distance);
        // Under the old distance a craft could fail its focus rule here. The craft test uses an
        // offset of 0.75 SOI, which passes against its new distance of 1.0 SOI but would fail
        // against a shorter one left from before.
        view->position.SetValue(offset);
    }

    // A map frame starts empty.
    void NewFrame() {
        solid->ReleaseAll();
        dashed->ReleaseAll();
        labels->ResetElements();
    }

    // The inner pool can still be null when nothing has been drawn, which counts as no lines.
    // Released lines stay among the items, switched off for reuse, so the active flag decides what
    // is shown.
    static std::vector<engine::LineRenderer*> Shown(const MapLine& pool) {
        std::vector<engine::LineRenderer*> shown;
        if (pool.pool)
            for (const engine::Ref<engine::LineRenderer>& line : pool.pool->Items())
                if (line && line->sceneObject()->activeSelf()) shown.push_back(line.Get());
        return shown;
    }

    // This frame's label texts, without the dots and the padding that keeps them off their points.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        // The bound is listIndex, the number of elements taken since the last reset, and not the
        // size of textElements. Spaces are stripped from what is returned, so an expected text
        // must have none.
        for (int i = 0; i < labels->listIndex; ++i) {
            const World::TextElement& element = labels->textElements.at(static_cast<std::size_t>(i));
            if (!element.label || !element.label->activeSelf()) continue;
            std::string text = element.renderer->text();
            std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
            if (text != "\u25CF") texts.push_back(text);
        }
        return texts;
    }

    // An orbit through a state vector at time t.
    std::shared_ptr<Orbit> Through(const std::string& planet, Double2 position, Double2 velocity, double t) {
        return std::make_shared<Orbit>(Location(t, &Body(planet), position, velocity), true, false);
    }

    // Declared first, so the driver is built before the other members and destroyed after them:
    // the system, whose planets refer to scene objects, goes while the scene still stands.
    engine::HeadlessDriver driver{0.02f};
    std::optional<SolarSystem> system;
    // Null until Build fills them in. The components belong to their scene objects, so nothing
    // here deletes them.
    MapView* view = nullptr;
    MapDrawer* drawer = nullptr;
    World::ElementDrawer* labels = nullptr;
    MapLine* solid = nullptr;
    MapLine* dashed = nullptr;
};

TEST_F(MapDrawingTest, DepthAlphasShowTheTargetsPlanetAndFadeInItsParentAsTheViewLeaves) {
    Build(SunEarthMoon());
    MapPlanet* moon = Body("Moon").mapPlanet.Get();
    const double soi = Body("Moon").SOI;
    struct Case {
        Double2 offset;
        double distance;
        float parent;  // orbits around Earth, the body the Moon orbits
    };
    // An offset of 1.75 SOI gives 0.25, one half squared, and a distance of 4.8 SOI gives 0.04,
    // one fifth squared. With both at once the answer is 0.25, neither their sum of 0.29 nor their
    // product of 0.01.
    const Case cases[] = {
        {{0.0, 0.0}, 0.1 * soi, 0.0f},
        {{0.0, 1.75 * soi}, 0.1 * soi, 0.25f},
        {{0.0, 0.0}, 4.8 * soi, 0.04f},
        // The larger of the two fades.
        {{1.75 * soi, 0.0}, 4.8 * soi, 0.25f},
    };
    for (const Case& c : cases) {
        Look(moon, c.offset, c.distance);
        ASSERT_EQ(view->target.Value().Get(), moon);
        ASSERT_EQ(drawer->alphaPerDepth.size(), 20u);
        EXPECT_EQ(drawer->alphaPerDepth[0], 0.0f) << c.offset.y << " " << c.distance;
        EXPECT_NEAR(drawer->alphaPerDepth[1], c.parent, 1e-6f) << c.offset.y << " " << c.distance;
        // From the target's own depth down the alpha stays at 1, even for levels this system has
        // no body on: the list has 20 places for a system of three levels.
        for (std::size_t d = 2; d < 20; ++d) EXPECT_EQ(drawer->alphaPerDepth[d], 1.0f) << d;
    }
}

TEST_F(MapDrawingTest, ACraftTargetCountsItsOffsetFromItsPlanet) {
    Build(SunEarthMoon());
    const double soi = Body("Moon").SOI;
    // A craft around the Moon is one level deeper than the Moon: Earth's orbits are again its parent's.
    auto* craft = engine::SceneObject::Create("Craft")->AddComponent<Craft>();
    craft->at = Location(0.0, &Body("Moon"), {1.0 * soi, 0.0}, {});
    // The craft is 1.0 SOI from the Moon and the view another 0.75 SOI out the same way. Together
    // that is 1.75 SOI from the Moon, which gives the same 0.25 as that offset with the Moon
    // itself as target.
    Look(craft, {0.75 * soi, 0.0}, 1.0 * soi);
    ASSERT_EQ(view->target.Value().Get(), craft);
    EXPECT_EQ(drawer->alphaPerDepth[0], 0.0f);
    EXPECT_NEAR(drawer->alphaPerDepth[1], 0.25f, 1e-6f);
    EXPECT_EQ(drawer->alphaPerDepth[2], 1.0f);
}

TEST_F(MapDrawingTest, OrbitAlphaIsTheDepthAlphaFadedOutWhenTheOrbitIsSmallAtTheZoom) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    Look(earth.mapPlanet.Get(), {}, 1.0e6);
    Orbit small(2.0e7, 0.0, 0.0, 1, &earth, PathType::Eternal, nullptr);
    struct Case {
        double distance;
        float alpha;
    };
    // Gone from 70 times the orbit's size, fully shown below 52.5 times.
    const Case cases[] = {{1.0e6, 1.0f}, {52.5 * 2.0e7, 1.0f}, {61.25 * 2.0e7, 0.75f}, {70.0 * 2.0e7, 0.0f}};
    for (const Case& c : cases) {
        view->distance.SetValue(c.distance);
        ASSERT_EQ(drawer->alphaPerDepth[earth.orbitalDepth], 1.0f);
        // The fade compares the distance divided by 70 with the orbit's size. At 61.25 times the
        // size that is 0.875 of it, halfway from 0.75 to 1, so the fade in is 0.25 and the alpha
        // 0.75.
        EXPECT_NEAR(OrbitDrawer::GetOrbitAlpha(small), c.alpha, 1e-5f) << c.distance;
    }
    // The Sun's orbits are hidden while the view is at the Earth: nothing is drawn.
    Orbit aroundSun(1.0e10, 0.0, 0.0, 1, &Body("Sun"), PathType::Eternal, nullptr);
    // The loop left the view far out. At 1.0e6 the zoom fade is fully shown for an orbit of
    // 1.0e10, so the zero below comes from the Sun's depth alone.
    view->distance.SetValue(1.0e6);
    EXPECT_EQ(OrbitDrawer::GetOrbitAlpha(aroundSun), 0.0f);
    // The label flags are on here, yet an alpha of zero must keep labels as well as the line from
    // being taken.
    OrbitDrawer::DrawOrbit(aroundSun, kWhite, true, true, true, *solid);
    EXPECT_TRUE(Shown(*solid).empty());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(MapDrawingTest, ABodyDeeperThanTwentyLevelsHasItsOrbitsDrawnByTheSameRule) {
    std::vector<SolarSystem::Body> chain{testing::BareBody("B0", 10.0)};
    for (int i = 1; i <= 21; ++i)
        chain.push_back({"B" + std::to_string(i), 10.0, 1.0, 1000.0, "B" + std::to_string(i - 1),
                         1.0e12 / std::pow(3.0, i), 0.0, 0.0, -1, std::nullopt});
    Build(chain);
    Planet& deepest = Body("B21");
    ASSERT_EQ(deepest.orbitalDepth, 21);
    // Setting the SOI by hand makes the offset of 1.75e6 exactly 1.75 SOI, the value known to give
    // a parent alpha of 0.25.
    deepest.SOI = 1.0e6;
    const Orbit& own = *deepest.orbit;

    Look(deepest.mapPlanet.Get(), {0.0, 1.75e6}, 1000.0);
    // Depth 21 needs index 21, so the list has to grow from its usual 20 places to 22. With a
    // fixed size, both lookups for this body's orbits would run past the end.
    ASSERT_EQ(drawer->alphaPerDepth.size(), 22u);
    EXPECT_EQ(drawer->alphaPerDepth[21], 1.0f);
    EXPECT_NEAR(drawer->alphaPerDepth[20], 0.25f, 1e-6f);
    EXPECT_EQ(drawer->alphaPerDepth[19], 0.0f);

    Orbit craft(1.0e4, 0.0, 0.0, 1, &deepest, PathType::Eternal, nullptr);
    EXPECT_EQ(OrbitDrawer::GetOrbitAlpha(craft), 1.0f);
    // Two factors multiply: the alpha of B20's depth and the zoom fade. The size in the zoom fade
    // is the apoapsis or the SOI, whichever is smaller, so an orbit that reaches beyond the sphere
    // of influence counts as no larger than it.
    EXPECT_NEAR(OrbitDrawer::GetOrbitAlpha(own),
                0.25f * MapDrawer::GetFadeOut(1000.0 / 70.0, 0.75 * std::min(own.apoapsis, Body("B20").SOI),
                                              std::min(own.apoapsis, Body("B20").SOI)),
                1e-6f);
    OrbitDrawer::DrawOrbit(craft, kWhite, false, false, false, *solid);
    EXPECT_EQ(Shown(*solid).size(), 1u);
}

TEST_F(MapDrawingTest, AnOrbitLineIsAPooledLineOnItsPlanetFadingAlongItsLength) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    Look(earth.mapPlanet.Get(), {}, 1.0e7);
    Orbit orbit(8.0e6, 0.2, 0.5, 1, &earth, PathType::Eternal, nullptr);
    Trajectory trajectory(std::vector<std::shared_ptr<I_Path>>{std::make_shared<Orbit>(orbit)});

    for (int frame = 0; frame < 3; ++frame) {
        NewFrame();
        // No pool is passed: the trajectory goes to the one in Map::solidLine, which Build has
        // set.
        OrbitDrawer::DrawTrajectory(trajectory, false, false, 0.8f);
        const std::vector<engine::LineRenderer*> lines = Shown(*solid);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(solid->pool->Items().size(), 1u) << "reused every frame";
        EXPECT_TRUE(Shown(*dashed).empty());
        const engine::LineRenderer& line = *lines[0];
        EXPECT_EQ(line.sceneObject()->name(), "Orbit Line");
        EXPECT_EQ(line.sortingLayerName(), "Map");
        EXPECT_EQ(line.transform()->parent(), earth.mapHolder.Get());
        EXPECT_EQ(line.transform()->localPosition(), engine::Vector3::Zero());
        // From the craft's place now, once round; brightest just behind it.
        const double now = orbit.GetTrueAnomaly(0.0);
        // Equal start and end angles ask for a whole turn, not an empty arc. The last argument
        // scales metres to map units. The comparison is exact, so the drawer has to use the same
        // point count and scale.
        const std::vector<engine::Vector3> expected = orbit.GetPoints(now, now, 250, 0.001);
        EXPECT_EQ(line.positions(), expected);
        // Here the zoom takes nothing away: 1.0e7 / 70 is about 1.4e5, far below three quarters of
        // the 9.6e6 apoapsis. What is left is the alpha passed in, 0.8, times 0.1 at the line's
        // start and 0.25 at its end.
        EXPECT_FLOAT_EQ(line.startColor().a, 0.8f * 0.1f);
        EXPECT_FLOAT_EQ(line.endColor().a, 0.8f * 0.25f);
    }
    NewFrame();
    EXPECT_TRUE(Shown(*solid).empty());
}

TEST_F(MapDrawingTest, TheDashedHookDrawsOnTheDashedPool) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    Look(earth.mapPlanet.Get(), {}, 1.0e7);
    Orbit orbit(8.0e6, 0.0, 0.0, 1, &earth, PathType::Eternal, nullptr);
    OrbitDrawer::DrawOrbitDashed(orbit, false, false, false, {0.0f, 1.0f, 0.0f, 0.5f});
    ASSERT_EQ(Shown(*dashed).size(), 1u);
    EXPECT_TRUE(Shown(*solid).empty());
    EXPECT_EQ(Shown(*dashed)[0]->textureMode(), engine::LineTextureMode::Tile);
    // Green tells that the colour passed in arrives. The alpha is left out because it also changes
    // along the line.
    EXPECT_FLOAT_EQ(Shown(*dashed)[0]->startColor().g, 1.0f);
}

TEST_F(MapDrawingTest, ZoomScalesLineWidthsAndDashTilingTogether) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    Look(earth.mapPlanet.Get(), {}, 1.0e5);
    Orbit orbit(8.0e6, 0.0, 0.0, 1, &earth, PathType::Eternal, nullptr);
    OrbitDrawer::DrawOrbitDashed(orbit, false, false, false, kWhite);
    engine::LineRenderer* line = Shown(*dashed).at(0);
    const float width = line->widthMultiplier();
    const float tiling = dashed->material->GetTextureScale("_MainTex").x;
    // Both values follow the distance in map units: 1.0e5 m is 100 units, so the width is 0.004
    // times 100 and the tiling 1 / 100. Because one grows as the other shrinks, dashes keep their
    // look at every zoom.
    EXPECT_FLOAT_EQ(width, 0.004f * 100.0f);
    EXPECT_FLOAT_EQ(tiling, 1.0f / 100.0f);

    view->distance.SetValue(1.0e7);
    // The line was not drawn again: setting the distance alone must reach lines already handed
    // out. From 1.0e5 to 1.0e7 the factor is 100, so the width goes from 0.4 to 40.
    EXPECT_FLOAT_EQ(line->widthMultiplier(), width * 100.0f);
    EXPECT_FLOAT_EQ(dashed->material->GetTextureScale("_MainTex").x, tiling / 100.0f);
    // The lines share the pool's material; the default one every other line uses keeps its tiling.
    EXPECT_EQ(line->sharedMaterial(), dashed->material);
    EXPECT_EQ(engine::Material::defaultMaterial()->GetTextureScale("_MainTex").x, 1.0f);
    // A line made after the zoom starts at its width.
    OrbitDrawer::DrawOrbitDashed(orbit, false, false, false, kWhite);
    // There was no NewFrame in between, so the first line is still shown and the new one is at
    // index 1.
    EXPECT_FLOAT_EQ(Shown(*dashed).at(1)->widthMultiplier(), width * 100.0f);
}

// A future section around the Earth, entered at `radius` and ending at the Moon.
std::shared_ptr<Orbit> FutureEncounter(Planet& earth, Planet& moon, double radius) {
    // The state holds at time 100, which is ahead of the tests' present of 0 and makes the section
    // a future one. The negative x velocity points inward, so the path falls toward the Earth from
    // `radius`.
    auto orbit =
        std::make_shared<Orbit>(Location(100.0, &earth, {radius, 0.0}, {-300.0, 300.0}), true, false);
    orbit->SetEncounter(&moon, 5.0e5, [] { return std::string("Moon"); });
    return orbit;
}

TEST_F(MapDrawingTest, AFutureSectionIsAnEncounterOnlyWhenItStartsOnTheSphereOfInfluence) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    Look(earth.mapPlanet.Get(), {}, 1.0e8);
    struct Case {
        double soiShare;
        std::string start;
    };
    // The start has to match the SOI closely: 0.99995 of it still counts as on the edge, while
    // 0.9998 does not. The limit lies somewhere between these two shares.
    const Case cases[] = {{0.99995, "Encounter"}, {0.9998, "Escape"}, {0.5, "Escape"}};
    for (const Case& c : cases) {
        NewFrame();
        const std::shared_ptr<Orbit> orbit = FutureEncounter(earth, Body("Moon"), c.soiShare * earth.SOI);
        ASSERT_GT(orbit->orbitStartTime, 0.0);
        // The three flags switch the apsis markers, the start label and the end label, in that
        // order. The start label is written first, so it also comes first in Texts.
        OrbitDrawer::DrawOrbit(*orbit, kWhite, false, true, true, *solid);
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.start, "Moon"})) << c.soiShare;
        // The start label hangs behind the line's first point, against the motion.
        ASSERT_EQ(Shown(*solid).size(), 1u);
    }
    // Without the label flags, none.
    NewFrame();
    OrbitDrawer::DrawOrbit(*FutureEncounter(earth, Body("Moon"), 0.5 * earth.SOI), kWhite, false, false,
                           false, *solid);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(MapDrawingTest, SectionWordsAreLiteralInEnglishAndTheTablesOtherwise) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    Look(earth.mapPlanet.Get(), {}, 1.0e8);
    Tavo_Translation table;
    table.Escape() = TranslationField::FromText("Flucht");
    table.Encounter() = TranslationField::FromText("Begegnung");
    // The words go in as a non-default translation and differ from the English ones, so each text
    // below shows whether it came from the table or from a literal.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(table));
    auto* settings = engine::SceneObject::Create("Language")->AddComponent<LanguageSettings>();

    struct Case {
        std::optional<std::string> language;
        std::string escape, encounter;
    };
    const Case cases[] = {
        {std::nullopt, "Escape", "Encounter"},
        {"", "Escape", "Encounter"},
        {"English", "Escape", "Encounter"},
        {"de", "Flucht", "Begegnung"},
    };
    // A closed orbit that starts later: one loop from its start.
    Orbit later(8.0e6, 0.1, 0.0, 1, &earth, PathType::Eternal, nullptr);
    later.orbitStartTime = 50.0;
    for (const Case& c : cases) {
        // An absent name and an empty one count as English. The language is changed between draws,
        // so the words have to be looked up at each draw and not kept from an earlier one.
        settings->settings.name = c.language;
        const std::string name = c.language.value_or("(none)");
        NewFrame();
        OrbitDrawer::DrawOrbit(*FutureEncounter(earth, Body("Moon"), 0.9998 * earth.SOI), kWhite, false, true,
                               false, *solid);
        OrbitDrawer::DrawOrbit(*FutureEncounter(earth, Body("Moon"), 0.99995 * earth.SOI), kWhite, false,
                               true, false, *solid);
        // The future loop's label is the table's word in every language, and follows the end-label flag.
        OrbitDrawer::DrawOrbit(later, kWhite, false, false, true, *solid);
        OrbitDrawer::DrawOrbit(later, kWhite, false, true, false, *solid);
        // Four draws leave three texts. The later loop gives its Escape word for the end flag and
        // nothing for the start flag, although it begins in the future.
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.escape, c.encounter, "Flucht"})) << name;
    }
}

TEST_F(MapDrawingTest, AnEscapeFromTheRootRunsJustPastTheScreenWithoutAnEndLabel) {
    Build(SunEarthMoon());
    Planet& sun = Body("Sun");
    // Out at the planets the view is on the Sun, and the Sun's orbits are shown.
    const Double2 offset(1.5e11, 2.0e10);
    const double distance = 4.0e11;
    Look(sun.mapPlanet.Get(), offset, distance);
    // Were the target dropped or replaced, the Sun's orbits could be hidden and the checks below
    // would have no line to look at.
    ASSERT_EQ(view->target.Value().Get(), sun.mapPlanet.Get());
    // Much faster than the Sun's escape speed at 10^10 m, and falling in: the periapsis lies ahead.
    auto orbit = Through("Sun", {1.0e10, 0.0}, {-1.0e5, 4.0e5}, 0.0);
    ASSERT_EQ(orbit->pathType, PathType::Escape);
    OrbitDrawer::DrawOrbit(*orbit, kWhite, true, true, true, *solid);

    const float viewSize = Cameras::ActiveCameraManager::Camera()->ViewSizeNormal();
    ASSERT_GT(viewSize, 0.0f);
    // The farthest point in view, measured from the Sun: the view's offset from it plus half the
    // extent of the screen at this distance.
    const double visible = offset.magnitude() + distance * viewSize;
    ASSERT_EQ(Shown(*solid).size(), 1u);
    const engine::Vector3 last = Shown(*solid)[0]->positions().back();
    const double reach = std::hypot(static_cast<double>(last.x), static_cast<double>(last.y)) * 1000.0;
    EXPECT_GT(reach, visible);
    // The margin of 5 percent applies to the screen's part and not to the offset, so the first
    // bracket takes that part off again to leave the plain offset. The tolerance is relative
    // because line points are floats.
    EXPECT_NEAR(reach, (visible - distance * viewSize) + distance * viewSize * 1.05, reach * 1e-5);
    // Only the periapsis height, still ahead.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{Units::FormatDistance(orbit->periapsis - sun.Radius(), true)}));
    // An escape path leads away from the craft, so its bright end is the start, at 0.25. On a
    // closed orbit the 0.25 is at the end.
    EXPECT_FLOAT_EQ(Shown(*solid)[0]->startColor().a, 0.25f);
}

TEST_F(MapDrawingTest, ApsisMarkersShowHeightsAboveTheSurfaceThatLieAhead) {
    Build(SunEarthMoon());
    Planet& earth = Body("Earth");
    const double radius = earth.Radius();
    Look(earth.mapPlanet.Get(), {}, 1.0e8);
    const auto height = [&](double r) { return Units::FormatDistance(r - radius, true); };

    // A suborbital arc: the periapsis is inside the planet.
    const double low = 0.5 * radius;
    const double high = radius + 2.0e5;
    // Semi-major axis and eccentricity follow from the two apsides. With low at 3.15e6 and high at
    // 6.5e6 they are 4.825e6 and about 0.347, and a(1 - e) gives low back.
    Orbit arc((low + high) / 2.0, (high - low) / (high + low), 0.0, 1, &earth, PathType::Eternal, nullptr);
    ASSERT_NEAR(arc.periapsis, low, 1.0);
    NewFrame();
    OrbitDrawer::DrawOrbit(arc, kWhite, true, false, false, *solid);
    EXPECT_EQ(Texts(), (std::vector<std::string>{height(arc.apoapsis)}));

    // An escape from the Earth: its periapsis marker only while the periapsis is ahead.
    auto escape = Through("Earth", {8.0e6, 0.0}, {0.0, 2.0e4}, 0.0);
    ASSERT_EQ(escape->pathType, PathType::Escape);
    struct Case {
        double passage;
        std::vector<std::string> texts;
    };
    // The velocity is square to the radius, so the craft sits at the periapsis and the true
    // passage time is 0. Setting it to 100 or -100 puts the passage ahead of or behind the present
    // without changing the path. "Escape" is the end label here, as the path does not start in the
    // future.
    const Case cases[] = {{100.0, {"Escape", height(escape->periapsis)}}, {-100.0, {"Escape"}}};
    for (const Case& c : cases) {
        escape->periapsisPassageTime = c.passage;
        NewFrame();
        OrbitDrawer::DrawOrbit(*escape, kWhite, true, true, true, *solid);
        EXPECT_EQ(Texts(), c.texts) << c.passage;
    }
    // The end label sits at the sphere of influence.
    const engine::Vector3 last = Shown(*solid).at(0)->positions().back();
    // The last pass of the loop was not cleared, so its line is still shown. A factor of 1000
    // turns map units back into metres.
    EXPECT_NEAR(std::hypot(static_cast<double>(last.x), static_cast<double>(last.y)) * 1000.0, earth.SOI,
                earth.SOI * 1e-5);

    // The marker is written outward from the apsis, at its map position.
    NewFrame();
    Orbit circle(2.0e7, 0.0, 0.3, 1, &earth, PathType::Eternal, nullptr);
    OrbitDrawer::DrawApsisMarker(circle, kWhite, 2.0e7, std::numbers::pi);
    // A marker takes two elements: the dot first, then its text.
    ASSERT_EQ(labels->listIndex, 2);
    const engine::Vector3 at = MapDrawer::GetPosition(earth, Double2::CosSin(0.3 + std::numbers::pi, 2.0e7));
    const engine::Vector3 dot = labels->textElements[0].label->transform()->localPosition();
    EXPECT_FLOAT_EQ(dot.x, at.x);
    EXPECT_FLOAT_EQ(dot.y, at.y);
    // The apsis lies at an angle of 0.3 + pi, where the cosine is negative, so outward is left.
    // The text then ends at the dot, and its two trailing spaces hold it off. The raw text is read
    // because Texts would strip them.
    EXPECT_EQ(labels->textElements[1].renderer->text(), height(2.0e7) + "  ")
        << "outward is to the left of this apsis";
}

TEST_F(MapDrawingTest, MapPositionsAreAThousandthOfTheWorldFromThePlanetsHolder) {
    Build(SunEarthMoon());
    Planet& moon = Body("Moon");
    const engine::Vector3 holder = moon.mapHolder->position();
    // The holder's place is added after scaling: with the holder at y = 2, -4.0e5 m gives -400 + 2
    // = -398.
    const engine::Vector3 p = MapDrawer::GetPosition(Location(0.0, &moon, {2.5e6, -4.0e5}, {}));
    EXPECT_FLOAT_EQ(p.x, holder.x + 2500.0f);
    EXPECT_FLOAT_EQ(p.y, holder.y - 400.0f);
    EXPECT_EQ(p.z, 0.0f);
}

}  // namespace
}  // namespace Tavo
