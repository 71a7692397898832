// Terrain heights of a planet-sized batch through a typical three-line formula with a height map: the
// work behind every terrain chunk and collider strip.
#include "src/world/terrain/FormulaCompiler.h"
#include "src/world/terrain/HeightMap.h"
#include "src/world/terrain/TerrainFormula.h"

#include "src/world_base/PlanetData.h"

#include "src/foundation/logging/NoLogger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A rolling profile of 1024 samples, like the built-in hills.
Tavo::HeightMap Hills() {
    Tavo::HeightMap map;
    map.points.resize(1025);
    for (std::size_t i = 0; i < map.points.size(); ++i)
        map.points[i] = static_cast<float>(0.5 + 0.5 * std::sin(i * 0.037) * std::cos(i * 0.011));
    map.points.back() = map.points.front();
    return map;
}

Tavo::PlanetData Planet(const Tavo::HeightMap& hills) {
    Tavo::PlanetData data;
    data.basics.radius = 300000.0;
    Tavo::TerrainModule terrain;
    terrain.terrainFormula = std::vector<std::string>{
        "OUTPUT = AddHeightMap(Hills, 20000, 800)",
        "AddHeightMap(Hills, 1500, 60)",
        "ClampMinMax(0, 700)",
    };
    terrain.textureFormula = std::vector<std::string>{"OUTPUT = Add(0)"};
    data.terrain = terrain;
    data.hasTerrain = true;
    Tavo::NoLogger log;
    data.terrain->CompileFormulas("Bench", log, Tavo::DifficultyLevel::Normal,
                                  [&hills](const std::string&) { return &hills; });
    return data;
}

void BM_TerrainHeights1001(benchmark::State& state) {
    const Tavo::HeightMap hills = Hills();
    const Tavo::PlanetData data = Planet(hills);
    std::vector<double> points(1001);
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = static_cast<double>(i) / 1000.0;
    // The formula must have run: one height per point, inside the clamp, and not one flat value.
    const std::vector<double> once =
        Tavo::TerrainFormula::GetTerrainHeights(data, points, 0.0, 2.0 * std::numbers::pi);
    const auto [low, high] = std::minmax_element(once.begin(), once.end());
    if (once.size() != points.size() || !(*low >= 0.0) || !(*high <= 700.0) || !(*high > *low)) {
        state.SkipWithError("the formula gave no heights in its range");
        return;
    }
    state.counters["lowest"] = *low;
    state.counters["highest"] = *high;
    for (auto _ : state) {
        std::vector<double> heights =
            Tavo::TerrainFormula::GetTerrainHeights(data, points, 0.0, 2.0 * std::numbers::pi);
        benchmark::DoNotOptimize(heights.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_TerrainHeights1001);

}  // namespace

BENCHMARK_MAIN();
