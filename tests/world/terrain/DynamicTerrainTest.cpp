/*
 * Drives the terrain's chunk splitting by hand and checks the resulting chunks and surface rocks.
 * Make builds a terrain from inactive template objects and disables it, so frames run only when a
 * test calls UpdateChunks. Settle repeats that call until it reports no work. The tests then move
 * the view position, and look at which chunks are active, when their next split or merge test is
 * due, and whether rocks come out the same each time a terrain is rebuilt.
 */
#include "src/world/terrain/DynamicTerrain.h"

#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/TerrainModule.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SurfaceRock.h"
#include "tests/world/SolarSystemFixture.h"
#include "tests/world/terrain/TestRocks.h"

#include "src/career/AstronautManager.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The active chunks tile the circle exactly once: in order of start, each begins where the last ended.
void ExpectCoversCircleOnce(const DynamicTerrain& terrain, const char* when) {
    // Starts and sizes are fractions of the full circle, so sixteen chunks of 1/16 would run 0,
    // 0.0625, 0.125 and so on up to 1. A gap or an overlap shows as a start that differs from the
    // previous end.
    std::vector<std::pair<double, double>> spans;
    for (const DynamicChunk* c : terrain.activeChunks)
        spans.emplace_back(c->from, c->from + TerrainModule::GetChunkAngularSize(c->LOD));
    std::sort(spans.begin(), spans.end());
    ASSERT_FALSE(spans.empty()) << when;
    double end = 0.0;
    for (const auto& [from, to] : spans) {
        // The assertion leaves only this helper, so a failure is reported but the calling test
        // goes on.
        ASSERT_NEAR(from, end, 1e-12) << when;
        end = to;
    }
    EXPECT_NEAR(end, 1.0, 1e-12) << when;
}

// Stand-ins for the game's templates: a chunk object with nothing yet, a rock whose first child draws.
struct Templates {
    // Declared first because members are initialised in order: the render fields are registered
    // before the template objects and the sprite renderer exist.
    bool registered = (engine::RenderFields::Register(), true);
    engine::SceneObject* chunk = engine::SceneObject::Create("Chunk Template");
    engine::SceneObject* rock = engine::SceneObject::Create("Rock Template");
    Templates() {
        chunk->SetActive(false);
        rock->SetActive(false);
        rock->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        // It must be the rock's first child, since the rock test reads the colour through
        // GetChild(0).
        engine::SceneObject::Create("Sprite", rock->transform())->AddComponent<engine::SpriteRenderer>();
    }
};

// A rock's place from the planet centre: its chunk's whole-kilometre offset plus its small local position.
Double2 Global(const engine::Transform& rock) {
    // The components are widened to double before they are added. Summed as floats, an offset in
    // the tens of thousands would round away the fine digits of the local position.
    const engine::Vector3 chunk = rock.parent()->localPosition();
    const engine::Vector3 local = rock.localPosition();
    return Double2(chunk.x, chunk.y) + Double2(local.x, local.y);
}

class DynamicTerrainTest : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    Templates templates;

    DynamicTerrain* Make(Planet& planet, Double3 view, std::optional<RockData> rocks = std::nullopt) {
        DynamicTerrain* terrain =
            DynamicTerrain::Create(planet, view, nullptr, 1.0f, 1.0f, "Default", nullptr, true,
                                   templates.chunk, std::move(rocks), templates.rock);
        // The tests run the frame work themselves.
        terrain->SetEnabled(false);
        return terrain;
    }
    // Runs frames until nothing is due.
    static void Settle(DynamicTerrain& terrain) {
        // UpdateChunks returns how much work it did, so zero means settled. The cap of 1000 keeps
        // the loop finite if work keeps coming due.
        for (int i = 0; i < 1000 && terrain.UpdateChunks() > 0; ++i) {
        }
    }
};

