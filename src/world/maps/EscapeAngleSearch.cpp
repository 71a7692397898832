/*
 * Looks for the angle at which a path should leave the planet's sphere of influence so that it
 * flies off in a given direction. For each parameter of the halving search it fits an escape conic
 * that touches the current orbit, times it from the burn, and continues it as an orbit around the
 * parent body. The caller's checks see only complete pairs. The timing has to be set before the
 * parent orbit is built, because that one starts at the escape's end time.
 */
#include "src/world/maps/EscapeAngleSearch.h"

#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/OrbitDrawer.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Tavo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr engine::Color kCandidateColor(0.0f, 1.0f, 0.0f, 0.05f);

void DrawCandidate(bool draw, Orbit& orbit) {
    if (draw) OrbitDrawer::DrawOrbitDashed(orbit, false, false, false, kCandidateColor);
}

}  // namespace

// A limit of 35 means 36 candidates, the last step being 2^-36 of the quarter turn searched.
EscapeAngleSearch::EscapeAngleSearch(std::shared_ptr<Orbit> orbitValue, double timeValue,
                                     double exitDirectionValue)
    : BisectionSearch(35), orbit(std::move(orbitValue)), time(timeValue), exitDirection(exitDirectionValue) {}

std::optional<EscapeOrbits> EscapeAngleSearch::Search(const BelowCheck<EscapeOrbits>& below,
                                                      const FinalCheck<EscapeOrbits>& final, bool draw) {
    // The first step tries 0.5: with direction 1 and an exit direction of 90° the exit angle is
    // 45°.
    const auto make = [&](double parameter, Settled& settled) -> std::optional<EscapeOrbits> {
        // From a quarter turn behind the exit direction (parameter near 0) up to the exit direction itself.
        const double exitAngle =
            exitDirection + (1.0 - parameter) * kPi * 0.5 * static_cast<double>(-orbit->direction);
        const std::shared_ptr<Orbit> escape = CreateEscapeOrbit(exitAngle);
        if (escape) DrawCandidate(draw, *escape);
        std::optional<EscapeOrbits> pair;
        // A null escape orbit ends here too. Rejecting leaves the lower bound as it is, so the
        // next step tries a smaller parameter.
        if (!TryAppendParentOrbit(escape, exitAngle, pair)) {
            settled = Settled::Rejected;
            return std::nullopt;
        }
        DrawCandidate(draw, *(*pair)[1]);
        return pair;
    };
    return Run<EscapeOrbits>(make, below, final);
}

std::shared_ptr<Orbit> EscapeAngleSearch::CreateEscapeOrbit(double exitAngle) const {
    const engine::Ref<Tavo::Planet> planet = orbit->Planet();
    const double soi = planet->SOI;
    const double p0 = orbit->slr;
    const double e0 = orbit->ecc;
    const double w0 = orbit->arg;
    const double theta = exitAngle;

    // The flight-path angle at the exit point.
    const double alpha = theta - exitDirection + kPi / 2.0;
    // The distance at which the exit line passes the planet's centre: an exit angle 30° behind the
    // exit direction gives half the SOI radius. Zero is a purely radial exit, which the division
    // by its square below cannot take.
    const double s = std::cos(alpha) * soi;
    if (s == 0.0) return nullptr;
    // Touching the current orbit: the sinusoid of radius differences reaches exactly |1/p0 - 1/p|.
    const double a =
        1.0 / (s * s) - (2.0 * e0 / (s * p0)) * std::sin(exitDirection - w0) - (1.0 - e0 * e0) / (p0 * p0);
    if (a == 0.0) return nullptr;
    const double b = 1.0 / soi - 1.0 / p0 - (e0 / p0) * std::cos(theta - w0);
    if (2.0 * b == 0.0) return nullptr;
    // Setting the squared amplitude equal to (1/p0 - 1/p)² cancels the 1/p² terms, so what remains
    // is linear in 1/p and has this one solution.
    const double p = 2.0 * b / a;
    // The two squares are the parts of e/p along and across the exit radius, the first fixed by
    // the radius there, the second by the slope of the path.
    const double e = p * std::sqrt(std::pow(1.0 / soi - 1.0 / p, 2.0) + std::pow(std::tan(alpha) / soi, 2.0));
    double w = 0.0;
    // Periapsis is put behind the exit point in the direction of travel, so the path is outbound
    // there. A circle has no periapsis and keeps 0.
    if (e > 0.0) w = std::acos((p / soi - 1.0) / e) * static_cast<double>(-orbit->direction) + theta;
    if (e < 0.0) return nullptr;  // p was negative
    // Periapsis over 1 - e, negative for a hyperbola: p = 3 and e = 2 give 1 / -1 = -1.
    const double sma = (p / (1.0 + e)) / (1.0 - e);

    auto escape =
        std::make_shared<Orbit>(sma, e, w, orbit->direction, planet, PathType::Escape, planet->parentBody);
    // The two conics touch where the burn is.
    SetEscapeTiming(time, ClosestApproach::GetClosestApproachAngle(*orbit, *escape), *escape);
    return escape;
}

bool EscapeAngleSearch::TryAppendParentOrbit(const std::shared_ptr<Orbit>& escapeOrbit, double exitAngle,
                                             std::optional<EscapeOrbits>& pair) {
    pair.reset();
    if (!escapeOrbit) return false;
    const Tavo::Planet& planet = *escapeOrbit->Planet();
    // A root has nothing to escape into.
    if (!planet.orbit || !planet.parentBody) return false;
    const double exitTime = escapeOrbit->orbitEndTime;
    // The planet's own motion is taken at the exit, not at the burn, since it travels on in
    // between.
    const Location around = planet.orbit->GetLocation(exitTime);
    const Double2 position = around.position + Double2::CosSin(exitAngle, planet.SOI);
    const Double2 velocity = around.velocity + escapeOrbit->GetVelocityAtWorldAngle(exitAngle);
    auto parentOrbit =
        std::make_shared<Orbit>(Location(exitTime, planet.parentBody, position, velocity), true, false);
    // The new orbit must go round the parent the same way as the planet and stay inside the
    // parent's SOI. The negated comparison also turns away a NaN apoapsis.
    if (parentOrbit->direction != planet.orbit->direction ||
        !(parentOrbit->apoapsis < planet.parentBody->SOI))
        return false;
    pair = EscapeOrbits{escapeOrbit, parentOrbit};
    return true;
}

void EscapeAngleSearch::SetEscapeTiming(double time, double burnAngle, Orbit& escapeOrbit) {
    const double soi = escapeOrbit.Planet()->SOI;
    const double sinceBurn =
        Kepler::GetTimeSincePeriapsis(Kepler::NormalizeAngleSigned(burnAngle - escapeOrbit.arg),
                                      escapeOrbit.ecc, escapeOrbit.meanMotion, escapeOrbit.direction);
    const double sinceExit =
        Kepler::GetTimeSincePeriapsis(soi, escapeOrbit.ecc, escapeOrbit.slr, escapeOrbit.meanMotion);
    // A burn at 1000 that lies 50 after periapsis, with the exit 4000 after it, gives a passage at
    // 950 and an end at 4950.
    escapeOrbit.periapsisPassageTime = time - sinceBurn;
    escapeOrbit.orbitStartTime = time;
    escapeOrbit.orbitEndTime = time - sinceBurn + sinceExit;
}

}  // namespace Tavo
