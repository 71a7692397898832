// The built-in solar system through the game's own loader and templates: every body's materials draw with
// the planet shaders, and the Moon's dynamic terrain follows a view falling from orbit and running along
// the surface.
#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world/terrain/TerrainModule.h"
#include "src/world_base/Planet.h"
#include "src/world_base/PlanetShaders.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/SurfaceRock.h"
#include "src/world_base/WorldSettings.h"
#include "tests/game/GameTestScene.h"

#include "src/app/Base.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

// Runs the loaded solar system's planets through the terrain code and checks the results as
// numbers and object lists, not pixels. The fixture loads the home scene with its solar system
// before each test, and Body looks planets up by name. DescentAndRun builds a list of view points
// that the long test feeds to a DynamicTerrain one frame at a time: set the view, update the
// chunks, step the engine, then check the ground cover and the rock list. The last test pins the
// vertices of a single chunk to recorded values.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

class TerrainSceneTest : public testing::GameTestScene {
protected:
    void SetUp() override { StartIntoHomeWithSolarSystem(); }
    Planet& Body(const std::string& name) { return *Base::planetLoader->planets.at(name); }
};

TEST_F(TerrainSceneTest, EveryBodyDrawsWithThePlanetShaders) {
    // Bodies without a material are skipped, so the counts keep the test from passing when the
    // loader gives no body a material at all.
    int terrains = 0;
    int atmospheres = 0;
    for (const auto& [name, planet] : Base::planetLoader->planets) {
        if (planet->terrainMaterial) {
            EXPECT_EQ(planet->terrainMaterial->shader(), PlanetShaders::Terrain()) << name;
            ++terrains;
        }
        if (planet->atmosphereMaterial) {
            EXPECT_EQ(planet->atmosphereMaterial->shader(), PlanetShaders::Atmosphere()) << name;
            ++atmospheres;
        }
    }
    EXPECT_GT(terrains, 0);
    EXPECT_GT(atmospheres, 0);
}

TEST_F(TerrainSceneTest, RockRecordsNameTemplatesWhoseRocksAreMostlySelectable) {
    const engine::SceneObject* chunk = engine::Resources::FindTemplate("Terrain Chunk");
    ASSERT_NE(chunk, nullptr);
    EXPECT_NE(chunk->GetComponent<engine::MeshFilter>(), nullptr);
    EXPECT_NE(chunk->GetComponent<engine::MeshRenderer>(), nullptr);
    for (const char* name : {"Moon", "Mars", "Mercury"}) {
        const auto& rocks = Body(name).data.terrain->rocks;
        ASSERT_TRUE(rocks) << name;
        const engine::SceneObject* rock = engine::Resources::FindTemplate(rocks->rockType);
        ASSERT_NE(rock, nullptr) << name;
        ASSERT_GT(rock->childCount(), 0u) << name;
        const auto* sprite = rock->GetChild(0)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_NE(sprite->sprite(), nullptr) << name;
        // The middle draw gives the median size; a rock is selectable up to 0.35 × 0.35.
        const engine::Vector3 scale = rock->transform()->localScale();
        // Sizes follow min + (max - min) * draw^powerCurve, which rises with the draw, so a draw
        // of 0.5 gives the median. With sizes 0.2 to 1.0 and a curve of 2 that is 0.2 + 0.8 * 0.25
        // = 0.4.
        const float median =
            rocks->minSize + (rocks->maxSize - rocks->minSize) * std::pow(0.5f, rocks->powerCurve);
        // The limit applies to the product of both sides, 0.35 * 0.35 = 0.1225, so a narrow rock
        // may be longer than 0.35 on one side.
        EXPECT_LE(scale.x * median * scale.y * median, 0.1225f) << name;
    }
}

