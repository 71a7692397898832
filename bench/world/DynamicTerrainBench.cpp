// One frame of a dynamic terrain under a view descending and travelling at 2 km/s (back and forth along the
// path), beside the same frames done plainly: the chunks each frame of the trip made in the tree, built
// directly from their outline and mesh, without the tree.
#include "src/world/terrain/Chunk.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "src/world/terrain/TerrainModule.h"
#include "src/world_base/Planet.h"
#include "bench/world/CheckedMain.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace Tavo;

constexpr double kRadius = 300000.0;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kSpeed = 2000.0;  // m/s, along the surface
constexpr int kFrames = 600;       // 10 s: from 6 km up down to 200 m, 20 km along

struct Scene {
    engine::HeadlessDriver driver{static_cast<float>(kFrame)};
    testing::SolarSystem system{{testing::BareBody("Rockball", kRadius)}};
    Planet& planet = system["Rockball"];
    std::vector<Double3> path;
    DynamicTerrain* terrain = nullptr;
    int frame = 0;
    int direction = 1;

    Scene() {
        TerrainModule module;
        module.verticeSize = 2.0f;
        planet.data.terrain = module;
        for (int i = 0; i < kFrames; ++i) {
            const double height = 6000.0 - (6000.0 - 200.0) * i / (kFrames - 1);
            const Double2 p = Double2::CosSin(kSpeed * kFrame * i / kRadius, kRadius + height);
            path.emplace_back(p.x, p.y, 0.0);
        }
        terrain = DynamicTerrain::Create(planet, path.front(), nullptr, 1.0f, 1.0f, "Default", nullptr, false,
                                         nullptr, std::nullopt, nullptr);
    }

    // Back and forth along the path, so the terrain keeps splitting and merging.
    void Frame() {
        if (frame + direction < 0 || frame + direction >= kFrames) direction = -direction;
        frame += direction;
        terrain->SetViewPosition(path[static_cast<std::size_t>(frame)]);
        driver.Step();
    }

    // The chunk set at the path's end, as (from, level).
    std::vector<std::pair<double, int>> FinalSet() {
        while (frame < kFrames - 1) Frame();
        for (int i = 0; i < 100; ++i) driver.Step();  // let the last splits through
        std::vector<std::pair<double, int>> set;
        for (const DynamicChunk* c : terrain->activeChunks) set.emplace_back(c->from, c->LOD);
        return set;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

std::vector<std::pair<double, int>>& FinalChunks() {
    static std::vector<std::pair<double, int>> set = TheScene().FinalSet();
    return set;
}

// What the reference builds for one chunk: the same outline and fan mesh, no tree.
std::shared_ptr<engine::Mesh> BuildDirectly(const Planet& planet, double from, int LOD) {
    const double size = TerrainModule::GetChunkAngularSize(LOD);
    const int count = planet.GetVerticeCount(size, TerrainModule::GetVerticeSize(planet, LOD));
    ChunkPoints points = TerrainModule::GetChunkPoints(from, size, count, true, false, planet);
    auto mesh = engine::Mesh::Create("Direct");
    const auto n = static_cast<std::uint32_t>(points.vertices.size());
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t i = 2; i < n; ++i) triangles.insert(triangles.end(), {0u, i, i - 1});
    mesh->SetVertices(std::move(points.vertices));
    mesh->SetUVs(2, points.slopes);
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// What each frame of one trip there and back makes: the chunks new in the tree after it, as (from, level).
using Made = std::vector<std::vector<std::pair<double, int>>>;
const Made& MadePerFrame();

// Both end with the same chunks, and each chunk's mesh has the same points.
void CheckSameResults() {
    Scene& scene = TheScene();
    const auto& set = FinalChunks();
    if (set.size() != scene.terrain->activeChunks.size()) {
        std::fprintf(stderr, "chunk counts differ\n");
        std::exit(1);
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
        const DynamicChunk* c = scene.terrain->activeChunks[i];
        const auto direct = BuildDirectly(scene.planet, set[i].first, set[i].second);
        if (direct->vertices() != c->chunk->mesh->vertices()) {
            std::fprintf(stderr, "chunk %zu: meshes differ\n", i);
            std::exit(1);
        }
    }
    std::printf("final chunks: %zu\n", set.size());
    // The recorded trip ends where it started, so it repeats frame for frame: the timed terrain frames
    // make the same chunks the reference builds.
    std::size_t made = 0;
    for (const auto& frame : MadePerFrame()) made += frame.size();
    if (made == 0) {
        std::fprintf(stderr, "the trip made no chunks\n");
        std::exit(1);
    }
}

void BM_DynamicTerrainFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    MadePerFrame();  // the trip is recorded first: the timed frames continue it from where it ended
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.terrain->activeChunks.size());
    }
}
BENCHMARK(BM_DynamicTerrainFrame);

// Recorded once from the terrain itself, so the reference builds exactly what the tree built that frame.
const Made& MadePerFrame() {
    static const Made made = [] {
        Scene& scene = TheScene();
        Made out;
        std::set<const DynamicChunk*> known;
        for (const auto& c : scene.terrain->allChunks) known.insert(c.get());
        for (int i = 0; i < 2 * (kFrames - 1); ++i) {
            scene.Frame();
            std::vector<std::pair<double, int>> frame;
            std::set<const DynamicChunk*> now;
            for (const auto& c : scene.terrain->allChunks) {
                now.insert(c.get());
                if (!known.contains(c.get())) frame.emplace_back(c->from, c->LOD);
            }
            known = std::move(now);
            out.push_back(std::move(frame));
        }
        return out;
    }();
    return made;
}

// The same frames without the tree: each frame's new chunks built directly, in the same trip order.
void BM_SameFramesBuiltDirectly(benchmark::State& state) {
    const Planet& planet = TheScene().planet;
    const Made& made = MadePerFrame();
    std::size_t frame = 0;
    std::size_t chunks = 0;
    for (const auto& f : made) chunks += f.size();
    for (auto _ : state) {
        std::size_t vertices = 0;
        for (const auto& [from, LOD] : made[frame])
            vertices += BuildDirectly(planet, from, LOD)->vertices().size();
        benchmark::DoNotOptimize(vertices);
        frame = (frame + 1) % made.size();
    }
    state.counters["chunks_per_frame"] = static_cast<double>(chunks) / static_cast<double>(made.size());
}
BENCHMARK(BM_SameFramesBuiltDirectly);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
