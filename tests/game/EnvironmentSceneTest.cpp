// The flight scene's environments over the built-in solar system, through the game's own loader and
// templates: a view climbing from Earth's ground into scaled space and back, and an astronaut on the Moon
// who collects a rock and lands where two goals ask.
#include "src/world/environment/AtmosphereMesh.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/world/WorldCameras.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world/terrain/TerrainModule.h"
#include "src/career/challenges/DownrangeStep.h"
#include "src/career/challenges/LandmarksStep.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/SurfaceRock.h"
#include "src/world_base/WorldParticles.h"
#include "tests/game/GameTestScene.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/career/AstronautManager.h"
#include "src/app/services/CameraManager.h"
#include "src/stats/StatsRecorder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/math/Random.h"
#include "engine/render/materials/Material.h"
#include "engine/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Drives the planets' environments frame by frame and checks what the cameras, terrain chunks, air
// band, dust and rocks show after each move. The fixture builds the view, both cameras, the
// controller, the selection menu and the rocks before it creates the environment manager. Tests
// then place the view with ViewAt, step the driver so the scene follows, and find a planet's
// environment through Of. Planets are shared with the loader, so a test that edits one edits what
// its environment uses. Angles run from +x, so kUp puts a point straight up at (0, r).
constexpr double kUp = std::numbers::pi / 2;

// Keeps one entry per reported rock in place of the base recorder's handling, so a test can tell
// one report from none or from two. The landed flag that the two goals need still comes from the
// base class.
class RecordingStats : public StatsRecorder {
public:
    std::vector<double> collected;
    void OnCollectRock(double degrees) override { collected.push_back(degrees); }
};

class EnvironmentSceneTest : public testing::GameTestScene {
protected:
    // Order matters here: a failed start returns at once, before anything touches the loaded
    // planets, and the cameras are wired up before the first frame runs.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHomeWithSolarSystem());
        auto* managers = engine::SceneObject::Create("World");
        view = managers->AddComponent<WorldView>();
        managers->AddComponent<Cameras::ActiveCameraManager>();
        world = testing::TestWorld::MakeCamera("World Camera", false);
        scaled = testing::TestWorld::MakeCamera("Scaled Camera", false);
        // The view starts 20 m out, on the near side of the change into scaled space, so only the
        // world camera begins active.
        scaled->sceneObject()->SetActive(false);
        view->worldCamera = world;
        cameras = managers->AddComponent<World::WorldCameras>();
        cameras->world_Camera = world;
        cameras->scaledWorld_Camera = scaled;
        controller = managers->AddComponent<World::PlayerController>();
        menu = engine::SceneObject::Create("Selection Menu")->AddComponent<World::SelectionMenu>();
        rocks = engine::SceneObject::Create("Surface Rocks")->AddComponent<SurfaceRock>();
        // Only made when the start has not already provided one, because the rock test reads the
        // collected ids through AstronautManager::main.
        if (!AstronautManager::main)
            engine::SceneObject::Create("Astronauts")->AddComponent<AstronautManager>();
        // The view gets a distance, a planet and one full frame before the environments exist, so
        // Initialize runs with a view location already in place.
        view->viewDistance.SetValue(20.0f);
        ViewAt(Body("Earth"), kUp, 30.0);
        driver.Step();

