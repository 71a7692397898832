// Rebuilding a 48-sample curve pipe (a nose cone): outline, cuts, decomposition into convex pieces and the
// surface chains, with the reduced physics outline on and, as the plain reference, off. Before timing,
// both are checked to give the same full outline and the reduced one is checked to keep its corners.
#include "bench/parts/NoseCone.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using engine::Vector2;

using bench_parts::ConePart;
using bench_parts::MakeCone;

void Check(const ConePart& reduced, const ConePart& full) {
    const auto& a = reduced.pipe->polygon->vertices();
    const auto& b = full.pipe->polygon->vertices();
    if (reduced.pipe->pipe->points.size() != 48 || a.size() != b.size()) {
        std::fprintf(stderr, "the pipes do not have 48 cross-sections each\n");
        std::exit(1);
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            std::fprintf(stderr, "the full outlines differ at point %zu\n", i);
            std::exit(1);
        }
    const auto& fast = reduced.pipe->polygonFast->vertices();
    if (fast.size() >= a.size() || fast.front() != a.front() || fast.back() != a.back()) {
        std::fprintf(stderr, "the reduced outline is not a reduction (%zu of %zu points)\n", fast.size(),
                     a.size());
        std::exit(1);
    }
    if (full.pipe->polygonFast != full.pipe->polygon) {
        std::fprintf(stderr, "without reduction the physics outline should be the full one\n");
        std::exit(1);
    }
}

void Rebuild(benchmark::State& state, bool reduce) {
    engine::HeadlessDriver driver;
    const ConePart cone = MakeCone(reduce);
    {
        const ConePart other = MakeCone(!reduce);
        Check(reduce ? cone : other, reduce ? other : cone);
    }
    for (auto _ : state) {
        cone.pipe->Output();
        benchmark::DoNotOptimize(cone.surface->surfaces().data());
    }
    state.counters["pieces"] = static_cast<double>(cone.pipe->polygon->convexPolygons().size());
    state.counters["fast_pieces"] = static_cast<double>(cone.pipe->polygonFast->convexPolygons().size());
    state.counters["fast_points"] = static_cast<double>(cone.pipe->polygonFast->vertices().size());
}

void CurvePipeOutputReduced(benchmark::State& state) {
    Rebuild(state, true);
    state.SetLabel("ours: with the reduced physics outline");
}
// The reference: the same code with the reduction off.
void CurvePipeOutputFull(benchmark::State& state) {
    Rebuild(state, false);
    state.SetLabel("reference: the same rebuild without reduction");
}

}  // namespace

BENCHMARK(CurvePipeOutputReduced)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurvePipeOutputFull)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
