// Times the transfer planners the map runs every frame while a target is set, each beside the same search
// written straight through (no callbacks, tree or std::function); the searches alone beside a loop making
// the same candidates; and the closest-approach functions over random pairs beside their formulas inline
// over flat arrays. Every pair is checked once for the same bits before anything is timed.
#include "bench/world/CheckedMain.h"
#include "bench/world/PlainTransferPlanning.h"

#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/EscapeAngleSearch.h"
#include "src/world/maps/FlybyTimeData.h"
#include "src/world/maps/FlybyWindow.h"
#include "src/world/maps/InterplanetaryTransfer.h"
#include "src/world/maps/LocalTransfer.h"
#include "src/world/maps/OrbitPathTree.h"
#include "src/world/maps/VelocitySearch.h"

#include "src/foundation/util/MathUtility.h"
#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "tests/world/maps/TransferFixtures.h"

#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Tavo;
using namespace Tavo::plain;

// The text callback handed to the planners, which the reference searches do without.
std::string Label() {
    return "Encounter";
}

// The inputs shared by the checks and the benchmarks. Members are built in the order they are
// declared, so the fixtures must stay above the locations and orbits that are computed from them.
struct World {
    engine::HeadlessDriver driver;
    testing::LocalTransferFixture local;
    testing::SolarTransferFixture solar;

    // Local: the craft on r1 at t0, the target at the Hohmann lead.
    Location craft = local.CircleLocation(local.kR1, 0.3, 1000.0);
    // Made with the same radius, angle and time as the location above, so both describe one craft.
    std::shared_ptr<Orbit> craftOrbit = local.Circle(local.kR1, 0.3, 1000.0);
    std::shared_ptr<Orbit> target =
        local.Circle(local.kR2, 0.3 + local.HohmannLead(local.kR1, local.kR2), 1000.0);

    // Interplanetary: the parking orbit, Mars at its Hohmann lead.
    std::shared_ptr<Orbit> parking = solar.ParkingOrbit(1.0, -1);
    Location parkingLocation = solar.Parking(0.0, -1);
    // A quarter of the radius of Mars's sphere of influence. Planner and reference must get the
    // same tolerance, or their searches could settle on different orbits.
    double marsTolerance = 0.25 * solar.mars.SOI;
};

// Built on the first call, so the driver and the fixtures exist only once main is running.
World& TheWorld() {
    static World world;
    return world;
}

// Marked as never returning, so the code after a failed test may rely on what was tested, such as
// a pointer not being null.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(1);
}

// ---- The planners ----

std::vector<OrbitPathNode> OurPlanTransfer(World& w) {
    // A fresh tree for each call: no path found earlier can be returned, and the cost of filling
    // the tree is part of the time measured.
    OrbitPathTree tree;
    LocalTransfer::PlanTransfer(w.craft, w.craftOrbit, w.target, Label, w.local.kTolerance, tree);
    return tree.GetCheapestPath();
}

std::vector<OrbitPathNode> OurPlanFromLocation(World& w) {
    OrbitPathTree tree;
    InterplanetaryTransfer::PlanFromLocation(w.parkingLocation, w.solar.mars.orbit, Label, false,
                                             w.marsTolerance, tree);
    return tree.GetCheapestPath();
}

std::vector<OrbitPathNode> OurPlanFromOrbit(World& w) {
    OrbitPathTree tree;
    InterplanetaryTransfer::PlanFromOrbit(w.parking, 0.0, w.solar.mars.orbit, Label, false, 0.0,
                                          w.marsTolerance, tree);
    return tree.GetCheapestPath();
}

// ---- Random pairs for the closest-approach functions ----

constexpr int kPairs = 10000;

struct Pairs {
    std::vector<std::shared_ptr<Orbit>> a, b;
    // The same orbits as flat arrays: semi-latus rectum, eccentricity, argument, semi-major axis, periapsis.
    struct Flat {
        // Parallel arrays: index i in all five belongs to one orbit, the same one as a[i] or b[i]
        // in the pointer lists. Add appends to each of them, which keeps their lengths equal.
        std::vector<double> p, e, w, sma, rp;
        void Add(const Orbit& o) {
            p.push_back(o.slr);
            e.push_back(o.ecc);
            w.push_back(o.arg);
            sma.push_back(o.sma);
            rp.push_back(o.periapsis);
        }
    } flatA, flatB;
};

