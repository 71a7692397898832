/*
 * Runs EnvironmentManager over the built-in planets and checks what it builds for them and how
 * that follows the view. The fixture loads the solar system, then sets up the cameras and a world
 * view at Earth. A test that needs a manager gets one from MakeManager, calls Initialize on it and
 * moves the view through ViewAt and viewDistance. Holders, layers and fog are checked straight
 * after such a change, while the atmosphere band's depth and the cloud offset are read only after
 * driver.Step(). The fan mesh tests use AtmosphereMesh's static functions and need no manager.
 */
#include "src/world/environment/EnvironmentManager.h"

#include "src/world/WorldCameras.h"
#include "src/world/WorldFields.h"
#include "src/world/WorldView.h"
#include "src/world/environment/AtmosphereMesh.h"
#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderFields.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::TestWorld;

// The built-in solar system through the game's loader, under a world view with the flight scene's world and
// scaled-world cameras (800 × 600); the view starts 20 m from a point `height` above Earth's launch site.
class EnvironmentManagerTest : public ::testing::Test {
protected:
    // With this angle CosSin points along +y from the planet's centre.
    static constexpr double kUp = std::numbers::pi / 2;

    // The loader is published as Base::planetLoader before the load starts, and the display has
    // its size before the cameras are made. If the load assertion fails, gtest skips the test body
    // but still runs TearDown, which can use `loader` because it is set by then.
    void SetUp() override {
        engine::Display::SetSize(800, 600);
        engine::RenderFields::Register();
        WorldFields::Register();
        engine::Resources::Clear();
        GeneratedAssets::AddResourceRoot();
        loader = engine::SceneObject::Create("Loader")->AddComponent<SolarSystemLoader>();
        Base::planetLoader = loader;
        // Starts false, so a callback that never comes fails the assertion just as a reported
        // failure does. The callback captures this local by reference and must therefore run
        // before SetUp returns.
        bool loaded = false;
        loader->LoadSolarSystem(WorldSettings{}, log, [&](bool success) { loaded = success; });
        ASSERT_TRUE(loaded) << log.Text();

        auto* managers = engine::SceneObject::Create("World");
        view = managers->AddComponent<WorldView>();
        managers->AddComponent<Cameras::ActiveCameraManager>();
        world = TestWorld::MakeCamera("World Camera", false);
        scaled = TestWorld::MakeCamera("Scaled Camera", false);
        // The scaled-space camera starts switched off, in keeping with the 20 m view distance set
        // below, at which the view is not in scaled space.
        scaled->sceneObject()->SetActive(false);
        view->worldCamera = world;
        cameras = managers->AddComponent<World::WorldCameras>();
        cameras->world_Camera = world;
        cameras->scaledWorld_Camera = scaled;
        view->viewDistance.SetValue(20.0f);
        driver.Step();
        ViewAt(Earth(), kUp, 30.0);
    }
    // The export is waited for while the fixture's members still exist, since they are destroyed
    // only after TearDown returns. Resetting the display keeps the sizes set by one test from
    // reaching the next.
    void TearDown() override {
        loader->WaitForExampleExport();
        engine::Display::Reset();
    }

    Planet& Body(const std::string& name) const { return *loader->planets.at(name); }
    Planet& Earth() const { return Body("Earth"); }

    // The height counts from the planet's Radius(), not from the terrain under the view. The
    // location has time 0 and no velocity.
    void ViewAt(Planet& planet, double angle, double height) {
        view->SetViewLocation(
            Location(0.0, &planet, Double2::CosSin(angle, planet.Radius() + height), Double2()));
    }

    // Leaves Initialize to the caller, so a test can still change planet data or templates
    // beforehand. Passing false keeps rockTemplates empty.
    EnvironmentManager* MakeManager(bool withRockTemplates = true) {
        auto* m = engine::SceneObject::Create("Environments")->AddComponent<EnvironmentManager>();
        m->chunkTemplate = engine::Resources::FindTemplate("Terrain Chunk");
        if (withRockTemplates)
            for (const char* name : {"Rock_Sharp", "Rock_Round"})
                m->rockTemplates.emplace_back(engine::Resources::FindTemplate(name));
        // Without an atmosphere template in the resources, atmosphereTemplate keeps its default
        // instead of a null object being dereferenced.
        if (engine::SceneObject* atmosphere = engine::Resources::FindTemplate("Atmosphere"))
            m->atmosphereTemplate = atmosphere->GetComponent<AtmosphereMesh>();
        return m;
    }

