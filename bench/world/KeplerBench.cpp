// Times the game's Kepler solver against a plain Newton reference over the shared test grid, and reports
// how well each one solves the equation there.
#include "src/world/Kepler.h"

#include "tests/world/KeplerGrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Tavo::KeplerGrid::Point;

// The near-parabolic band 1 <= e < 1.01 stays out: the game's hyperbolic solver takes hundreds of steps
// there by its definition, which no orbit the game builds reaches.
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

// Newton kept inside a bracket of the root, bisecting whenever a step would leave it. Kepler's equation
// rises monotonically in the anomaly, and the root lies in [M - e, M + e] for an ellipse and between
// asinh(M / e) and asinh(M / (e - 1)) for a hyperbola. Stops at a step within 4 ulp of the iterate, at a
// Newton step no smaller than the one before (rounding noise: the iterate is as good as it gets), or
// after 200 steps.
double PlainNewton(double M, double e) {
    const bool hyperbolic = e >= 1.0;
    const auto f = [&](double x) { return hyperbolic ? e * std::sinh(x) - x - M : x - e * std::sin(x) - M; };
    const auto slope = [&](double x) { return hyperbolic ? e * std::cosh(x) - 1.0 : 1.0 - e * std::cos(x); };
    double lo = hyperbolic ? std::asinh(M / e) : M - e;
    double hi = hyperbolic ? std::asinh(M / (e - 1.0)) : M + e;
    if (lo > hi) std::swap(lo, hi);  // negative M on a hyperbola
    double x = hyperbolic ? std::asinh(M / e) : M;
    double previous = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 200; ++i) {
        const double value = f(x);
        if (value == 0.0) break;
        (value < 0.0 ? lo : hi) = x;
        double next = x - value / slope(x);
        const bool bisect = !(next >= lo && next <= hi);
        if (bisect) next = 0.5 * (lo + hi);
        const double step = std::abs(next - x);
        if (!bisect && !(step < previous)) break;
        x = next;
        if (step <= 4.0 * Ulp(x)) break;
        if (!bisect) previous = step;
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
    // Both sides must solve the equation to the grid's accuracy everywhere, or the times compare nothing.
    for (const Point& p : points) {
        const double residual = Tavo::KeplerGrid::Residual(p.e, p.meanAnomaly, solve(p.meanAnomaly, p.e));
        if (!Tavo::KeplerGrid::WithinTolerance(p.e, p.meanAnomaly, residual)) {
            state.SkipWithError("a point misses the grid tolerance");
            return;
        }
    }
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
