#pragma once
#include <benchmark/benchmark.h>

namespace Tavo {

// The main of a benchmark that first checks both ways it times compute the same thing: a failing check
// exits before any timing, so a wrong result never gets a number.
inline int RunCheckedBenchmarks(int argc, char** argv, void (*check)()) {
    benchmark::Initialize(&argc, argv);
    check();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace Tavo
