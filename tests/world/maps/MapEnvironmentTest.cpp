/*
 * Checks what the map environment builds for the built-in solar system and where it puts it. SetUp
 * loads the system, then makes the view and the environment with two disc sprites. The tests call
 * CreateReferences, which gives the planets their map objects, then CreateEnvironments, which
 * builds holders, terrain and discs, and then PositionPlanets, which moves the holders against the
 * camera. They share state through the planets: mapPlanet and mapHolder are set on them and read
 * back from there. Lengths in metres become map units by a division by 1000.
 */
#include "src/world/maps/MapEnvironment.h"

#include "src/world/maps/Map.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapView.h"
#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/DynamicChunk.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "src/app/GeneratedAssets.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

// The built-in solar system, the map view and the map environment with its two disc pictures, before the
// scene's first frame (so the loader never starts its example export).
class MapEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        GeneratedAssets::AddResourceRoot();
        loader = engine::SceneObject::Create("Loader", nullptr, &driver.scene())
                     ->AddComponent<SolarSystemLoader>();
        // Set before the assertion further down: GoogleTest runs TearDown even when SetUp fails,
        // and TearDown uses the loader.
        Base::planetLoader = loader;
        StringLog log;
        bool loaded = false;
        // The callback writes to a local by reference and the flag is checked right after the
        // call, so loading has to finish before the call returns.
        loader->LoadSolarSystem(WorldSettings(), log, [&](bool ok) { loaded = ok; });
        ASSERT_TRUE(loaded) << log.Text();

        view = engine::SceneObject::Create("Map Camera Holder")->AddComponent<MapView>();
        auto* parts = engine::SceneObject::Create("Map Parts");
        environment = parts->AddComponent<MapEnvironment>();
        environment->white_Sprite = engine::Sprite::Create(engine::Texture::Create(200, 200));
        environment->SOI_Sprite = engine::Sprite::Create(engine::Texture::Create(200, 200));
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the wait happens while the loader,
        // the scene and the data folder still exist.
        loader->WaitForExampleExport();
        Base::planetLoader = nullptr;
    }

    Planet& Body(const std::string& name) const { return **loader->planets.Find(name); }

    // Gives the first direct child of the planet's holder with this name. No holder and no such
    // child both give null, so a check that a disc is absent means something only once the holder
    // is known to exist.
    static engine::SceneObject* Child(const Planet& planet, const std::string& name) {
        engine::Transform* holder = planet.mapHolder.Get();
        for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
            if (holder->GetChild(i)->sceneObject()->name() == name) return holder->GetChild(i)->sceneObject();
        return nullptr;
    }

    // Finds the entry by the planet's address. A missing entry throws, which fails the test with
    // the planet's name, so callers can use the reference without a check.
    const MapPlanetEnvironment& EnvironmentOf(const Planet& planet) const {
        for (const MapPlanetEnvironment& each : environment->environments)
            if (each.planet.Get() == &planet) return each;
        throw std::runtime_error("no environment for " + planet.codeName);
    }

    // The radius is in map units and becomes the scale on all three axes. A failed ASSERT leaves
    // only this helper, and the calling test goes on with its next check; `what` then tells which
    // disc was meant.
    static void ExpectDisc(const engine::SceneObject* disc, double radius, engine::Color colour,
                           const std::shared_ptr<const engine::Sprite>& sprite, int order,
                           const std::string& what) {
        ASSERT_NE(disc, nullptr) << what;
        EXPECT_EQ(disc->layer(), engine::Layers::Number("Map")) << what;
        EXPECT_EQ(disc->transform()->localPosition(), engine::Vector3(0, 0, 0)) << what;
        const float r = static_cast<float>(radius);
        EXPECT_EQ(disc->transform()->localScale(), engine::Vector3(r, r, r)) << what;
        const auto* renderer = disc->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << what;
        EXPECT_EQ(renderer->sprite(), sprite) << what;
        EXPECT_EQ(renderer->color(), colour) << what;
        EXPECT_EQ(renderer->sortingLayerName(), "Map") << what;
        EXPECT_EQ(renderer->sortingOrder(), order) << what;
    }

    // Declared before the driver, so the folder is made first and removed last, after the scene
    // that may use it.
    engine::testing::ScopedDataFolder dataFolder;
    engine::HeadlessDriver driver;
    SolarSystemLoader* loader = nullptr;
    MapView* view = nullptr;
    MapEnvironment* environment = nullptr;
};