TEST_F(DynamicTerrainTest, APlanetWithOneLevelSplitsItsRootsOnce) {
    testing::SolarSystem system{{testing::BareBody("Tiny", 300.0)}};
    Planet& planet = system["Tiny"];
    ASSERT_EQ(planet.GetMaxLOD(), 1);
    DynamicTerrain* terrain = Make(planet, Double3(300.0, 0.0, 0.0));
    Settle(*terrain);
    // Eight roots each split in two, giving 16 active chunks. The roots stay in the full list
    // after splitting, which makes 16 + 8 = 24.
    ASSERT_EQ(terrain->activeChunks.size(), 16u);
    EXPECT_EQ(terrain->allChunks.size(), 24u);
    for (const DynamicChunk* c : terrain->activeChunks) {
        EXPECT_EQ(c->LOD, 1);
        // Infinity means the split test never comes due: these chunks are already at the planet's
        // finest level.
        EXPECT_EQ(c->updateSplit, kInf);
        // No "verticeSize": the fewest points, not billions.
        EXPECT_EQ(c->chunk->mesh->vertexCount(), 11);
    }
    ExpectCoversCircleOnce(*terrain, "tiny");
}

TEST_F(DynamicTerrainTest, SmallMovesInsideTheMarginsRunNoTests) {
    testing::SolarSystem system{{testing::BareBody("Rockball", 50000.0)}};
    Planet& planet = system["Rockball"];
    DynamicTerrain* terrain = Make(planet, Double3(50010.0, 0.0, 0.0));
    Settle(*terrain);
    double margin = kInf;
    for (const DynamicChunk* c : terrain->activeChunks) {
        // A chunk's schedule is written in distance moved, so the difference is how far the view
        // can still travel before that chunk needs a test. A merge counts only while the other
        // half is shown as well.
        margin = std::min(margin, c->updateSplit - terrain->distanceMoved);
        if (c->otherHalf && c->otherHalf->shown)
            margin = std::min(margin, c->updateMerge - terrain->distanceMoved);
    }
    ASSERT_GT(margin, 2.0);
    ASSERT_LT(margin, kInf);
    // The view swings between two points one step apart, so six moves cover 6/8 of the smallest
    // margin even when added up, and no chunk may come due. The last move ends back at the start.
    const double step = margin / 8.0;
    for (int i = 0; i < 6; ++i) {
        terrain->SetViewPosition(Double3(50010.0, i % 2 == 0 ? step : 0.0, 0.0));
        EXPECT_EQ(terrain->UpdateChunks(), 0) << i;
    }
    // Once past the margin the schedule comes due again.
    terrain->SetViewPosition(Double3(50010.0, margin * 4.0, 0.0));
    EXPECT_GT(terrain->UpdateChunks(), 0);
}

TEST_F(DynamicTerrainTest, ANonFinitePointIsIgnoredAndLaterPointsStillSplit) {
    testing::SolarSystem system{{testing::BareBody("Rockball", 50000.0)}};
    Planet& planet = system["Rockball"];
    DynamicTerrain* terrain = Make(planet, Double3(0.0, 200000.0, 0.0));
    Settle(*terrain);
    // A NaN that got into this running distance would stay there, and as comparisons with NaN are
    // false, no chunk would come due again. Hence the exact check after each bad point, with a
    // different coordinate spoiled each time.
    const double moved = terrain->distanceMoved;
    const double nan = std::nan("");
    for (const Double3 p : {Double3(nan, 0.0, 0.0), Double3(0.0, kInf, 0.0), Double3(0.0, 0.0, nan)}) {
        terrain->SetViewPosition(p);
        EXPECT_EQ(terrain->distanceMoved, moved);
    }
    const std::size_t coarse = terrain->activeChunks.size();
    terrain->SetViewPosition(Double3(0.0, 50001.0, 0.0));
    for (int frame = 0; frame < 100; ++frame) terrain->UpdateChunks();
    EXPECT_GT(terrain->activeChunks.size(), coarse);
    ExpectCoversCircleOnce(*terrain, "after NaN");
}