// The orbits point to the planet inside TheWorld. That object is completed first, while this one
// is being built, so it is also destroyed last and the pointers stay valid.
Pairs& ThePairs() {
    static Pairs pairs = [] {
        World& w = TheWorld();
        Pairs made;
        // The fixed seed repeats the same pairs on every run of a build, so that timings can be
        // compared.
        std::mt19937_64 random(55);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const auto orbit = [&] {
            // Periapsis lies between 350,000 and 850,000 and apoapsis between one and four times
            // that. With both draws at 0.5 they are 600,000 and 1,500,000, giving a semi-major
            // axis of 1,050,000 and an eccentricity of 900,000 / 2,100,000 = 0.43. The
            // eccentricity can't pass 3 / 5, so every orbit is an ellipse. The argument ranges
            // over -4 to 4, beyond half a turn either way, which puts the angle wrapping to use.
            const double periapsis = 350000.0 + 500000.0 * unit(random);
            const double apoapsis = periapsis * (1.0 + 3.0 * unit(random));
            return std::make_shared<Orbit>(
                (periapsis + apoapsis) / 2.0, (apoapsis - periapsis) / (apoapsis + periapsis),
                (unit(random) * 2.0 - 1.0) * 4.0, 1, &w.local.planet, PathType::Eternal, nullptr);
        };
        for (int i = 0; i < kPairs; ++i) {
            made.a.push_back(orbit());
            made.b.push_back(orbit());
            // The numbers are copied from the finished orbit, not from the random draws, so the
            // inline formulas start from the very bits the orbit holds.
            made.flatA.Add(*made.a.back());
            made.flatB.Add(*made.b.back());
        }
        return made;
    }();
    return pairs;
}

// Brings an angle into -pi to pi by whole turns: 8 becomes 8 - 6.283 = 1.717. More than one turn
// may be needed, as a sum of angles here can pass 10. Another way of wrapping could round
// differently and fail the comparison of bits.
double Wrap(double angle) {
    while (angle > kPi) angle -= 2.0 * kPi;
    while (angle < -kPi) angle += 2.0 * kPi;
    return angle;
}

// One orbit's numbers by value. The order of the fields matters, because At fills them by
// position.
struct Conic {
    double p, e, w, sma, rp;
};

Conic At(const Pairs::Flat& f, int i) {
    return {f.p[i], f.e[i], f.w[i], f.sma[i], f.rp[i]};
}

// On a conic the radius is a linear function of x and y, so its points (x, y, r) lie in one plane.
// The planes of two conics meet in a line on which both have the same radius. Seen from above,
// that line cuts ellipse a in two points or passes it by; the angle returned is that of the middle
// between the two solutions, which exists in both cases.
double InlineClosestApproachAngle(const Conic& a, const Conic& b) {
    // (x, y, r) at true anomalies -90°, 0°, +90°, turned by the argument: (0, -p), (rp, 0), (0, p).
    const double ca = std::cos(a.w), sa = std::sin(a.w);
    const double cb = std::cos(b.w), sb = std::sin(b.w);
    const double a0x = a.p * sa, a0y = -a.p * ca, a1x = a.rp * ca, a1y = a.rp * sa, a2x = -a.p * sa,
                 a2y = a.p * ca;
    const double b0x = b.p * sb, b0y = -b.p * cb, b1x = b.rp * cb, b1y = b.rp * sb, b2x = -b.p * sb,
                 b2y = b.p * cb;
    const auto cross = [](double ux, double uy, double uz, double vx, double vy, double vz, double& x,
                          double& y, double& z) {
        x = uy * vz - uz * vy;
        y = uz * vx - ux * vz;
        z = ux * vy - uy * vx;
    };
    // Plane normals (p0 - p1) x (p0 - p2), and the line where the planes meet.
    double nax, nay, naz, nbx, nby, nbz, dx, dy, dz;
    // The first and third points both have radius p, which is why the last difference is zero.
    cross(a0x - a1x, a0y - a1y, a.p - a.rp, a0x - a2x, a0y - a2y, a.p - a.p, nax, nay, naz);
    cross(b0x - b1x, b0y - b1y, b.p - b.rp, b0x - b2x, b0y - b2y, b.p - b.p, nbx, nby, nbz);
    cross(nax, nay, naz, nbx, nby, nbz, dx, dy, dz);
    // Only the direction of the line counts, so it is scaled until its larger component is 1 or
    // -1. The z component isn't scaled, as only the view from above is used from here on.
    const double m = std::max(std::abs(dx), std::abs(dy));
    dx /= m;
    dy /= m;
    const double lx = a1x - a0x, ly = a1y - a0y, lz = a.rp - a.p;
    // Finds a point on the meeting line by following a's chord from its first point to its second
    // until it pierces b's plane: k = 0 is the first point and k = 1 the second.
    const double k = ((nbx * b0x + nby * b0y + nbz * b.p) - (nbx * a0x + nby * a0y + nbz * a.p)) /
                     (nbx * lx + nby * ly + nbz * lz);
    const double px = a0x + lx * k, py = a0y + ly * k;
    // Turned by -w, then about a's centre.
    const double cm = std::cos(-a.w), sm = std::sin(-a.w);
    // The distance from the focus to the ellipse's centre. Adding it to x moves the origin to the
    // centre: with sma 1,000,000 and rp 600,000 it is 400,000, and the periapsis at x = 600,000
    // lands on 1,000,000, the end of the long axis.
    const double centre = a.sma - a.rp;
    const double ux = (px * cm - py * sm) + centre, uy = px * sm + py * cm;
    const double rdx = dx * cm - dy * sm, rdy = dx * sm + dy * cm;
    const double bm = Kepler::GetSemiMinorAxis(a.sma, a.e);
    const double aa = a.sma * a.sma, bb = bm * bm;
    const double q = rdx * rdx / aa + rdy * rdy / bb;
    // Putting the line into the ellipse's equation gives a quadratic in t. This is -B / 2A,
    // halfway between its roots, and needs no square root, so it also works where the line misses
    // the ellipse.
    const double t = -0.5 * (2.0 * ux * rdx / aa + 2.0 * uy * rdy / bb) / q;
    // The centre is taken off again so that the angle is seen from the focus, and the argument
    // turns it back. The sum isn't wrapped, so it can lie outside -pi to pi.
    return std::atan2(uy + rdy * t, ux + rdx * t - centre) + a.w;
}

