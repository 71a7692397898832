// Splitting part outlines into convex pieces: our reflex-corner splitter (every part outline, when its
// shape is made) beside the engine's ear-clipping splitter for physics colliders (at most 8 corners a
// piece), on the same random simple outlines of 8 to 64 points. Before timing, both are checked to tile
// each outline exactly with convex, counter-clockwise pieces; the counters give pieces per outline.
#include "src/parts/geometry/PolygonDecomposer.h"
#include "src/parts/geometry/Vertices.h"

#include "tests/parts/geometry/RandomOutlines.h"

#include "engine/math/Random.h"
#include "engine/physics/PolygonDecomposition.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using engine::Vector2;
using Outline = std::vector<Vector2>;

constexpr int kOutlinesPerSize = 64;

std::vector<Outline> Outlines(int points) {
    engine::Random random(points);
    std::vector<Outline> outlines;
    for (int k = 0; k < kOutlinesPerSize; ++k)
        outlines.push_back(Tavo::testing::RandomSimpleOutline(random, points));
    return outlines;
}

float Area(std::span<const Vector2> points) {
    return Tavo::Vertices(points).GetSignedArea();
}

// Pieces that are convex, counter-clockwise and sum to the outline's area, or the run stops.
void CheckTiling(const Outline& outline, const std::vector<std::vector<Vector2>>& pieces, const char* who) {
    float sum = 0.0f;
    for (const std::vector<Vector2>& piece : pieces) {
        for (std::size_t k = 0; k < piece.size(); ++k)
            if (Tavo::PolygonDecomposer::Area(piece[k], piece[(k + 1) % piece.size()],
                                              piece[(k + 2) % piece.size()]) < -1e-4f) {
                std::fprintf(stderr, "%s: a piece is not convex\n", who);
                std::exit(1);
            }
        sum += Area(piece);
    }
    if (std::fabs(sum - Area(outline)) > 1e-4f * Area(outline)) {
        std::fprintf(stderr, "%s: pieces cover %g of an outline of %g\n", who, sum, Area(outline));
        std::exit(1);
    }
}

std::vector<std::vector<Vector2>> OurPieces(const Outline& outline) {
    std::vector<std::vector<Vector2>> pieces;
    for (const Tavo::ConvexPolygon& piece : Tavo::PolygonDecomposer::Decompose(outline))
        pieces.push_back(piece.vertices());
    return pieces;
}

std::vector<std::vector<Vector2>> EnginePieces(const Outline& outline) {
    std::vector<std::vector<Vector2>> pieces;
    engine::PolygonDecomposition::Decompose(outline, 8, pieces);
    return pieces;
}

template <class Split>
double CheckedPieceCount(const std::vector<Outline>& outlines, Split split, const char* who) {
    double count = 0;
    for (const Outline& outline : outlines) {
        const std::vector<std::vector<Vector2>> pieces = split(outline);
        CheckTiling(outline, pieces, who);
        count += static_cast<double>(pieces.size());
    }
    return count / static_cast<double>(outlines.size());
}

void Report(benchmark::State& state, double piecesPerOutline) {
    const auto outlines = static_cast<double>(state.iterations() * kOutlinesPerSize);
    state.SetItemsProcessed(state.iterations() * kOutlinesPerSize);
    state.counters["pieces_per_outline"] = piecesPerOutline;
    state.counters["time_per_outline"] =
        benchmark::Counter(outlines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PolygonDecomposerDecompose(benchmark::State& state) {
    const std::vector<Outline> outlines = Outlines(static_cast<int>(state.range(0)));
    const double pieces = CheckedPieceCount(outlines, OurPieces, "PolygonDecomposer");
    for (auto _ : state)
        for (const Outline& outline : outlines)
            benchmark::DoNotOptimize(Tavo::PolygonDecomposer::Decompose(outline));
    Report(state, pieces);
    state.SetLabel("ours: reflex-corner splitting");
}
BENCHMARK(PolygonDecomposerDecompose)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void EngineEarClipping(benchmark::State& state) {
    const std::vector<Outline> outlines = Outlines(static_cast<int>(state.range(0)));
    const double pieces = CheckedPieceCount(outlines, EnginePieces, "PolygonDecomposition");
    std::vector<std::vector<Vector2>> buffer;
    for (auto _ : state)
        for (const Outline& outline : outlines) {
            engine::PolygonDecomposition::Decompose(outline, 8, buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    Report(state, pieces);
    state.SetLabel("reference: the engine's ear clipping");
}
// The reference: the engine's ear clipping, which the physics colliders use.
BENCHMARK(EngineEarClipping)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
