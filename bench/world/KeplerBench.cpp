// Times the game's Kepler solver against a plain Newton reference over the shared test grid, and reports
// how well each one solves the equation there.
#include "src/world/Kepler.h"

#include "tests/world/KeplerGrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Tavo::KeplerGrid::Point;

// Near e = 1 a plain Newton start diverges, so the comparison leaves 1 <= e < 1.01 out.
std::vector<Point> ComparablePoints() {
    std::vector<Point> points;
    for (const Point& p : Tavo::KeplerGrid::AllPoints()) {
        if (p.e < 1.0 || p.e >= 1.01) points.push_back(p);
    }
    return points;
}

double Ulp(double x) {
    const double a = std::abs(x);
    return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// Newton from M (ellipse) or asinh(M / e) (hyperbola). Stops at a step within 4 ulp of the iterate, before
// a step that no longer shrinks, or after 100 steps.
double PlainNewton(double M, double e) {
    const bool hyperbolic = e >= 1.0;
    double x = hyperbolic ? std::asinh(M / e) : M;
    double previous = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 100; ++i) {
        const double step = hyperbolic ? (e * std::sinh(x) - x - M) / (e * std::cosh(x) - 1.0)
                                       : (x - e * std::sin(x) - M) / (1.0 - e * std::cos(x));
        if (!(std::abs(step) < std::abs(previous))) break;
        x -= step;
        if (std::abs(step) <= 4.0 * Ulp(x)) break;
        previous = step;
    }
    return x;
}

double GameSolver(double M, double e) {
    return Tavo::Kepler::GetEccentricAnomaly(M, e);
}

// Largest |residual| over one turn of an ellipse, and largest |residual| / max(|M|, 1) over all points.
template <class Solver>
void ReportResiduals(benchmark::State& state, const std::vector<Point>& points, Solver solve) {
    double oneTurn = 0.0;
    double scaled = 0.0;
    for (const Point& p : points) {
        const double r = std::abs(Tavo::KeplerGrid::Residual(p.e, p.meanAnomaly, solve(p.meanAnomaly, p.e)));
        if (p.e < 1.0 && std::abs(p.meanAnomaly) <= 2.0 * Tavo::KeplerGrid::kPi)
            oneTurn = std::max(oneTurn, r);
        scaled = std::max(scaled, r / std::max(std::abs(p.meanAnomaly), 1.0));
    }
    state.counters["max_resid_one_turn"] = oneTurn;
    state.counters["max_resid_scaled"] = scaled;
}

template <class Solver>
void SolveGrid(benchmark::State& state, Solver solve) {
    const std::vector<Point> points = ComparablePoints();
    for (auto _ : state) {
        for (const Point& p : points) benchmark::DoNotOptimize(solve(p.meanAnomaly, p.e));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
    ReportResiduals(state, points, solve);
}

void BM_KeplerGame(benchmark::State& state) {
    SolveGrid(state, GameSolver);
}
void BM_KeplerPlainNewton(benchmark::State& state) {
    SolveGrid(state, PlainNewton);
}

BENCHMARK(BM_KeplerGame);
BENCHMARK(BM_KeplerPlainNewton);

}  // namespace

BENCHMARK_MAIN();
