// Joint generation for designs of 100 and 500 parts: the game's grid search beside a plain loop over all
// pairs doing the same tests (grown-bounds overlap, touching surfaces, overlapping outlines). Both collect
// the parts' world shapes inside the timed loop. The design is a wall of boxes of mixed widths stacked in
// rows, with a wide plate every tenth row holding small sunk boxes, so most parts touch two to four
// others and a few span the grid.
// Checked once, before timing: both find the same joints.
#include "bench/world/CheckedMain.h"
#include "src/world/RocketManager.h"
#include "tests/world/JointParts.h"

#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::JointParts;

constexpr int kColumns = 10;

struct Design {
    engine::HeadlessDriver driver;
    std::vector<Part*> parts;

    explicit Design(int count) {
        for (int i = 0; i < count; ++i) {
            const int row = i / kColumns;
            const int column = i % kColumns;
            if (row % 10 == 9) {
                // A plate as wide as the row, the row's other parts small boxes sunk into it.
                if (column == 0)
                    parts.push_back(JointParts::MakeBox({0, static_cast<float>(row)}, {20, 1}));
                else
                    parts.push_back(JointParts::MakeBox(
                        {2.0f * static_cast<float>(column), static_cast<float>(row) + 0.25f}, {0.5f, 0.5f}));
                continue;
            }
            // Widths 1.5 and 2.5 alternate, shifted on odd rows, so rows overlap their neighbours unevenly.
            const float shift = row % 2 == 0 ? 0.0f : 0.5f;
            parts.push_back(
                JointParts::MakeBox({shift + 2.0f * static_cast<float>(column), static_cast<float>(row)},
                                    {column % 2 == 0 ? 1.5f : 2.5f, 1}));
        }
    }
};

void Check() {
    for (int count : {100, 500}) {
        Design design(count);
        const auto ours = JointParts::Pairs(design.parts, RocketManager::GenerateJoints(design.parts));
        const auto plain = JointParts::Pairs(design.parts, JointParts::AllPairs(design.parts).Joints());
        if (ours != plain || ours.size() < static_cast<std::size_t>(count)) {
            std::fprintf(stderr, "joints differ at %d parts: %zu vs %zu\n", count, ours.size(), plain.size());
            std::exit(1);
        }
        std::fprintf(stderr, "%d parts: %zu joints\n", count, ours.size());
    }
}

void GameGenerateJoints(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RocketManager::GenerateJoints(design.parts));
}

void PlainAllPairs(benchmark::State& state) {
    Design design(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(JointParts::AllPairs(design.parts).Joints());
}

BENCHMARK(GameGenerateJoints)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainAllPairs)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
