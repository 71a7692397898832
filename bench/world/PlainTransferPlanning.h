/*
 * Plans transfers to a target orbit by binary search over a single fraction, which stands for
 * either a burn speed or an exit angle. The local planner searches within one planet's sphere of
 * influence, while the escape planners pair an orbit that leaves the planet with the orbit it
 * becomes around the parent body. Each planner first obtains one orbit that reaches the target,
 * uses it to get a window of levels (whole target periods), then repeats the search per level with
 * timing as a further condition. The two escape planners hand their solutions to Cheapest, whereas
 * PlainPlanTransfer returns every leg it accepts. Nothing is kept between calls, and since results
 * are compared by bits through SameLegs, even the order of floating-point operations matters.
 */
#pragma once
// The transfer planners written straight through (no callbacks, tree or std::function), for benchmarks
// to time beside the planners and check against them bit for bit.
#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/EscapeAngleSearch.h"
#include "src/world/maps/FlybyTimeData.h"
#include "src/world/maps/FlybyWindow.h"
#include "src/world/maps/OrbitPathTree.h"

#include "src/foundation/util/MathUtility.h"
#include "src/world/Kepler.h"
#include "src/world/Location.h"
#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace Tavo::plain {

inline constexpr double kPi = std::numbers::pi;

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal.
inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A found leg as the references give it.
struct Leg {
    std::shared_ptr<Orbit> orbit;
    double cost;
    double meetingTime = 0.0;  // when the leg meets the target orbit: a local leg, an escape's parent leg
};

// The lengths are compared first, so the index is valid in both lists. Each orbit pointer must be
// set, as it is dereferenced untested. The meeting time takes no part in the comparison.
inline bool SameLegs(const std::vector<OrbitPathNode>& path, const std::vector<Leg>& legs) {
    if (path.size() != legs.size()) return false;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const Orbit& a = *path[i].orbit;
        const Orbit& b = *legs[i].orbit;
        if (!SameBits(path[i].cost, legs[i].cost) || !SameBits(a.sma, b.sma) || !SameBits(a.ecc, b.ecc) ||
            !SameBits(a.arg, b.arg) || !SameBits(a.periapsisPassageTime, b.periapsisPassageTime))
            return false;
    }
    return true;
}

// ---- Straight-through references ----

inline double Step(int iteration, double value) {
    return value + 1.0 / std::pow(2.0, iteration);
}

// Keeps time, place and planet and replaces only the velocity, so the burn turns the ship onto the
// given direction at a speed between 10 and the upper limit. With a limit of 3010, a parameter of
// 0.5 gives 1510.
inline Location BurnAt(const Location& location, Double2 normal, double escapeVelocity, double parameter) {
    return Location(location.time, location.planet, location.position,
                    normal * MathUtility::Lerp(10.0, escapeVelocity, parameter));
}

// Finds the burn speed at the edge of the range that reaches the target, or null if the last round
// gives no usable orbit.
inline std::shared_ptr<Orbit> PlainFindTransferOrbit(const Location& location, const Orbit& target,
                                                     double tolerance) {
    const Double2 normal = location.velocity.normalized();
    const double escapeVelocity = location.planet->GetEscapeVelocity(location.position.magnitude());
    const bool below =
        location.position.magnitude() < Kepler::GetRadiusAtAngle(target, location.position.AngleRadians());
    double value = 0.0;
    for (int i = 1; i <= 31; ++i) {
        const double parameter = Step(i, value);
        auto orbit =
            std::make_shared<Orbit>(BurnAt(location, normal, escapeVelocity, parameter), true, false);
        // An orbit that reaches the edge of the sphere of influence counts as too fast: the digit
        // stays clear and the next round tries slower. If this happens in round 31, the function
        // falls through to null.
        if (orbit->apoapsis >= orbit->Planet()->SOI) continue;
        const double gap = std::abs(ClosestApproach::GetRadialGap(*orbit, target));
        // From below the target, speed rises while the gap is too wide, which closes in on the
        // slowest burn that reaches it. From above, speed rises while the gap is still within
        // tolerance, which closes in on the fastest burn that does.
        if (below == (tolerance < gap)) value = parameter;
        // The last orbit tried is returned, not the last one kept, so it may lie just past the
        // edge of the tolerance. The 5% margin admits it: with a tolerance of 100, a gap of 104
        // passes and 106 does not.
        if (i == 31) return gap < tolerance * 1.05 ? orbit : nullptr;
    }
    return nullptr;
}