TEST_F(DynamicTerrainTest, RocksAreTheSameOnEveryVisitAndCollectedOnesStayAway) {
    testing::SolarSystem system{{testing::BareBody("Rockball", 50000.0)}};
    Planet& planet = system["Rockball"];
    auto* astronauts = engine::SceneObject::Create("Astronauts")->AddComponent<AstronautManager>();
    auto* surfaceRocks = engine::SceneObject::Create("Rocks")->AddComponent<SurfaceRock>();

    struct Rock {
        double from;
        Double2 position;  // from the planet centre, kept double so the id is exact
        engine::Vector3 scale, euler;
        engine::Color color;
    };
    // Builds a terrain, copies out the rock data and destroys the terrain. Values are copied
    // because the rock objects do not outlive the visit.
    const auto visit = [&] {
        DynamicTerrain* terrain = Make(planet, Double3(50000.0, 0.0, 0.0), testing::TestRocks());
        Settle(*terrain);
        std::vector<Rock> rocks;
        for (const DynamicChunk* c : terrain->activeChunks) {
            // One check for two rules: chunks below the finest level have no rocks, and each chunk
            // at the finest level has at least one.
            EXPECT_EQ(c->rocks.empty(), c->LOD < planet.GetMaxLOD()) << c->LOD;
            for (const auto& r : c->rocks)
                rocks.push_back(
                    {c->from, Global(*r), r->localScale(), r->localEulerAngles(),
                     r->sceneObject()->GetChild(0)->GetComponent<engine::SpriteRenderer>()->color()});
        }
        // The shared registry must hold exactly the rocks of the active chunks, and be empty once
        // the terrain is destroyed, or the next visit would start with stale entries.
        EXPECT_EQ(surfaceRocks->rockInstances.size(), rocks.size());
        engine::DestroyImmediate(terrain->sceneObject());
        EXPECT_TRUE(surfaceRocks->rockInstances.empty());
        return rocks;
    };
    const std::vector<Rock> first = visit();
    ASSERT_GT(first.size(), 3u);
    const std::vector<Rock> second = visit();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without tolerance: a rock's id is derived from its angle, so a visit must
        // reproduce the position exactly for a collected rock to be recognised.
        EXPECT_EQ(second[i].position, first[i].position) << i;
        EXPECT_EQ(second[i].scale, first[i].scale) << i;
        EXPECT_EQ(second[i].euler, first[i].euler) << i;
        EXPECT_EQ(second[i].color, first[i].color) << i;
    }

    const Rock& taken = first[1];
    const double angle = std::atan2(taken.position.y, taken.position.x);
    // Collected ids are kept under the planet's code name, and the angle is taken from the double
    // position so that it yields the same id as the rock itself.
    astronauts->state.collectedRocks[planet.codeName].insert(SurfaceRock::GetRockID(angle, planet));
    const std::vector<Rock> third = visit();
    ASSERT_EQ(third.size(), first.size() - 1);
    // Runs one behind after the skipped rock, so third[1] is compared with first[2]. Leaving one
    // rock out must not change the place or colour of those after it.
    std::size_t j = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i == 1) continue;
        EXPECT_EQ(third[j].position, first[i].position) << i;
        EXPECT_EQ(third[j].color, first[i].color) << i;
        ++j;
    }
}

TEST_F(DynamicTerrainTest, NoRockDataNoRocks) {
    testing::SolarSystem system{{testing::BareBody("Rockball", 50000.0)}};
    auto* surfaceRocks = engine::SceneObject::Create("Rocks")->AddComponent<SurfaceRock>();
    DynamicTerrain* terrain = Make(system["Rockball"], Double3(50000.0, 0.0, 0.0));
    Settle(*terrain);
    for (const DynamicChunk* c : terrain->activeChunks) EXPECT_TRUE(c->rocks.empty());
    EXPECT_TRUE(surfaceRocks->rockInstances.empty());
}

}  // namespace
}  // namespace Tavo
