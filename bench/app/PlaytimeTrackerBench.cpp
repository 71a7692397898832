// The play-time tracker's frame between ticks, beside the plain read of the two clocks it looks at. Between
// ticks the frame should cost no more than those reads: no file is touched.
#include "src/app/services/PlaytimeTracker.h"
#include "src/foundation/util/LocalClock.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// The frame step the engine calls, reachable from here.
class FramedTracker : public Tavo::PlaytimeTracker {
public:
    using Tavo::PlaytimeTracker::Update;
};

void PlaytimeTracker_FrameBetweenTicks(benchmark::State& state) {
    engine::testing::ScopedDataFolder data;
    engine::Log::SetDefaultSinkEnabled(false);
    {
        engine::HeadlessDriver driver;  // unscaled time stays at 0 while no frame runs: no tick comes
        auto* tracker = engine::SceneObject::Create("Tracker")->AddComponent<FramedTracker>();
        tracker->Update();  // the first frame's session
        const Tavo::PlaytimeTracker::Data before = Tavo::PlaytimeTracker::GetPlaytime();
        for (auto _ : state) tracker->Update();
        // Checked once: the frames counted nothing more.
        if (!(Tavo::PlaytimeTracker::GetPlaytime() == before) || before.sessionCount != 1) {
            std::fprintf(stderr, "the tracker counted between ticks\n");
            std::abort();
        }
    }
    engine::Log::SetDefaultSinkEnabled(true);
}

void Reference_ReadTwoClocks(benchmark::State& state) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        const float unscaled = engine::Time::unscaledTime();
        const std::int64_t local = Tavo::LocalClock::NowTicks();
        benchmark::DoNotOptimize(unscaled);
        benchmark::DoNotOptimize(local);
        sum += local > 0 ? 1 : 0;
    }
    if (sum != static_cast<std::int64_t>(state.iterations())) {
        std::fprintf(stderr, "the local clock read no time\n");
        std::abort();
    }
}

}  // namespace

BENCHMARK(PlaytimeTracker_FrameBetweenTicks);
BENCHMARK(Reference_ReadTwoClocks);
BENCHMARK_MAIN();