// The view point over the Moon: falls from 100 km straight down to 2 m above the ground, then runs 20 km
// along the surface at that height.
std::vector<Double3> DescentAndRun(const Planet& moon) {
    // Both legs share this angle, 108 degrees, so the run begins right under the end of the fall.
    const double start = 0.3 * kTwoPi;
    // The terrain height is sampled anew at each angle, so the height is measured from the local
    // ground and the run follows the relief.
    const auto above = [&](double angle, double height) {
        const Double2 p =
            Double2::CosSin(angle, moon.Radius() + moon.GetTerrainHeightAtAngle(angle) + height);
        return Double3(p.x, p.y, 0.0);
    };
    std::vector<Double3> path;
    // Each step keeps 93% of the height: 100000, 93000, 86490 and so on, 150 points in all, the
    // last about 2.01 m up. The steps shrink with the height, so the view never jumps far compared
    // with its distance to the ground.
    for (double h = 100000.0; h > 2.0; h *= 0.93) path.push_back(above(start, h));
    // Distance over radius gives the angle in radians. Both ends are included, which makes 81
    // points.
    for (double run = 0.0; run <= 20000.0; run += 250.0)
        path.push_back(above(start + run / moon.Radius(), 2.0));
    return path;
}

TEST_F(TerrainSceneTest, TheMoonsTerrainFollowsADescentAndASurfaceRun) {
    Planet& moon = Body("Moon");
    auto* surfaceRocks = engine::SceneObject::Create("Surface Rocks")->AddComponent<SurfaceRock>();
    engine::SceneObject* rockTemplate = engine::Resources::FindTemplate(moon.data.terrain->rocks->rockType);
    const std::vector<Double3> path = DescentAndRun(moon);
    DynamicTerrain* terrain = DynamicTerrain::Create(
        moon, path.front(), nullptr, 1.0f, 1.0f, "Default", moon.terrainMaterial, true,
        engine::Resources::FindTemplate("Terrain Chunk"), moon.data.terrain->rocks, rockTemplate);
    terrain->SetEnabled(false);  // the test runs each frame's work itself
    const int maxLOD = moon.GetMaxLOD();

    for (std::size_t frame = 0; frame < path.size(); ++frame) {
        terrain->SetViewPosition(path[frame]);
        // The work per frame is capped, so detail may lag behind the view. The checks below
        // therefore ask for complete cover and a matching rock list in each frame, not for the
        // finest chunks.
        EXPECT_LE(terrain->UpdateChunks(), DynamicTerrain::kStepsPerFrame);
        driver.Step();

        std::vector<std::pair<double, double>> spans;
        std::set<const engine::Transform*> finestRocks;
        for (const DynamicChunk* c : terrain->activeChunks) {
            // Chunk positions and sizes are fractions of a full turn, so complete cover runs from
            // 0 to 1.
            spans.emplace_back(c->from, c->from + TerrainModule::GetChunkAngularSize(c->LOD));
            EXPECT_TRUE(c->chunk->sceneObject()->activeSelf());
            if (c->LOD == maxLOD)
                for (const auto& r : c->rocks) finestRocks.insert(r.Get());
        }
        // Once sorted by start, each span must begin where the previous one ended. With 0 to 0.5
        // and 0.75 to 1, the second starts at 0.75 while end is 0.5 and the check fails; an
        // overlap fails the same way. An empty list leaves end at 0 and fails the last check.
        std::sort(spans.begin(), spans.end());
        double end = 0.0;
        for (const auto& [from, to] : spans) {
            ASSERT_NEAR(from, end, 1e-12) << "frame " << frame;
            end = to;
        }
        ASSERT_NEAR(end, 1.0, 1e-12) << "frame " << frame;
        std::set<const engine::Transform*> listed;
        for (const auto& [key, placed] : surfaceRocks->rockInstances) {
            listed.insert(placed.rock.Get());
            EXPECT_EQ(placed.planet.Get(), &moon);
            // Listed with the angle it was placed at (the terrain sits at the scene origin here).
            const engine::Vector3 p = placed.rock->position();
            // The remainder drops whole turns: a position angle of -1.0 and a stored angle of
            // 5.283 differ by about one turn and count as equal.
            EXPECT_NEAR(std::remainder(std::atan2(p.y, p.x) - placed.angle, kTwoPi), 0.0, 1e-6);
        }
        ASSERT_EQ(listed, finestRocks) << "frame " << frame;
        // Sets swallow duplicates, so a rock listed under two keys would pass the comparison above
        // and is caught only by this count.
        EXPECT_EQ(surfaceRocks->rockInstances.size(), finestRocks.size()) << "frame " << frame;
    }
    // Two empty sets also compare equal, so the run must end with rocks actually listed.
    EXPECT_FALSE(surfaceRocks->rockInstances.empty());

    // Teleported to the surface: one full load puts the finest chunk under the view.
    const Double3 landed = path.back();
    DynamicTerrain* fresh =
        DynamicTerrain::Create(moon, landed, nullptr, 1.0f, 1.0f, "Default", moon.terrainMaterial, true,
                               engine::Resources::FindTemplate("Terrain Chunk"), std::nullopt, nullptr);
    fresh->SetEnabled(false);
    // atan2 divided by a turn lies between -0.5 and 0.5; adding 1 and taking the fraction moves it
    // to the chunks' 0 to 1 range. For example -0.25 becomes 0.75, and 0.3 stays 0.3.
    const double at = std::fmod(std::atan2(landed.y, landed.x) / kTwoPi + 1.0, 1.0);
    const auto under =
        std::find_if(fresh->activeChunks.begin(), fresh->activeChunks.end(), [&](const DynamicChunk* c) {
            // The end is excluded, so an angle on a shared border belongs to the later chunk
            // alone.
            return c->from <= at && at < c->from + TerrainModule::GetChunkAngularSize(c->LOD);
        });
    ASSERT_NE(under, fresh->activeChunks.end());
    EXPECT_EQ((*under)->LOD, maxLOD);
    // The bound leaves room for eight chunks and two more per step of the full load.
    EXPECT_LE(fresh->allChunks.size(), 8u + 2u * DynamicTerrain::kLoadFullySteps);

    // The change has to reach chunks and rocks that already exist.
    terrain->SetLayer("Scaled Space");
    const int scaled = engine::Layers::Number("Scaled Space");
    for (const DynamicChunk* c : terrain->activeChunks) {
        EXPECT_EQ(c->chunk->sceneObject()->layer(), scaled);
        for (const auto& r : c->rocks) EXPECT_EQ(r->sceneObject()->layer(), scaled);
    }
}

}  // namespace
}  // namespace Tavo