    // Finds the environment by its planet's codeName and throws when there is none, which gtest
    // reports as a failure of the running test. The result refers into the manager's own list, so
    // it must not outlive that list.
    const Environment& Of(const EnvironmentManager& m, const std::string& name) const {
        for (const Environment& e : m.environments)
            if (e.planet->codeName == name) return e;
        throw std::runtime_error("no environment of " + name);
    }

    // Compares exactly, without a tolerance, so callers have to form the expected value with
    // arithmetic that rounds the same way as the manager's.
    static void ExpectViewPoint(const DynamicTerrain& terrain, Double3 expected) {
        EXPECT_EQ(terrain.position.x, expected.x);
        EXPECT_EQ(terrain.position.y, expected.y);
        EXPECT_EQ(terrain.position.z, expected.z);
    }

    // Gathers the layers of the active chunks and of the rocks on them, since a layer change has
    // to reach both. A terrain with no active chunks gives an empty list.
    static std::vector<int> ChunkLayers(const DynamicTerrain& terrain) {
        std::vector<int> layers;
        for (const DynamicChunk* chunk : terrain.activeChunks) {
            layers.push_back(chunk->chunk->sceneObject()->layer());
            for (const auto& rock : chunk->rocks) layers.push_back(rock->sceneObject()->layer());
        }
        return layers;
    }

    // Declared first, so the data folder is made before the other members and removed after them.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.02f};
    // Keeps the loader's messages, which the load assertion prints on failure.
    StringLog log;
    // These pointers are filled in by SetUp and are not owned by the fixture, which never deletes
    // them.
    SolarSystemLoader* loader = nullptr;
    WorldView* view = nullptr;
    Cameras::CameraManager* world = nullptr;
    Cameras::CameraManager* scaled = nullptr;
    World::WorldCameras* cameras = nullptr;
};

TEST_F(EnvironmentManagerTest, EveryLoadedPlanetGetsAnEnvironmentInLoaderOrder) {
    EnvironmentManager* manager = MakeManager();
    manager->Initialize(false);
    // The sizes must match before the loop, which indexes environments in step with the loader's
    // planets.
    ASSERT_EQ(manager->environments.size(), loader->planets.size());
    std::size_t i = 0;
    for (const auto& [name, planet] : loader->planets) {
        const Environment& e = manager->environments[i++];
        ASSERT_EQ(e.planet.Get(), planet.Get()) << name;
        ASSERT_TRUE(e.holder) << name;
        EXPECT_EQ(e.holder->sceneObject()->name(), name + " Environment");
        EXPECT_EQ(e.holder->parent(), manager->transform()) << name;
        EXPECT_EQ(static_cast<bool>(e.terrain), planet->data.hasTerrain) << name;
        if (e.terrain) {
            EXPECT_EQ(e.terrain->transform()->parent(), e.holder.Get()) << name;
        }
        EXPECT_EQ(static_cast<bool>(e.atmosphere), planet->HasAtmosphereVisuals()) << name;
        // A planet without atmosphere visuals has nothing further to compare, and the lines below
        // dereference the atmosphere.
        if (!e.atmosphere) continue;
        EXPECT_EQ(e.atmosphere->transform()->parent(), e.holder.Get()) << name;
        EXPECT_EQ(e.atmosphere->sceneObject()->name(), name + " Atmosphere");
        // The fan is a unit circle, so its scale is the radius of the air's outer edge. A planet
        // of radius 300000 with a gradient 30000 high would need a scale of 330000.
        const float size =
            static_cast<float>(planet->Radius() + planet->data.atmosphereVisuals->GRADIENT->height);
        EXPECT_EQ(e.atmosphere->transform()->localScale(), engine::Vector3(size, size, size)) << name;
        EXPECT_EQ(e.atmosphere->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                  planet->atmosphereMaterial);
        EXPECT_EQ(e.atmosphere->GetComponent<engine::MeshFilter>()->mesh(), e.atmosphere->mesh);
    }
}

