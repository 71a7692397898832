// The part of an autosave the game waits for, on a world save of 100 rockets of 50 parts each: the
// saving cache's copy kept and its job queued (the write runs on the save worker, outside the timing),
// beside a plain deep copy of the same record.
#include "bench/world/BigWorldSave.h"
#include "bench/world/CheckedMain.h"

#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/Base.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Tavo;

// A world open in a temporary data folder with the cache beside it, for the whole run.
struct OpenWorld {
    OpenWorld() {
        root =
            (std::filesystem::temp_directory_path() / ("kestrel-cache-bench-" + std::to_string(::getpid())))
                .string();
        std::filesystem::create_directories(root);
        setenv("KESTREL_DATA_DIR", root.c_str(), 1);
        object = engine::SceneObject::Create("World Base");
        auto* manager = object->AddComponent<WorldEntryManager>();
        manager->paths = std::make_shared<WorldReference>("Bench");
        manager->settings = std::make_shared<WorldSettings>();
        manager->insideWorld.SetValue(true);
        Base::worldBase = manager;
        cache = object->AddComponent<SavingCache>();
    }
    ~OpenWorld() {
        engine::DestroyImmediate(object);
        std::filesystem::remove_all(root);
    }
    std::string root;
    engine::HeadlessDriver driver;
    engine::SceneObject* object = nullptr;
    SavingCache* cache = nullptr;
};

OpenWorld& World() {
    static OpenWorld world;
    return world;
}

// The plain way: every list of the record copied, rockets and parts included.
WorldSave DeepCopy(const WorldSave& save) {
    WorldSave copy = save;
    copy.rockets = std::make_shared<std::vector<RocketSave>>(*save.rockets);
    return copy;
}

std::string Stored(const WorldSave& save) {
    return JsonFiles::ToJson(save.state) + JsonFiles::ToJson(*save.rockets) +
           JsonFiles::ToJson(*save.branches);
}

void CheckSameResults() {
    SavingCache& cache = *World().cache;
    cache.SaveWorldPersistent(BigWorldSave(), true, true, true, false);
    StringLog log;
    const std::string kept = Stored(cache.LoadWorldPersistent(log, true, true));
    SavingCache::WaitForSaves();
    cache.OnWorldExit();
    const std::string written = Stored(cache.LoadWorldPersistent(log, true, true));
    const std::string plain = Stored(DeepCopy(BigWorldSave()));
    if (kept != plain || written != plain) {
        std::fprintf(stderr, "the cache's save differs from the plain copy\n");
        std::exit(1);
    }
}

void SavingCache_SaveWorldPersistent(benchmark::State& state) {
    SavingCache& cache = *World().cache;
    for (auto _ : state) {
        cache.SaveWorldPersistent(BigWorldSave(), true, true, true, false);
        // The worker writes while the clock is stopped.
        state.PauseTiming();
        SavingCache::WaitForSaves();
        state.ResumeTiming();
    }
}
// Each iteration waits for a whole write of the save outside the timing, so the count is fixed.
BENCHMARK(SavingCache_SaveWorldPersistent)->Unit(benchmark::kMicrosecond)->Iterations(40);

void Reference_DeepCopy(benchmark::State& state) {
    for (auto _ : state) {
        WorldSave copy = DeepCopy(BigWorldSave());
        benchmark::DoNotOptimize(copy.rockets->size());
    }
}
BENCHMARK(Reference_DeepCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
    return result;
}