        manager = engine::SceneObject::Create("Environments")->AddComponent<EnvironmentManager>();
        manager->chunkTemplate = engine::Resources::FindTemplate("Terrain Chunk");
        for (const char* name : {"Rock_Round", "Rock_Sharp"})
            manager->rockTemplates.emplace_back(engine::Resources::FindTemplate(name));
        manager->atmosphereTemplate =
            engine::Resources::FindTemplate("Atmosphere")->GetComponent<AtmosphereMesh>();
        manager->Initialize(false);
    }

    // An unknown name throws from at(). The reference is to the loader's own planet, not a copy,
    // so the fog set in the climbing test reaches the environment that draws Earth.
    static Planet& Body(const std::string& name) { return *Base::planetLoader->planets.at(name); }

    // The view is placed by hand: the controller would put it back on the player every frame.
    void ViewAt(Planet& planet, double angle, double height) {
        controller->SetEnabled(false);
        // Height counts from the planet's radius, not from its terrain: a caller who wants to
        // stand on the ground must add the terrain height itself. For angle kUp and height 30 the
        // position is (0, radius + 30). The controller stays off for the rest of the test.
        view->SetViewLocation(
            Location(0.0, &planet, Double2::CosSin(angle, planet.Radius() + height), Double2()));
    }

    // Searches by code name and throws when nothing matches, so a misspelt planet ends the test
    // with its name. The result refers into the manager's own list and is good only while that
    // list is unchanged.
    const Environment& Of(const std::string& name) const {
        for (const Environment& e : manager->environments)
            if (e.planet->codeName == name) return e;
        throw std::runtime_error("no environment of " + name);
    }

    WorldView* view = nullptr;
    Cameras::CameraManager* world = nullptr;
    Cameras::CameraManager* scaled = nullptr;
    World::WorldCameras* cameras = nullptr;
    World::PlayerController* controller = nullptr;
    World::SelectionMenu* menu = nullptr;
    SurfaceRock* rocks = nullptr;
    EnvironmentManager* manager = nullptr;
};

TEST_F(EnvironmentSceneTest, AViewClimbsFromEarthsGroundIntoScaledSpaceAndBack) {
    ASSERT_EQ(manager->environments.size(), Base::planetLoader->planets.size());
    std::size_t i = 0;
    // One environment per planet, in the loader's order. The size is asserted first because this
    // loop indexes the environments with its own counter and would otherwise run past the end.
    for (const auto& [name, planet] : Base::planetLoader->planets)
        EXPECT_EQ(manager->environments[i++].planet.Get(), planet.Get()) << name;

    Planet& earth = Body("Earth");
    // Both keys share one colour and differ only in the last component, which goes from 0 to 0.6
    // at 200 km, so the fog read back in the loop depends on the view distance alone.
    ColorGradient fog;
    fog.keys = {{engine::Color(0.5f, 0.6f, 0.8f, 0.0f), 0.0f},
                {engine::Color(0.5f, 0.6f, 0.8f, 0.6f), 200000.0f}};
    earth.data.atmosphereVisuals->FOG = fog;
    // SetUp left the distance at 20, so 21 counts as a change and the new gradient is taken up.
    view->viewDistance.SetValue(21.0f);  // fog is set on a change of view distance
    const double gradient = earth.data.atmosphereVisuals->GRADIENT->height;
    const int normal = engine::Layers::Number("Celestial Body");
    const int scaledLayer = engine::Layers::Number("Scaled Space");

    std::vector<double> heights;
    for (double h = 30.0; h < 5.0e6; h *= 1.7) heights.push_back(h);
    // Appends the same heights in reverse. The count is read once, before the vector grows, and
    // testing k before lowering it keeps the unsigned index from wrapping. The climb has 23
    // heights, 30 m to about 3,520 km, so the round trip makes 46 stops with the highest visited
    // twice.
    for (std::size_t k = heights.size(); k-- > 0;) heights.push_back(heights[k]);
    bool wasScaled = false;
    for (const double h : heights) {
        // A tenth of the height, but at least 20 m. The stop at about 422 km is seen from 42 km
        // out and stays in normal space; the next, at about 717 km, is seen from 72 km out and is
        // past the 50 km change.
        const float distance = static_cast<float>(std::max(20.0, h * 0.1));
        ViewAt(earth, kUp, h);
        view->viewDistance.SetValue(distance);
        driver.Step();
        const bool inScaled = distance > 50000.0f;
        ASSERT_EQ(view->scaledSpace.Value(), inScaled) << h;
        wasScaled = wasScaled || inScaled;
        for (const Environment& e : manager->environments) {
            // Every planet's holder shrinks to one ten-thousandth together, not just Earth's.
            ASSERT_FLOAT_EQ(e.holder->localScale().x, inScaled ? 1.0e-4f : 1.0f)
                << e.planet->codeName << " " << h;
            const int layer = inScaled ? scaledLayer : normal;
            // An environment may have no terrain or no atmosphere, hence the null checks. The
            // chunks are listed afresh at each stop, so those made during the climb must carry the
            // right layer too.
            if (e.terrain) {
                for (const DynamicChunk* c : e.terrain->activeChunks)
                    ASSERT_EQ(c->chunk->sceneObject()->layer(), layer) << e.planet->codeName << " " << h;
            }
            if (e.atmosphere) {
                ASSERT_EQ(e.atmosphere->sceneObject()->layer(), layer) << h;
            }
        }
        EXPECT_EQ(earth.terrainMaterial->GetColor("_Fog"), fog.GetColor(distance)) << h;
        // The air band behind the ground: deeper as the view rises, up to the gradient's top.
        Cameras::CameraManager* camera = inScaled ? scaled : world;
        const float e = EnvironmentManager::ViewExtent(camera, view->ViewLocation().position);
        // The extent is the divisor a few lines down, so zero must stop the test here.
        ASSERT_GT(e, 0.0f);
        // Worked example: at h = 30 and distance 20, a is 21; with an extent of 0.5 that gives z =
        // 42 (if positionZ is lower), and a quarter of the distance comes off, leaving 37. Above
        // the gradient's top a stops growing while the part taken off does not. The result is kept
        // from going below 0 and from passing the deepest point the camera can show.
        const float a = static_cast<float>(std::min(h, gradient) * 0.7);
        const float z =
            std::max(a / e, static_cast<float>(earth.data.atmosphereVisuals->GRADIENT->positionZ));
        const engine::Transform& band = *Of("Earth").atmosphere->transform();
        EXPECT_FLOAT_EQ(band.localPosition().z,
                        std::min(std::max(z - distance * 0.25f, 0.0f),
                                 EnvironmentManager::DeepestInView(*camera->camera, band)))
            << h;
        // Earth's ground stays under the view: the holder puts its centre where the view says.
        if (!inScaled) {
            // Turning the holder's scene position back into planet coordinates should give the
            // origin. Scene positions are floats, so a metre of rounding is allowed.
            const engine::Vector3 centre = Of("Earth").holder->position();
            const Double2 back = WorldView::ToGlobalPosition({centre.x, centre.y});
            EXPECT_NEAR(back.magnitude(), 0.0, 1.0) << h;
        }
    }
    // Guards the loop itself: without a stop in scaled space the checks for it would have passed
    // unused. The last stop is 30 m up, so the view must end in normal space.
    EXPECT_TRUE(wasScaled);
    EXPECT_FALSE(view->scaledSpace.Value());
}