TEST_F(MapEnvironmentTest, EveryPlanetGetsItsMapObjectInRegistryOrder) {
    environment->CreateReferences();
    const std::vector<MapPlanet*> added = environment->sceneObject()->GetComponents<MapPlanet>();
    ASSERT_EQ(added.size(), loader->planets.size());
    std::size_t i = 0;
    // The components come back in the order they were added, so walking the registry beside them
    // checks the order as well as the links in both directions.
    for (const auto& [name, planet] : loader->planets) {
        EXPECT_EQ(added[i]->planet.Get(), planet.Get()) << name;
        EXPECT_EQ(planet->mapPlanet.Get(), added[i]) << name;
        ++i;
    }
}

TEST_F(MapEnvironmentTest, EachPlanetHasAHolderWithItsSurfaceAirAndSphereOfInfluence) {
    environment->CreateReferences();
    environment->CreateEnvironments();
    ASSERT_EQ(environment->environments.size(), loader->planets.size());
    for (const auto& [name, planet] : loader->planets) {
        ASSERT_TRUE(planet->mapHolder) << name;
        EXPECT_EQ(planet->mapHolder->sceneObject()->name(), planet->codeName);
        EXPECT_EQ(planet->mapHolder->parent(), environment->transform()) << name;
        EXPECT_EQ(EnvironmentOf(*planet).holder.Get(), planet->mapHolder.Get()) << name;
    }

    struct Case {
        const char* planet;
        bool terrain, atmosphere, soi;
    };
    // The Sun: no terrain, no air, the root. Jupiter: air without ground. The Moon: ground without air.
    const Case cases[] = {
        {"Sun", false, false, false},
        {"Jupiter", false, true, true},
        {"Earth", true, true, true},
        {"Moon", true, false, true},
    };
    for (const Case& c : cases) {
        const Planet& planet = Body(c.planet);
        const MapPlanetEnvironment& env = EnvironmentOf(planet);
        EXPECT_EQ(static_cast<bool>(env.terrain), c.terrain) << c.planet;
        if (c.terrain) {
            engine::Transform* t = env.terrain->transform();
            EXPECT_EQ(t->parent(), planet.mapHolder.Get()) << c.planet;
            EXPECT_EQ(t->localScale(), engine::Vector3(0.001f, 0.001f, 0.001f)) << c.planet;
            EXPECT_EQ(env.terrain->layer, engine::Layers::Number("Map")) << c.planet;
            // The disc named "Terrain" stands in for missing ground. With real terrain there must
            // be none, or the surface would be drawn twice.
            EXPECT_EQ(Child(planet, "Terrain"), nullptr) << c.planet;
            // Without this, the loop below would pass on a terrain that made no chunks.
            ASSERT_FALSE(env.terrain->activeChunks.empty()) << c.planet;
            for (const DynamicChunk* chunk : env.terrain->activeChunks) {
                const auto* renderer = chunk->chunk->sceneObject()->GetComponent<engine::MeshRenderer>();
                ASSERT_NE(renderer, nullptr) << c.planet;
                EXPECT_EQ(renderer->sortingLayerName(), "Map") << c.planet;
                // Within the layer the surface and SOI discs are at 1, the air at 2 and the ground
                // at 10, so the air's disc, which spans the whole planet, is drawn under the
                // ground and over a surface disc.
                EXPECT_EQ(renderer->sortingOrder(), 10) << c.planet;
            }
        } else {
            ExpectDisc(Child(planet, "Terrain"), planet.Radius() / 1000.0, planet.data.basics.mapColor,
                       environment->white_Sprite, 1, std::string(c.planet) + " surface");
        }
        if (c.atmosphere)
            ExpectDisc(Child(planet, "Atmosphere"),
                       (planet.Radius() + planet.AtmosphereHeightPhysics()) / 1000.0, {1, 1, 1, 0.1f},
                       environment->white_Sprite, 2, std::string(c.planet) + " air");
        else
            EXPECT_EQ(Child(planet, "Atmosphere"), nullptr) << c.planet;
        if (c.soi)
            ExpectDisc(Child(planet, "SOI"), planet.SOI / 1000.0, {1, 1, 1, 0.08f}, environment->SOI_Sprite,
                       1, std::string(c.planet) + " sphere of influence");
        else
            EXPECT_EQ(Child(planet, "SOI"), nullptr) << c.planet;
    }
}

