// Times the orbit work that runs per physics step and per trajectory update: building an orbit from a
// state vector, one GetLocation call, and the encounter search of a Moon transfer.
#include "src/world/Orbit.h"
#include "tests/world/SolarSystemFixture.h"

#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace Tavo;

struct World {
    engine::HeadlessDriver driver;
    testing::SolarSystem system{testing::EarthAndMoon(testing::MoonTransfer::MoonArgDegrees())};
    Planet& earth = system["Earth"];
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_OrbitFromStateVector(benchmark::State& state) {
    World& world = TheWorld();
    const double r = 500000.0;
    const Location start(0.0, &world.earth, Double2(r, 0.0),
                         Double2(0.0, 1.1 * std::sqrt(world.earth.mass / r)));
    for (auto _ : state) {
        Orbit orbit(start, true, false);
        benchmark::DoNotOptimize(orbit.periapsisPassageTime);
    }
}
BENCHMARK(BM_OrbitFromStateVector);

void BM_GetLocation(benchmark::State& state) {
    World& world = TheWorld();
    const double r = 500000.0;
    const Location start(0.0, &world.earth, Double2(r, 0.0),
                         Double2(0.0, state.range(0) / 100.0 * std::sqrt(world.earth.mass / r)));
    bool success = false;
    auto orbit = Orbit::TryCreateOrbit(start, true, false, success);
    double t = 0.0;
    for (auto _ : state) {
        t += 0.02;  // a new time every call, as one physics step each
        benchmark::DoNotOptimize(orbit->GetLocation(t).position);
    }
    state.SetLabel("speed factor " + std::to_string(state.range(0)) + "%, ecc " + std::to_string(orbit->ecc));
}
BENCHMARK(BM_GetLocation)->Arg(100)->Arg(130)->Arg(136)->Arg(141);

void BM_MoonTransferEncounterSearch(benchmark::State& state) {
    World& world = TheWorld();
    const Location start = testing::MoonTransfer::Start(world.earth);
    for (auto _ : state) {
        Orbit orbit(start, true, true);
        if (orbit.pathType != PathType::Encounter) state.SkipWithError("no encounter found");
        benchmark::DoNotOptimize(orbit.orbitEndTime);
    }
}
BENCHMARK(BM_MoonTransferEncounterSearch);

}  // namespace

BENCHMARK_MAIN();