// The sky as a player sees it, low in the air to above it, zoomed in and out, on tall and wide screens: the
// air band is always drawn (between the camera's clip planes), the screen's centre shows the air at the
// view's height, the top of the screen shows air higher up than a flat band would (the sky darkens towards
// space), a higher view sees higher air there, and crossing into scaled space changes none of it.
TEST_F(EnvironmentSceneTest, TheSkyIsDrawnAtEveryHeightAndDarkensTowardsSpaceAcrossTheScaledSpaceChange) {
    Planet& earth = Body("Earth");
    const double top = earth.Radius() + earth.data.atmosphereVisuals->GRADIENT->height;
    struct Seen {
        bool drawn;
        double centre;  // height of the air shown at the screen's centre, m
        double edge;    // ... at the middle of the screen's top edge
        double flat;    // ... there, were the band not pushed back
    };
    // Places the view, runs one frame and only then measures. The camera is picked from the view's
    // state after that frame, so the same code measures on both sides of the change.
    const auto look = [&](double height, float distance) {
        ViewAt(earth, kUp, height);
        view->viewDistance.SetValue(distance);
        driver.Step();
        const engine::Camera& camera = *(view->scaledSpace.Value() ? scaled : world)->camera;
        const engine::Transform& band = *Of("Earth").atmosphere->transform();
        // Depths are measured along z from the camera. viewPlane is the depth of the band's
        // parent, which is where the band would stand with no push back.
        const float depth = band.position().z - camera.transform()->position().z;
        const float viewPlane = band.parent()->position().z - camera.transform()->position().z;
        const auto at = [&](float v, float d) {
            const engine::Vector3 p = band.InverseTransformPoint(camera.ViewportToWorldPoint({0.5f, v, d}));
            // The band's mesh has length 1 at the gradient's top, so multiplying by top gives
            // metres from the planet's centre: 1 is the top of the air and radius / top is height
            // 0. Only x and y count, so the flat sample, which lies off the band, still yields a
            // height.
            return std::hypot(p.x, p.y) * top - earth.Radius();
        };
        return Seen{depth > camera.nearClipPlane() && depth < camera.farClipPlane(), at(0.5f, depth),
                    at(1.0f, depth), at(1.0f, viewPlane)};
    };
    // Must stay in rising order, since each height is compared with the one before it.
    const double heights[] = {228.0, 900.0, 1500.0, 2600.0, 10000.0, 25000.0, 40000.0};
    for (const auto& [width, height] : {std::pair{405, 720}, {540, 960}, {1280, 720}}) {
        engine::Display::SetSize(width, height);
        for (const float distance : {12.0f, 32.0f, 400.0f, 5000.0f}) {
            // Starts again for each distance, because the air seen at the top edge is only
            // comparable at the same zoom.
            double below = -1.0;
            for (const double altitude : heights) {
                const std::string where = std::to_string(width) + "x" + std::to_string(height) + ", " +
                                          std::to_string(distance) + " m out, " + std::to_string(altitude) +
                                          " m up";
                const Seen s = look(altitude, distance);
                EXPECT_TRUE(s.drawn) << where;
                EXPECT_NEAR(s.centre, altitude, 2.0) << where;
                // Zoomed right out low down the band may lie flat; nearer in it is pushed back.
                if (distance < 1000.0f) {
                    // If a flat band would show air 10 m above the view at the top edge, the
                    // pushed-back one must show more than 12 m above it.
                    EXPECT_GT(s.edge - altitude, (s.flat - altitude) * 1.2) << where;
                }
                EXPECT_GT(s.edge, below) << where;
                below = s.edge;
            }
        }
    }
    // Either side of the change into scaled space the screen shows the same air.
    engine::Display::SetSize(540, 960);
    const float change = WorldView::kScaledSpaceThreshold;
    for (const double altitude : {1500.0, 25000.0, 40000.0}) {
        // The two looks are 0.1% either side of the change, and the asserts after each prove that
        // they really fall on different sides.
        const Seen normal = look(altitude, change * 0.999f);
        ASSERT_FALSE(view->scaledSpace.Value());
        const Seen inScaled = look(altitude, change * 1.001f);
        ASSERT_TRUE(view->scaledSpace.Value());
        EXPECT_TRUE(normal.drawn && inScaled.drawn) << altitude;
        EXPECT_NEAR(inScaled.centre, normal.centre, 5.0) << altitude;
        // The distances differ by 1.001 / 0.999, about 1.002, and the span seen above the view
        // grows with them. A span of 1000 m before the change should be 1002 m after it, give or
        // take 10 m.
        EXPECT_NEAR(inScaled.edge - altitude, (normal.edge - altitude) * 1.002,
                    (normal.edge - altitude) * 0.01)
            << altitude;
    }
}