// Setting both radii equal at an angle measured from a's periapsis gives k * cos(angle - beta) =
// 1/pa - 1/pb. The conics cross at beta - psi and beta + psi if k is large enough. If not, both
// outputs get the closest-approach angle and the result is false.
bool InlineIntersectionAngles(const Conic& a, const Conic& b, double& angle1, double& angle2) {
    const double delta = Wrap(b.w - a.w);
    const double c = std::cos(delta), s = std::sin(delta);
    // The length of the difference between two vectors, e/p of each conic pointing to its
    // periapsis, by the law of cosines.
    const double k = std::sqrt(std::pow(a.e / a.p, 2.0) + std::pow(b.e / b.p, 2.0) -
                               std::cos(delta) * 2.0 * a.e * b.e / (a.p * b.p));
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN, hence the clamp.
    const double phi = std::acos(std::clamp((c * b.e / b.p - a.e / a.p) / k, -1.0, 1.0));
    // Written as a negated comparison, so conics that just touch, and a k that is NaN, take this
    // branch as well.
    if (!(k > std::abs(1.0 / a.p - 1.0 / b.p))) {
        angle1 = angle2 = InlineClosestApproachAngle(a, b);
        return false;
    }
    const double psi = std::acos(std::clamp((1.0 / a.p - 1.0 / b.p) / k, -1.0, 1.0));
    // acos gives only 0 to pi, so the side on which beta lies comes from the sign of the sine.
    const double beta = s < 0.0 ? -phi : phi;
    angle1 = Wrap(beta + a.w - psi);
    angle2 = Wrap(beta + a.w + psi);
    return true;
}

// Zero if the orbits cross, otherwise a's radius minus b's at the closest-approach angle: radii of
// 500,000 and 400,000 there give 100,000, and a negative gap means that a is inside.
double InlineRadialGap(const Conic& a, const Conic& b) {
    double angle1, angle2;
    // The conics go in swapped, so the angle is found on b's ellipse, not on a's. Changing the
    // order would change the angle and with it the gap.
    if (InlineIntersectionAngles(b, a, angle1, angle2)) return 0.0;
    return a.p / (1.0 + a.e * std::cos(angle1 - a.w)) - b.p / (1.0 + b.e * std::cos(angle1 - b.w));
}

// ---- Checks ----