inline std::vector<Leg> PlainPlanTransfer(const Location& location, std::shared_ptr<Orbit> from,
                                          const Orbit& target, double tolerance) {
    std::vector<Leg> legs;
    const double angle = location.position.AngleRadians();
    const Double2 normal = location.velocity.normalized();
    const double escapeVelocity = location.planet->GetEscapeVelocity(location.position.magnitude());
    const double targetStart = target.GetTimeAtWorldAngle(location.time, angle);
    const bool meets = ClosestApproach::Intersects(*from, target);
    // An orbit that already meets the target is kept as it is. Otherwise the found orbit, possibly
    // null, takes its place, and a null ends the planning with no legs.
    if (!meets) from = PlainFindTransferOrbit(location, target, tolerance);
    const bool below = Kepler::GetRadiusAtAngle(target, angle) > location.position.magnitude();
    if (!from) return legs;
    int fromLevel = 0;
    int toLevel = 0;
    FlybyWindow::GetLevels(meets, below, target,
                           FlybyTimeData(*from, target, location.time, targetStart, false), fromLevel,
                           toLevel);
    // The counter is wider than the int bounds, so incrementing it past toLevel cannot overflow
    // even at the largest int.
    for (long long level = fromLevel; level <= toLevel; ++level) {
        // Each level moves the target's start by whole periods: level 2 with a period of 5000 adds
        // 10000.
        const double levelStart = targetStart + target.period * static_cast<double>(level);
        double value = 0.0;
        for (int i = 1; i <= 31; ++i) {
            const double parameter = Step(i, value);
            auto orbit =
                std::make_shared<Orbit>(BurnAt(location, normal, escapeVelocity, parameter), true, false);
            if (orbit->apoapsis >= orbit->Planet()->SOI) continue;
            const double gap = ClosestApproach::GetRadialGap(*orbit, target);
            const FlybyTimeData flyby(*orbit, target, location.time, levelStart, false);
            // The signed gap steers first: outside the tolerance, a negative gap asks for more
            // speed and a positive one for less. Only once the orbits are close enough does timing
            // decide, with an early arrival asking for more speed.
            if (std::abs(gap) > tolerance ? gap < 0.0 : flyby.IsEarly()) value = parameter;
            if (i < 31) continue;
            // Both place and time must fit. The time limit is a thousandth of the target's period,
            // so 5 for a period of 5000.
            if (std::abs(gap) <= tolerance && flyby.TimeDifference() <= target.period * 0.001) {
                // The cost is the change of velocity at the burn point. Subtracting the orbit's
                // argument turns the world angle into the true anomaly that the lookup takes.
                legs.push_back(
                    {orbit,
                     (orbit->GetVelocityAtTrueAnomaly(angle - orbit->arg) - location.velocity).magnitude(),
                     flyby.transferTime});
            }
        }
    }
    return legs;
}

// Of the solutions of a two-leg planner, the cheapest, first found on equal cost.
inline std::vector<Leg> Cheapest(const std::vector<std::vector<Leg>>& solutions) {
    const std::vector<Leg>* best = nullptr;
    double cost = 0.0;
    for (const std::vector<Leg>& legs : solutions) {
        const double sum = legs[0].cost + legs[1].cost;
        if (!best || sum < cost) {
            best = &legs;
            cost = sum;
        }
    }
    return best ? *best : std::vector<Leg>{};
}

// One local solution: the cheapest by cost, first found on equal cost.
inline std::vector<Leg> CheapestOne(const std::vector<Leg>& legs) {
    const Leg* best = nullptr;
    for (const Leg& leg : legs)
        if (!best || leg.cost < best->cost) best = &leg;
    return best ? std::vector<Leg>{*best} : std::vector<Leg>{};
}

// Adds the planet's own location at the exit time to the ship's location relative to it, which
// gives the ship's state around the parent body. Both must be taken at the same moment. The planet
// must itself orbit a body. A pair is refused if the new orbit runs against the planet's direction
// or reaches the edge of the parent's sphere of influence.
inline std::optional<EscapeOrbits> ParentOf(const std::shared_ptr<Orbit>& escape) {
    const Planet& planet = *escape->Planet();
    const double exitTime = escape->orbitEndTime;
    auto parent =
        std::make_shared<Orbit>(escape->GetLocation(exitTime) + planet.GetLocation(exitTime), true, false);
    if (parent->direction != planet.orbit->direction || parent->apoapsis >= planet.parentBody->SOI)
        return std::nullopt;
    return EscapeOrbits{escape, parent};
}

// Upper limit of the burn speed for an escape. The parent's share is taken at the planet's
// periapsis less its sphere of influence, the nearest to the parent that an exit can happen.
inline double EscapeTop(const Location& location) {
    const Planet& planet = *location.planet;
    return planet.GetEscapeVelocity(location.position.magnitude()) +
           planet.parentBody->GetEscapeVelocity(planet.orbit->periapsis - planet.SOI);
}