// Dust kicked up sideways over Earth's launch site: it falls under gravity and the air slows it.
TEST_F(EnvironmentSceneTest, GroundDustFallsAndSlowsInTheAir) {
    Planet& earth = Body("Earth");
    const double ground = earth.Radius() + earth.GetTerrainHeightAtAngle(kUp);
    // ViewAt adds the radius back, so it comes off here; the view ends up 1 m above the terrain.
    ViewAt(earth, kUp, ground - earth.Radius() + 1.0);
    driver.Step();
    manager->particle = engine::Resources::FindTemplate("Ground Dust")->GetComponent<World::WorldParticles>();
    ASSERT_TRUE(manager->particle);
    // A fixed seed makes the random puff the same on every run.
    engine::Random::shared().SetSeed(3);
    const engine::Vector2 at = WorldView::ToLocalPosition(Double2::CosSin(kUp, ground + 0.5));
    manager->SpawnGroundParticles({at.x, at.y, 0.0f}, {8.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 20);
    const engine::ParticleSystem& dust = *manager->particle->GetInstance()->effect;
    ASSERT_EQ(dust.particles().size(), 20u);
    // A copy, since the system's own particles change with every frame that follows.
    const std::vector<engine::ParticleSystem::Particle> start(dust.particles().begin(),
                                                              dust.particles().end());
    const engine::Color terrain = earth.GetTerrainColor(Double2::CosSin(kUp, ground + 0.5));
    for (const auto& p : start) {
        // Each grain takes the ground's colour times a factor from 0.8 to 1.1: a red of 0.5 may
        // come out between 0.4 and 0.55. The tiny margin absorbs float rounding.
        EXPECT_GE(p.startColor.r, terrain.r * 0.8f - 1e-6f);
        EXPECT_LE(p.startColor.r, terrain.r * 1.1f + 1e-6f);
    }

    for (int frame = 0; frame < 20; ++frame) driver.Step();
    // Particles are matched by index below, which only works while none has died and shifted the
    // rest.
    ASSERT_EQ(dust.particles().size(), start.size()) << "none lives less than a second";
    for (std::size_t k = 0; k < start.size(); ++k) {
        const auto& now = dust.particles()[k];
        // Up is +y at the launch site; the kick is along +x.
        EXPECT_LT(now.velocity.y, start[k].velocity.y - 1.0f) << k;
        EXPECT_LT(std::abs(now.velocity.x), std::abs(start[k].velocity.x)) << k;
        // Without gravity a grain rising at 3 m/s would be 1 m higher after 20 frames at 60 a
        // second; each must be lower than that straight-line position.
        EXPECT_LT(now.position.y, start[k].position.y + start[k].velocity.y * 20.0f / 60.0f) << k;
    }
}

TEST_F(EnvironmentSceneTest, AnAstronautCollectsAMoonRockThatStaysAwayAndHerLandingMeetsTwoGoals) {
    Planet& moon = Body("Moon");
    const double tycho = 250.0 * 0.017453292;
    const auto onGround = [&](double height) {
        ViewAt(moon, tycho, moon.GetTerrainHeightAtAngle(tycho) + height);
        // Terrain is refined over many frames, so the view waits here for the finest chunks and
        // their rocks to appear.
        for (int frame = 0; frame < 200; ++frame) driver.Step();
    };
    onGround(2.0);
    const DynamicTerrain& terrain = *Of("Moon").terrain;

    // The small rock nearest the view, and the finest chunk it lies on.
    const engine::Vector2 here = WorldView::ToLocalPosition(view->ViewLocation().position);
    engine::Transform* rock = nullptr;
    double rockAngle = 0.0;
    const DynamicChunk* chunk = nullptr;
    for (const DynamicChunk* c : terrain.activeChunks)
        for (std::size_t k = 0; k < c->rocks.size(); ++k) {
            engine::Transform* r = c->rocks[k].Get();
            // An entry can be null, and a rock whose width times height is above the limit is too
            // big to select, so both are passed over.
            if (!r || r->lossyScale().x * r->lossyScale().y > SurfaceRock::kMaxSelectableArea) continue;
            const engine::Vector2 p(r->position().x, r->position().y);
            if (!rock ||
                (p - here).SqrMagnitude() <
                    (engine::Vector2(rock->position().x, rock->position().y) - here).SqrMagnitude()) {
                rock = r;
                rockAngle = c->rockAngles[k];
                chunk = c;
            }
        }
    ASSERT_NE(rock, nullptr) << "no small rock near Tycho";
    // The start, the rock count and the rock's angle are kept as values because the chunk and its
    // rocks go away when the view climbs; the pointers must not be used after that.
    const double chunkFrom = chunk->from;
    const std::size_t rocksOnChunk = chunk->rocks.size();
    const engine::Vector2 at(rock->position().x, rock->position().y);
    ASSERT_LT((at - here).Magnitude(), 200.0f);

    auto* astronautObject = engine::SceneObject::Create("Astronaut");
    astronautObject->transform()->SetPosition({at.x, at.y + 0.5f, 0.0f});
    auto* location = astronautObject->AddComponent<WorldLocation>();
    // The scene position and the world location are set to the same point, half a metre above the
    // rock, so that both agree on where she is.
    location->SetValue(Location(0.0, &moon, WorldView::ToGlobalPosition({at.x, at.y + 0.5f}), Double2()));
    auto* astronaut = astronautObject->AddComponent<World::Astronaut_EVA>();
    astronaut->location = location;
    auto* stats = astronautObject->AddComponent<RecordingStats>();
    astronaut->stats = stats;
    controller->player.SetValue(astronaut);

    ASSERT_TRUE(rocks->TrySelect(at));
    EXPECT_EQ(rocks->selectedRock.Get(), rock);
    EXPECT_EQ(rocks->Select_DisplayName(), "Moon Rock");
    driver.Step();
    // EndMission acts on the menu's selection, so the rock must have reached the menu first.
    ASSERT_TRUE(menu->selected.Value().Get() == rocks);
    menu->EndMission();
    EXPECT_EQ(stats->collected.size(), 1u);
    const std::set<std::int64_t>& ids = AstronautManager::main->state.collectedRocks.at("Moon");
    // The id is worked out from the angle and the planet, not from the rock object, so it still
    // names the same rock once its chunk has been rebuilt.
    EXPECT_TRUE(ids.contains(SurfaceRock::GetRockID(rockAngle, moon)));
    driver.Step();

    // Up and away until the rock's chunk is gone, then back down until it is made again.
    const auto finestAt = [&]() -> const DynamicChunk* {
        // A coarser chunk can begin at the same place, so the level is compared as well. Exact
        // equality is enough for the start, as a rebuilt chunk gets the same value again.
        for (const DynamicChunk* c : terrain.activeChunks)
            if (c->LOD == moon.GetMaxLOD() && c->from == chunkFrom) return c;
        return nullptr;
    };
    ViewAt(moon, tycho, 300000.0);
    // Stops as soon as the chunk is gone; the limit of 300 frames turns a chunk that never merges
    // into a failure instead of an endless loop.
    for (int frame = 0; frame < 300 && finestAt(); ++frame) driver.Step();
    ASSERT_EQ(finestAt(), nullptr) << "the chunk never merged";
    onGround(2.0);
    const DynamicChunk* back = finestAt();
    ASSERT_NE(back, nullptr) << "the chunk never returned";
    EXPECT_EQ(back->rocks.size(), rocksOnChunk - 1);
    for (const double angle : back->rockAngles) EXPECT_NE(angle, rockAngle);
    // The selectable rocks are kept in a list of their own, so it is checked separately from the
    // chunk's.
    for (const auto& [key, placed] : rocks->rockInstances)
        EXPECT_FALSE(placed.planet.Get() == &moon && placed.angle == rockAngle);

    // Landed at Tycho: one landmark and far from the space centre.
    stats->tracker.landed = true;
    const Location landed = location->Value();
    LandmarksStep landmarks;
    landmarks.planet = &moon;
    landmarks.count = 1;
    std::optional<std::string> progress;
    EXPECT_TRUE(landmarks.IsCompleted(landed, *stats, progress));
    EXPECT_EQ(progress, "Tycho Crater");
    DownrangeStep downrange;
    downrange.distance = 100000;
    std::optional<std::string> none;
    EXPECT_TRUE(downrange.IsCompleted(landed, *stats, none));
    stats->tracker.landed = false;
    // Only the landed flag has changed since the goal was met, so the refusal comes from that
    // alone.
    EXPECT_FALSE(downrange.IsCompleted(landed, *stats, none));
}

}  // namespace
}  // namespace Tavo