TEST_F(MapEnvironmentTest, HoldersMoveAgainstTheCameraAndTerrainSeesItFromThePlanet) {
    environment->CreateReferences();
    // The target is a map object, which exists only after CreateReferences.
    view->target.SetValue(engine::Ref<SelectableObject>(Body("Earth").mapPlanet.Get()));
    view->position.SetValue(Double2(7.0e6, -3.0e6));
    view->distance.SetValue(2.0e6);
    environment->CreateEnvironments();
    environment->PositionPlanets();

    const Double3 camera = view->GetCameraPosition();
    for (const MapPlanetEnvironment& env : environment->environments) {
        const Planet& planet = *env.planet;
        const Double2 solar = planet.GetSolarSystemPosition(0.0);
        // The subtraction stays in doubles and the result is narrowed last. Near 1.5e11 m floats
        // lie 16384 m apart, so narrowing the two positions first would make the planets jump as
        // the camera moves.
        const Double3 c(solar.x - camera.x, solar.y - camera.y, -camera.z);
        const engine::Vector3 local = env.holder->localPosition();
        EXPECT_EQ(local.x, static_cast<float>(c.x / 1000.0)) << planet.codeName;
        EXPECT_EQ(local.y, static_cast<float>(c.y / 1000.0)) << planet.codeName;
        EXPECT_EQ(local.z, 2000.0f) << planet.codeName;
        if (!env.terrain) continue;
        // The terrain keeps its view point with the height halved.
        EXPECT_EQ(env.terrain->position.x, -c.x) << planet.codeName;
        EXPECT_EQ(env.terrain->position.y, -c.y) << planet.codeName;
        EXPECT_EQ(env.terrain->position.z, c.z / 2.0) << planet.codeName;
    }

    // Zooming out takes every holder to the new plane.
    view->distance.SetValue(5.0e7);
    // Changing the distance does not move the holders by itself in this test; PositionPlanets has
    // to run again. The plane then goes from 2000 to 5.0e7 / 1000 = 50000.
    environment->PositionPlanets();
    for (const MapPlanetEnvironment& env : environment->environments)
        EXPECT_EQ(env.holder->localPosition().z, 50000.0f) << env.planet->codeName;
}

TEST_F(MapEnvironmentTest, WithoutTheTerrainProgramItSaysSoOnceAndEveryPlanetGetsADisc) {
    std::vector<std::string> errors;
    const engine::HandlerKey key(static_cast<const void*>(this), 1);
    // The handler keeps a reference to the local list, so it is unsubscribed under the same key
    // before the test ends. It takes errors alone, leaving other log types out of the count.
    engine::Log::Subscribe(key, [&](std::string_view message, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error) errors.emplace_back(message);
    });
    // Cleared before CreateEnvironments, which would otherwise build terrain for planets such as
    // the Earth and the Moon.
    environment->terrainShader = nullptr;
    environment->CreateReferences();
    environment->CreateEnvironments();
    engine::Log::Unsubscribe(key);

    // Comparing the whole list also checks the count: one message for the system, not one for each
    // planet that misses its terrain.
    EXPECT_EQ(errors, std::vector<std::string>{"SHADER NULL..."});
    ASSERT_EQ(environment->environments.size(), loader->planets.size());
    for (const MapPlanetEnvironment& env : environment->environments) {
        EXPECT_TRUE(env.holder) << env.planet->codeName;
        EXPECT_FALSE(env.terrain) << env.planet->codeName;
        // The fallback is the same disc that bodies without terrain get, in the planet's map
        // colour and at its radius, so planets that normally have ground are covered too.
        ExpectDisc(Child(*env.planet, "Terrain"), env.planet->Radius() / 1000.0,
                   env.planet->data.basics.mapColor, environment->white_Sprite, 1, env.planet->codeName);
    }
}

}  // namespace
}  // namespace Tavo