// The first escape that reaches the target orbit, over the burn speed.
inline std::optional<EscapeOrbits> PlainFindEscapeFromLocation(const Location& location, const Orbit& target,
                                                               double tolerance) {
    const Planet& planet = *location.planet;
    const Double2 normal = location.velocity.normalized();
    const double escapeVelocity = EscapeTop(location);
    std::optional<EscapeOrbits> first;
    double value = 0.0;
    for (int i = 1; i <= 36; ++i) {
        const double parameter = Step(i, value);
        auto escape =
            std::make_shared<Orbit>(BurnAt(location, normal, escapeVelocity, parameter), true, false);
        // Too slow to leave the planet, so the digit is kept and speed goes up. This is the
        // reverse of the local search, where reaching the edge means too fast.
        if (escape->apoapsis <= planet.SOI) {
            value = parameter;
            continue;
        }
        const std::optional<EscapeOrbits> pair = ParentOf(escape);
        // A refused parent orbit leaves the digit clear, so the next round burns slower. In the
        // last round it leaves the result empty.
        if (!pair) continue;
        const double gap = std::abs(ClosestApproach::GetRadialGap(*(*pair)[1], target));
        if (tolerance < gap) value = parameter;
        if (i == 36 && gap <= tolerance * 1.05) first = pair;
    }
    return first;
}

inline std::vector<Leg> PlainPlanFromLocation(const Location& location, const Orbit& target,
                                              double tolerance) {
    const std::optional<EscapeOrbits> first = PlainFindEscapeFromLocation(location, target, tolerance);
    if (!first) return {};
    const Planet& planet = *location.planet;
    const Double2 normal = location.velocity.normalized();
    const double escapeVelocity = EscapeTop(location);
    const Location planetLocation = planet.GetLocation(location.time);
    const double planetAngle = planetLocation.position.AngleRadians();
    // Compares the planet's distance from the parent with the target's, not the ship's, because
    // the transfer proper starts from the planet.
    const bool below = Kepler::GetRadiusAtAngle(target, planetAngle) > planetLocation.position.magnitude();
    const double targetStart = target.GetTimeAtWorldAngle(location.time, planetAngle);
    int fromLevel = 0;
    int toLevel = 0;
    FlybyWindow::GetLevels(false, below, target,
                           FlybyTimeData(*(*first)[1], target, location.time, targetStart, false), fromLevel,
                           toLevel);
    const double angle = location.position.AngleRadians();
    std::vector<std::vector<Leg>> solutions;
    for (long long level = fromLevel; level <= toLevel; ++level) {
        const double levelStart = targetStart + target.period * static_cast<double>(level);
        double value = 0.0;
        for (int i = 1; i <= 36; ++i) {
            const double parameter = Step(i, value);
            auto escape =
                std::make_shared<Orbit>(BurnAt(location, normal, escapeVelocity, parameter), true, false);
            if (escape->apoapsis <= planet.SOI) {
                value = parameter;
                continue;
            }
            const std::optional<EscapeOrbits> pair = ParentOf(escape);
            if (!pair) continue;
            const Orbit& parent = *(*pair)[1];
            // Timing runs from the start of the parent orbit, after the climb out of the planet's
            // sphere, and not from the burn.
            const FlybyTimeData flyby(parent, target, parent.orbitStartTime, levelStart, false);
            const bool early = flyby.IsEarly();
            // Missing the target always asks for more speed. Once it is reached, an early arrival
            // does so for a target farther out than the planet, and a late one for a target
            // farther in.
            if (tolerance < std::abs(ClosestApproach::GetRadialGap(parent, target)) ||
                (below ? early : !early))
                value = parameter;
            if (i == 36 && flyby.TimeDifference() <= target.period * 0.001) {
                solutions.push_back(
                    {{escape, (escape->GetVelocityAtWorldAngle(angle) - location.velocity).magnitude()},
                     {(*pair)[1], -1.0, flyby.transferTime}});
            }
        }
    }
    return Cheapest(solutions);
}