namespace Tavo {
namespace {

// Recorded from the built-in Moon; a change here moves every chunk of the game's terrain.
TEST_F(TerrainSceneTest, GoldenMoonChunk) {
    Planet& moon = Body("Moon");
    const int maxLOD = moon.GetMaxLOD();
    // The chunk's size and vertex count derive from this level, so the recorded numbers mean
    // nothing if it differs and the test stops here.
    ASSERT_EQ(maxLOD, 10);
    const double size = TerrainModule::GetChunkAngularSize(maxLOD);
    const int count = moon.GetVerticeCount(size, TerrainModule::GetVerticeSize(moon, maxLOD));
    ASSERT_EQ(count, 32);
    const ChunkPoints points = TerrainModule::GetChunkPoints(0.25, size, count, true, false, moon);
    // One vertex at the planet's centre plus the 32 along the surface.
    ASSERT_EQ(points.vertices.size(), 33u);
    // Vertices are stored relative to this point. A quarter turn is straight up, so the first
    // surface vertex lies at 86000 + 1556.59 m from the centre, and the centre itself is stored as
    // (0, -86000).
    EXPECT_EQ(points.offset, Double2(0.0, 86000.0));
    struct Recorded {
        std::size_t index;
        float x, y, slope, texture;
    };
    const Recorded recorded[] = {
        {0, 0.0f, -86000.0f, 0.0f, 0.0f},
        {1, 0.0f, 1556.59485f, -0.00411588931f, 0.569027901f},
        {2, -2.16629434f, 1556.66479f, -0.0041095796f, 0.572605312f},
        {16, -32.4947777f, 1557.63855f, -0.00411588931f, 0.619595885f},
        {32, -67.1567154f, 1558.724f, 9.28976006e-05f, 0.668793142f},
    };
    for (const Recorded& r : recorded) {
        // Floats near 1557 are about 0.00012 apart, so the tolerance is roughly eight float steps.
        // Near 86000 they are 0.0078 apart, so the centre vertex has to match exactly.
        EXPECT_NEAR(points.vertices[r.index].x, r.x, 1e-3) << r.index;
        EXPECT_NEAR(points.vertices[r.index].y, r.y, 1e-3) << r.index;
        EXPECT_NEAR(points.slopes[r.index].x, r.slope, 1e-7) << r.index;
        EXPECT_NEAR(points.slopes[r.index].y, r.texture, 1e-6) << r.index;
    }
}

}  // namespace
}  // namespace Tavo