TEST_F(EnvironmentManagerTest, TheHubShowsOnlyTheSpaceCentresPlanet) {
    EnvironmentManager* manager = MakeManager();
    // The argument true asks for the hub, where one environment is expected, however many planets
    // the loader holds.
    manager->Initialize(true);
    ASSERT_EQ(manager->environments.size(), 1u);
    EXPECT_EQ(manager->environments[0].planet.Get(), loader->spaceCenter.Planet().Get());
}

// The fan's texture coordinates: (0, 0) at the centre, round the ring from 0 to 1 at the rim.
TEST_F(EnvironmentManagerTest, FanTextureCoordinatesRunRoundTheRing) {
    // Of n vertices one is the centre and n - 1 lie on the ring, with n - 2 steps between them. So
    // n = 4 gives 0, 0.5 and 1, and n = 3 is the smallest fan for which the division by n - 2
    // works.
    for (const int n : {3, 4, 7, AtmosphereMesh::kVertexCount}) {
        auto fan = engine::Mesh::Create();
        // The vertices all lie at the origin, so the expected coordinates can come only from a
        // vertex's index and the count.
        fan->SetVertices(std::vector<engine::Vector3>(static_cast<std::size_t>(n)));
        AtmosphereMesh::SetFanUVs(*fan);
        const std::vector<engine::Vector3>& uv = fan->uvs(0);
        ASSERT_EQ(uv.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(uv[0].x, 0.0f) << n;
        EXPECT_EQ(uv[0].y, 0.0f) << n;
        for (int i = 1; i < n; ++i) {
            EXPECT_FLOAT_EQ(uv[i].x, static_cast<float>(i - 1) / static_cast<float>(n - 2)) << n << " " << i;
            EXPECT_EQ(uv[i].y, 1.0f) << n << " " << i;
        }
        EXPECT_EQ(uv[n - 1].x, 1.0f) << n;
    }
}

TEST_F(EnvironmentManagerTest, TheFanIsAUnitCircleClosedOnItsFirstRingVertex) {
    const engine::Mesh& fan = *AtmosphereMesh::FanShape();
    ASSERT_EQ(fan.vertexCount(), AtmosphereMesh::kVertexCount);
    const std::vector<engine::Vector3>& v = fan.vertices();
    EXPECT_EQ(v[0], engine::Vector3(0, 0, 0));
    // The ring's last vertex repeats its first, letting the texture coordinate be 0 at one and 1
    // at the other. The comparison is exact, so not even a rounding gap may open at the seam.
    EXPECT_EQ(v[1].x, v.back().x);
    EXPECT_EQ(v[1].y, v.back().y);
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(std::hypot(v[i].x, v[i].y), 1.0, 1e-6) << i;
    // Every triangle starts at the centre and spans one step of the ring.
    const std::vector<std::uint32_t>& t = fan.subMesh(0).indices;
    // One triangle per ring step: 7 vertices would make 6 on the ring, 5 triangles and 15 indices.
    ASSERT_EQ(t.size(), static_cast<std::size_t>(3 * (AtmosphereMesh::kVertexCount - 2)));
    for (std::size_t k = 0; k < t.size(); k += 3) {
        EXPECT_EQ(t[k], 0u);
        EXPECT_EQ(t[k + 2], t[k + 1] + 1);
    }
}

TEST_F(EnvironmentManagerTest, ARockTypeWithoutATemplateGivesATerrainWithoutRocks) {
    // Both managers work on the same loaded planets, so only the rock templates differ between
    // them.
    EnvironmentManager* without = MakeManager(false);
    without->Initialize(false);
    EnvironmentManager* with = MakeManager(true);
    with->Initialize(false);
    for (const char* name : {"Moon", "Mars", "Mercury"}) {
        // The planet's data does ask for rocks, so the missing rockData below must come from the
        // missing template.
        ASSERT_TRUE(Body(name).data.terrain->rocks) << name;
        EXPECT_FALSE(Of(*without, name).terrain->rockData) << name;
        EXPECT_FALSE(Of(*without, name).terrain->rockTemplate) << name;
        const DynamicTerrain& terrain = *Of(*with, name).terrain;
        ASSERT_TRUE(terrain.rockTemplate) << name;
        // The template is chosen by name: it has to equal the rockType in the planet's data.
        EXPECT_EQ(terrain.rockTemplate->name(), Body(name).data.terrain->rocks->rockType) << name;
    }
}

TEST_F(EnvironmentManagerTest, ScaledSpaceShrinksTheHoldersOntoItsLayerAndBack) {
    EnvironmentManager* manager = MakeManager();
    manager->Initialize(false);
    const int normal = engine::Layers::Number("Celestial Body");
    const int scaledLayer = engine::Layers::Number("Scaled Space");
    // Checks chunks, rocks and atmospheres against one layer. A failing ASSERT in here leaves only
    // the lambda, and the test itself carries on.
    const auto expectLayer = [&](int layer, const char* when) {
        for (const Environment& e : manager->environments) {
            if (e.terrain) {
                for (int l : ChunkLayers(*e.terrain))
                    ASSERT_EQ(l, layer) << e.planet->codeName << " " << when;
            }
            if (e.atmosphere) {
                EXPECT_EQ(e.atmosphere->sceneObject()->layer(), layer) << when;
            }
        }
    };
    expectLayer(normal, "at start");

    Planet& earth = Earth();
    Planet& moon = Body("Moon");
    const double height = 2.0e6;
    ViewAt(earth, kUp, height);
    // The long view distance switches to scaled space at once. No frame is stepped before the
    // checks, so the holders have to react to the change itself.
    view->viewDistance.SetValue(60000.0f);
    ASSERT_TRUE(view->scaledSpace.Value());
    expectLayer(scaledLayer, "in scaled space");
    const Double2 s = view->ViewLocation().GetSolarSystemPosition(0.0);
    for (const Environment& e : manager->environments) {
        EXPECT_FLOAT_EQ(e.holder->localScale().x, 1.0f / 10000.0f) << e.planet->codeName;
        // Scaled space is centred on the view and shrunk by 10000, so a planet 5.0e7 m away sits
        // 5000 units off. The expected z of 6 equals the view distance at the same scale, 60000 /
        // 10000.
        const Double2 at = (e.planet->GetSolarSystemPosition(0.0) - s) / 10000.0;
        EXPECT_EQ(e.holder->localPosition(),
                  engine::Vector3(static_cast<float>(at.x), static_cast<float>(at.y), 6.0f))
            << e.planet->codeName;
    }
    // The terrain's view point: the view relative to its planet, z (the view distance) halved.
    const Double2 fromMoon = s - moon.GetSolarSystemPosition(0.0);
    // The view's location is held relative to Earth, so the Moon's terrain gets it by way of
    // solar-system positions. Its z is 60000 / 2 = 30000.
    ExpectViewPoint(*Of(*manager, "Moon").terrain, Double3(fromMoon.x, fromMoon.y, 30000.0));

    view->viewDistance.SetValue(20.0f);
    ViewAt(earth, kUp, 30.0);
    ASSERT_FALSE(view->scaledSpace.Value());
    expectLayer(normal, "back");
    for (const Environment& e : manager->environments) {
        EXPECT_EQ(e.holder->localScale().x, 1.0f) << e.planet->codeName;
        // Back at full size, holders are placed relative to Earth, the view's planet. The
        // difference is taken in doubles before it becomes a float vector, so Earth's own offset
        // is exactly zero.
        const engine::Vector2 at = WorldView::ToLocalPosition(e.planet->GetSolarSystemPosition(0.0) -
                                                              earth.GetSolarSystemPosition(0.0));
        EXPECT_EQ(e.holder->localPosition(), engine::Vector3(at.x, at.y, 0.0f)) << e.planet->codeName;
    }
    const Double2 onEarth =
        view->ViewLocation().GetSolarSystemPosition(0.0) - earth.GetSolarSystemPosition(0.0);
    // The view distance is 20 again, which gives a z of 10.
    ExpectViewPoint(*Of(*manager, "Earth").terrain, Double3(onEarth.x, onEarth.y, 10.0));
}

// The screen's reach outwards at depth 1: the corner furthest along the view's direction, eased a tenth of
// the way towards half the screen diagonal.
TEST_F(EnvironmentManagerTest, TheViewExtentTakesTheOutermostCorner) {
    // At depth 1 this is half the screen's height, about 0.577. Half the width is then about 0.770
    // and half the diagonal about 0.962.
    const float t = std::tan(30.0f * std::numbers::pi_v<float> / 180.0f);  // half the 60° height
    const float aspect = 800.0f / 600.0f;
    const float diagonal = t * std::hypot(aspect, 1.0f);
    struct Case {
        double angle;
        float largest;
    };
    // Looking up, the furthest corner reaches t, and looking right t * aspect. At 45° it reaches
    // (t * aspect + t) / √2, about 0.953. Easing turns the first into 0.577 + (0.962 - 0.577) *
    // 0.1, about 0.616.
    for (const Case c : {Case{kUp, t}, Case{0.0, t * aspect},
                         Case{std::numbers::pi / 4, t * (aspect + 1) / std::sqrt(2.0f)}}) {
        // The 1000 does not appear in the expected value: only the direction of the position
        // counts, not its length.
        const float e = EnvironmentManager::ViewExtent(world, Double2::CosSin(c.angle, 1000.0));
        EXPECT_NEAR(e, c.largest + (diagonal - c.largest) * 0.1f, 1e-4f) << c.angle;
    }
    // Without a camera the extent is 0, so code that divides by it needs a camera.
    EXPECT_EQ(EnvironmentManager::ViewExtent(nullptr, Double2(0, 1)), 0.0f);
}

TEST_F(EnvironmentManagerTest, TheAirBandSitsBehindTheGroundByTheViewsHeight) {
    EnvironmentManager* manager = MakeManager();
    manager->Initialize(false);
    Planet& earth = Earth();
    const double gradient = earth.data.atmosphereVisuals->GRADIENT->height;
    struct Case {
        double height;
        float distance;
        double used;  // the height the depth follows
    };
    // The height that counts stops at the top of the gradient. The first case is below it and uses
    // its own height, while the other two are above it and use the gradient's.
    for (const Case c : {Case{1000.0, 20.0f, 1000.0}, Case{gradient + 20000.0, 40000.0f, gradient},
                         Case{3.0 * gradient, 20.0f, gradient}}) {
        ViewAt(earth, kUp, c.height);
        view->viewDistance.SetValue(c.distance);
        // Height and distance are both set before this frame, and the band's depth is read after
        // it.
        driver.Step();
        const float e = EnvironmentManager::ViewExtent(world, view->ViewLocation().position);
        // In the first case the extent is about 0.616, so z is 1000 * 0.7 / 0.616, about 1137. A
        // quarter of the 20 m view distance then comes off, leaving about 1132 before the limits
        // apply.
        const float z = static_cast<float>(c.used * 0.7) / e;
        const engine::Transform& band = *Of(*manager, "Earth").atmosphere->transform();
        // The lower limit of 0 is applied first and the deepest visible depth last, so the latter
        // wins if the two conflict.
        EXPECT_FLOAT_EQ(band.localPosition().z,
                        std::min(std::max(z - c.distance * 0.25f, 0.0f),
                                 EnvironmentManager::DeepestInView(*world->camera, band)))
            << c.height;
        // Another planet's band stays at its own depth.
        EXPECT_EQ(Of(*manager, "Mars").atmosphere->transform()->localPosition().z, 0.0f) << c.height;
    }
}

// Low in the air the sky behind the rocket is the air's colour at the rocket's height, whatever the screen's
// shape or the zoom: the band stays between the camera's clip planes and the screen's centre looks through
// it at the view's own height.
TEST_F(EnvironmentManagerTest, TheSkyShowsTheViewsHeightOfAirAtEveryScreenShapeAndZoom) {
    EnvironmentManager* manager = MakeManager();
    manager->Initialize(false);
    Planet& earth = Earth();
    const double top = earth.Radius() + earth.data.atmosphereVisuals->GRADIENT->height;
    const engine::Camera& camera = *world->camera;
    // Two portrait and two landscape screens with three zooms and five altitudes make 60
    // combinations, all run on one manager, so nothing may linger from the combination before.
    for (const auto& [width, height] : {std::pair{540, 960}, {405, 720}, {1280, 720}, {2340, 1080}})
        for (const float distance : {8.0f, 20.0f, 80.0f})
            for (const double altitude : {228.0, 862.0, 1500.0, 5000.0, 20000.0}) {
                engine::Display::SetSize(width, height);
                view->viewDistance.SetValue(distance);
                ViewAt(earth, kUp, altitude);
                driver.Step();
                const engine::Transform& band = *Of(*manager, "Earth").atmosphere->transform();
                // Clip planes are measured from the camera, so the band's z has to be taken
                // relative to the camera's before comparing.
                const float depth = band.position().z - camera.transform()->position().z;
                const std::string where = std::to_string(width) + "x" + std::to_string(height) + " at " +
                                          std::to_string(distance) + " m, " + std::to_string(altitude) + " m";
                EXPECT_GT(depth, camera.nearClipPlane()) << where;
                EXPECT_LT(depth, camera.farClipPlane()) << where;
                // Takes the point at the screen's centre, at the band's depth, into the fan's own
                // space, where the rim has length 1. Multiplying by `top` gives the distance from
                // the planet's centre: length 1 is the top of the air and Radius() / top is the
                // ground.
                const engine::Vector3 seen =
                    band.InverseTransformPoint(camera.ViewportToWorldPoint({0.5f, 0.5f, depth}));
                const double seenHeight = std::hypot(seen.x, seen.y) * top - earth.Radius();
                EXPECT_NEAR(seenHeight, altitude, 2.0) << where;
            }
}

TEST_F(EnvironmentManagerTest, FogFollowsTheViewDistanceAndCloudsDriftWithWorldTime) {
    Planet& earth = Earth();
    ColorGradient fog;
    fog.keys = {{engine::Color(0, 0, 0, 0), 100.0f}, {engine::Color(1, 0.5f, 0, 1), 1100.0f}};
    // The planet's data is changed before the manager is made, so Initialize already sees the new
    // fog and cloud speed.
    earth.data.atmosphereVisuals->FOG = fog;
    earth.data.atmosphereVisuals->CLOUDS->velocity = 3.0f;
    auto* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
    clock->worldTime = 1.0e6;
    EnvironmentManager* manager = MakeManager();
    manager->Initialize(false);
    // The distances lie before the first fog key, halfway between the two, (600 - 100) / 1000 =
    // 0.5, and past the last one.
    for (const float distance : {20.0f, 600.0f, 5000.0f}) {
        view->viewDistance.SetValue(distance);
        const engine::Color c = earth.terrainMaterial->GetColor("_Fog");
        EXPECT_EQ(c, fog.GetColor(distance)) << distance;
    }
    // Mars has no fog keys: its ground stays clear.
    EXPECT_EQ(Body("Mars").terrainMaterial->GetColor("_Fog").a, 0.0f);

    driver.Step();
    // The offset is time * 5 / radius * velocity with whole turns dropped. A radius of 320000
    // would give 46.875 and so 0.875. Taking the remainder in doubles, before the cast, keeps the
    // fraction precise however large the time grows.
    EXPECT_FLOAT_EQ(earth.atmosphereMaterial->GetFloat("_PosX"),
                    static_cast<float>(std::fmod(1.0e6 * 5.0 / earth.Radius() * 3.0, 1.0)));
}

}  // namespace
}  // namespace Tavo