// The first escape that reaches the target orbit, over the exit angle turned by `angleOffset`.
inline std::optional<EscapeOrbits> PlainFindEscapeFromOrbit(const std::shared_ptr<Orbit>& from, double time,
                                                            const Orbit& target, double tolerance,
                                                            double angleOffset = 0.0) {
    const Location planetLocation = from->Planet()->GetLocation(time);
    const double targetRadius = Kepler::GetRadiusAtAngle(target, planetLocation.position.AngleRadians());
    const double r = planetLocation.position.magnitude();
    // Aims along the planet's motion to climb to a target farther out, and against it to drop to
    // one farther in.
    const double firstDirection =
        (r > targetRadius ? -planetLocation.velocity : planetLocation.velocity).AngleRadians() + angleOffset;
    const double sense = static_cast<double>(-from->direction);

    std::optional<EscapeOrbits> first;
    {
        const EscapeAngleSearch search(from, time, firstDirection);
        double value = 0.0;
        for (int i = 1; i <= 36; ++i) {
            const double parameter = Step(i, value);
            // A parameter of 0 would turn the exit a quarter turn away from the aimed direction,
            // and 1 would match it. At 0.5 the exit is 45 degrees off, at 0.75 it is 22.5. The
            // ship's direction of travel decides the side.
            const double exitAngle = firstDirection + (1.0 - parameter) * kPi * 0.5 * sense;
            // Declared inside the loop so that each round starts empty and no earlier pair can
            // pass for the current one.
            std::optional<EscapeOrbits> pair;
            if (!EscapeAngleSearch::TryAppendParentOrbit(search.CreateEscapeOrbit(exitAngle), exitAngle,
                                                         pair))
                continue;
            const double gap = std::abs(ClosestApproach::GetRadialGap(*(*pair)[1], target));
            // A miss turns the exit closer to the aimed direction, so the search settles on the
            // widest turn that still reaches the target.
            if (tolerance < gap) value = parameter;
            if (i == 36 && gap <= tolerance * 1.05) first = pair;
        }
    }
    return first;
}

// The escapes of the levels start at the world time `clock`, as the planner's do.
inline std::vector<Leg> PlainPlanFromOrbit(const std::shared_ptr<Orbit>& from, double time,
                                           const Orbit& target, double tolerance, double angleOffset = 0.0,
                                           double clock = 0.0) {
    // Uses the same time and angle offset as the search below, so the window of levels comes from
    // an escape over the same range of angles.
    const std::optional<EscapeOrbits> first =
        PlainFindEscapeFromOrbit(from, time, target, tolerance, angleOffset);
    if (!first) return {};
    const Location planetLocation = from->Planet()->GetLocation(time);
    const double planetAngle = planetLocation.position.AngleRadians();
    const double targetRadius = Kepler::GetRadiusAtAngle(target, planetAngle);
    const double r = planetLocation.position.magnitude();
    const double sense = static_cast<double>(-from->direction);
    const bool below = targetRadius > r;
    const double exitDirection =
        (below ? planetLocation.velocity : -planetLocation.velocity).AngleRadians() + angleOffset;
    const double targetStart = target.GetTimeAtWorldAngle(time, planetAngle);
    int fromLevel = 0;
    int toLevel = 0;
    FlybyWindow::GetLevels(false, below, target,
                           FlybyTimeData(*(*first)[1], target, time, targetStart, false), fromLevel, toLevel);
    std::vector<std::vector<Leg>> solutions;
    for (long long level = fromLevel; level <= toLevel; ++level) {
        const double levelStart = targetStart + target.period * static_cast<double>(level);
        const EscapeAngleSearch search(from, clock, exitDirection);
        double value = 0.0;
        for (int i = 1; i <= 36; ++i) {
            const double parameter = Step(i, value);
            const double exitAngle = exitDirection + (1.0 - parameter) * kPi * 0.5 * sense;
            std::optional<EscapeOrbits> pair;
            if (!EscapeAngleSearch::TryAppendParentOrbit(search.CreateEscapeOrbit(exitAngle), exitAngle,
                                                         pair))
                continue;
            const Orbit& parent = *(*pair)[1];
            const FlybyTimeData flyby(parent, target, parent.orbitStartTime, levelStart, false);
            const bool early = flyby.IsEarly();
            if (tolerance < std::abs(ClosestApproach::GetRadialGap(parent, target)) ||
                (below ? early : !early))
                value = parameter;
            if (i == 36 && flyby.TimeDifference() <= target.period * 0.001) {
                const Orbit& escape = *(*pair)[0];
                // There is no given burn point here, so the burn is placed where the two orbits
                // come closest, and its cost is the difference of their velocities at that angle.
                const double burn = ClosestApproach::GetClosestApproachAngle(*from, escape);
                solutions.push_back(
                    {{(*pair)[0], (escape.GetVelocityAtWorldAngle(burn) - from->GetVelocityAtWorldAngle(burn))
                                      .magnitude()},
                     {(*pair)[1], -1.0, flyby.transferTime}});
            }
        }
    }
    return Cheapest(solutions);
}

}  // namespace Tavo::plain