void CheckSameResults() {
    World& w = TheWorld();
    const std::vector<OrbitPathNode> local = OurPlanTransfer(w);
    // The number of legs is tested first, so that two empty paths can't pass as equal results.
    if (local.size() != 1) Fail("PlanTransfer finds one leg");
    if (!SameLegs(local,
                  CheapestOne(PlainPlanTransfer(w.craft, w.craftOrbit, *w.target, w.local.kTolerance))))
        Fail("PlanTransfer and its reference give the same leg");
    const std::vector<OrbitPathNode> fromLocation = OurPlanFromLocation(w);
    if (fromLocation.size() != 2) Fail("PlanFromLocation finds two legs");
    if (!SameLegs(fromLocation,
                  PlainPlanFromLocation(w.parkingLocation, *w.solar.mars.orbit, w.marsTolerance)))
        Fail("PlanFromLocation and its reference give the same legs");
    const std::vector<OrbitPathNode> fromOrbit = OurPlanFromOrbit(w);
    if (fromOrbit.size() != 2) Fail("PlanFromOrbit finds two legs");
    if (!SameLegs(fromOrbit, PlainPlanFromOrbit(w.parking, 0.0, *w.solar.mars.orbit, w.marsTolerance)))
        Fail("PlanFromOrbit and its reference give the same legs");

    const std::shared_ptr<Orbit> searched =
        LocalTransfer::FindTransferOrbit(w.craft, *w.target, w.local.kTolerance);
    const std::shared_ptr<Orbit> plain = PlainFindTransferOrbit(w.craft, *w.target, w.local.kTolerance);
    // A search that finds nothing returns null, so both pointers are tested before they are read;
    // two failed searches don't count as agreement.
    if (!searched || !plain || !SameBits(searched->sma, plain->sma) || !SameBits(searched->arg, plain->arg))
        Fail("the speed search and its loop give the same orbit");

    const auto sameEscapes = [](const std::optional<EscapeOrbits>& a, const std::optional<EscapeOrbits>& b) {
        // An escape missing on both sides is a failure too, since the benchmarks would then time
        // searches without a result.
        if (!a || !b) return false;
        for (int leg = 0; leg < 2; ++leg) {
            if (!SameBits((*a)[leg]->sma, (*b)[leg]->sma) || !SameBits((*a)[leg]->arg, (*b)[leg]->arg))
                return false;
        }
        return true;
    };
    if (!sameEscapes(InterplanetaryTransfer::FindEscapeFromLocation(w.parkingLocation, *w.solar.mars.orbit,
                                                                    w.marsTolerance, false),
                     PlainFindEscapeFromLocation(w.parkingLocation, *w.solar.mars.orbit, w.marsTolerance)))
        Fail("the escape speed search and its loop give the same escape");
    if (!sameEscapes(InterplanetaryTransfer::FindEscapeFromOrbit(w.parking, 0.0, *w.solar.mars.orbit, 0.0,
                                                                 w.marsTolerance, false),
                     PlainFindEscapeFromOrbit(w.parking, 0.0, *w.solar.mars.orbit, w.marsTolerance)))
        Fail("the exit angle search and its loop give the same escape");

    Pairs& pairs = ThePairs();
    for (int i = 0; i < kPairs; ++i) {
        const Orbit& a = *pairs.a[i];
        const Orbit& b = *pairs.b[i];
        const Conic fa = At(pairs.flatA, i);
        const Conic fb = At(pairs.flatB, i);
        // Equality is down to the bit, so the inline formulas must keep their order of operations.
        // A rewrite that is equal on paper may round differently and stop the program here.
        if (!SameBits(ClosestApproach::GetClosestApproachAngle(a, b), InlineClosestApproachAngle(fa, fb)))
            Fail("closest-approach angle");
        if (!SameBits(ClosestApproach::GetRadialGap(a, b), InlineRadialGap(fa, fb))) Fail("radial gap");
        double x1, x2, y1, y2;
        const bool crossA = ClosestApproach::GetIntersectionAngles(a, b, x1, x2);
        const bool crossB = InlineIntersectionAngles(fa, fb, y1, y2);
        // The angles are compared even where the orbits don't cross, because both versions are
        // expected to fill them in that case too.
        if (crossA != crossB || !SameBits(x1, y1) || !SameBits(x2, y2)) Fail("intersection angles");
    }
}

// ---- Benchmarks ----

void BM_PlanTransfer(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(OurPlanTransfer(w));
}
BENCHMARK(BM_PlanTransfer);

// Picking the cheapest result is inside the timing, as the planner's side also includes its
// GetCheapestPath call.
void BM_PlanTransfer_Reference(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CheapestOne(PlainPlanTransfer(w.craft, w.craftOrbit, *w.target, w.local.kTolerance)));
}
BENCHMARK(BM_PlanTransfer_Reference);

void BM_PlanFromLocation(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(OurPlanFromLocation(w));
}
BENCHMARK(BM_PlanFromLocation);

void BM_PlanFromLocation_Reference(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlainPlanFromLocation(w.parkingLocation, *w.solar.mars.orbit, w.marsTolerance));
}
BENCHMARK(BM_PlanFromLocation_Reference);

void BM_PlanFromOrbit(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(OurPlanFromOrbit(w));
}
BENCHMARK(BM_PlanFromOrbit);

