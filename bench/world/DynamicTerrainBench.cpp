// One frame of a dynamic terrain under a view descending and travelling at 2 km/s, beside building the
// chunk set it ends with directly: every chunk's outline and mesh made from scratch.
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
}

void BM_DynamicTerrainFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.terrain->activeChunks.size());
    }
}
BENCHMARK(BM_DynamicTerrainFrame);

void BM_BuildFinalChunkSetDirectly(benchmark::State& state) {
    const Planet& planet = TheScene().planet;
    const auto& set = FinalChunks();
    for (auto _ : state) {
        std::size_t vertices = 0;
        for (const auto& [from, LOD] : set) vertices += BuildDirectly(planet, from, LOD)->vertices().size();
        benchmark::DoNotOptimize(vertices);
    }
}
BENCHMARK(BM_BuildFinalChunkSetDirectly);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
