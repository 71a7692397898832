// Loading the built-in solar system as world entry does: reading every planet file and height map,
// scaling, compiling the terrain formulas and building the bodies.
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/GeneratedAssets.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

namespace {

void BuiltInSystem(benchmark::State& state) {
    engine::HeadlessDriver driver;
    auto* loader = engine::SceneObject::Create("Loader", nullptr, &driver.scene())
                       ->AddComponent<Tavo::SolarSystemLoader>();
    const Tavo::WorldSettings settings;
    Tavo::GeneratedAssets::AddResourceRoot();
    for (auto _ : state) {
        // Fresh resources each time, so the files are read as on a first world entry.
        engine::Resources::Clear();
        Tavo::StringLog log;
        bool ok = false;
        loader->LoadSolarSystem(settings, log, [&](bool success) { ok = success; });
        if (!ok || !log.Text().empty()) state.SkipWithError("the built-in system did not load cleanly");
        benchmark::DoNotOptimize(loader->planets.size());
    }
}
BENCHMARK(BuiltInSystem)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