void BM_PlanFromOrbit_Reference(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainPlanFromOrbit(w.parking, 0.0, *w.solar.mars.orbit, w.marsTolerance));
}
BENCHMARK(BM_PlanFromOrbit_Reference);

// The speed search of FindTransferOrbit alone, beside the loop making the same 31 candidates.
void BM_VelocitySearch(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalTransfer::FindTransferOrbit(w.craft, *w.target, w.local.kTolerance));
}
BENCHMARK(BM_VelocitySearch);

void BM_VelocitySearch_Reference(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainFindTransferOrbit(w.craft, *w.target, w.local.kTolerance));
}
BENCHMARK(BM_VelocitySearch_Reference);

// The escape searches alone, beside the loops making the same 36 candidates.
void BM_EscapeSpeedSearch(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(InterplanetaryTransfer::FindEscapeFromLocation(
            w.parkingLocation, *w.solar.mars.orbit, w.marsTolerance, false));
}
BENCHMARK(BM_EscapeSpeedSearch);

void BM_EscapeSpeedSearch_Reference(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlainFindEscapeFromLocation(w.parkingLocation, *w.solar.mars.orbit, w.marsTolerance));
}
BENCHMARK(BM_EscapeSpeedSearch_Reference);

void BM_ExitAngleSearch(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(InterplanetaryTransfer::FindEscapeFromOrbit(
            w.parking, 0.0, *w.solar.mars.orbit, 0.0, w.marsTolerance, false));
}
BENCHMARK(BM_ExitAngleSearch);

void BM_ExitAngleSearch_Reference(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlainFindEscapeFromOrbit(w.parking, 0.0, *w.solar.mars.orbit, w.marsTolerance));
}
BENCHMARK(BM_ExitAngleSearch_Reference);

// One closest-approach function over every random pair.
template <class Query>
void OverPairs(benchmark::State& state, Query&& query) {
    // One iteration runs through all 10,000 pairs, so the time shown is for the whole set and the
    // item rate is per pair. The query is a template parameter, which lets the compiler inline it
    // instead of calling through a std::function.
    for (auto _ : state)
        for (int i = 0; i < kPairs; ++i) benchmark::DoNotOptimize(query(i));
    state.SetItemsProcessed(state.iterations() * kPairs);
}

void BM_ClosestApproachAngle(benchmark::State& state) {
    Pairs& p = ThePairs();
    OverPairs(state, [&](int i) { return ClosestApproach::GetClosestApproachAngle(*p.a[i], *p.b[i]); });
}
BENCHMARK(BM_ClosestApproachAngle);

void BM_ClosestApproachAngle_Reference(benchmark::State& state) {
    Pairs& p = ThePairs();
    // The numbers are gathered from the flat arrays on every call, so the cost of reading them is
    // timed, but no orbit object is touched.
    OverPairs(state, [&](int i) { return InlineClosestApproachAngle(At(p.flatA, i), At(p.flatB, i)); });
}
BENCHMARK(BM_ClosestApproachAngle_Reference);

void BM_RadialGap(benchmark::State& state) {
    Pairs& p = ThePairs();
    OverPairs(state, [&](int i) { return ClosestApproach::GetRadialGap(*p.a[i], *p.b[i]); });
}
BENCHMARK(BM_RadialGap);

void BM_RadialGap_Reference(benchmark::State& state) {
    Pairs& p = ThePairs();
    OverPairs(state, [&](int i) { return InlineRadialGap(At(p.flatA, i), At(p.flatB, i)); });
}
BENCHMARK(BM_RadialGap_Reference);

void BM_IntersectionAngles(benchmark::State& state) {
    Pairs& p = ThePairs();
    OverPairs(state, [&](int i) {
        double angle1, angle2;
        const bool cross = ClosestApproach::GetIntersectionAngles(*p.a[i], *p.b[i], angle1, angle2);
        // Folds both angles into one value for DoNotOptimize, so that neither can be dropped as
        // unused. Without a crossing, one angle is enough.
        return cross ? angle1 - angle2 : angle1;
    });
}
BENCHMARK(BM_IntersectionAngles);

void BM_IntersectionAngles_Reference(benchmark::State& state) {
    Pairs& p = ThePairs();
    OverPairs(state, [&](int i) {
        double angle1, angle2;
        const bool cross = InlineIntersectionAngles(At(p.flatA, i), At(p.flatB, i), angle1, angle2);
        // The same folding as in the benchmark above, so the two differ only in the function under
        // test.
        return cross ? angle1 - angle2 : angle1;
    });
}
BENCHMARK(BM_IntersectionAngles_Reference);

}  // namespace

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, &CheckSameResults);
}
