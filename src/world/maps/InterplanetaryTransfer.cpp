/*
 * Plans a burn that leaves the planet's sphere of influence so that the coast around its parent
 * meets the target. Both planners first find an escape that merely reaches the target orbit, time
 * it to choose the target revolution, then search again with timing included. They differ in what
 * is searched, the exit angle or the burn speed, and share the level loop through two callables.
 * Solutions reach the caller only as legs added to the maneuver tree, so no match leaves it
 * unchanged.
 */
#include "src/world/maps/InterplanetaryTransfer.h"

#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/EscapeAngleSearch.h"
#include "src/world/maps/FlybyTimeData.h"
#include "src/world/maps/FlybyWindow.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/maps/OrbitPathTree.h"
#include "src/world/maps/PlannerContext.h"
#include "src/world/maps/VelocitySearch.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"

#include <cmath>
#include <utility>

namespace Tavo {
namespace {

// The escape speed from the craft's radius plus the escape speed from the parent at the nearest edge of the
// planet's sphere of influence: the top of the speed range.
PlannerContext EscapeSpeedRange(const Location& location) {
    // The parent body and the planet's orbit must exist here, so a root planet has to be ruled out
    // first. FindEscapeFromLocation does this itself, and PlanFromLocation gets here only after
    // that search has succeeded.
    const Planet& planet = *location.planet;
    PlannerContext context;
    context.location = location;
    context.velocityNormal = location.velocity.normalized();
    context.escapeVelocity = planet.GetEscapeVelocity(location.position.magnitude()) +
                             planet.parentBody->GetEscapeVelocity(planet.orbit->periapsis - planet.SOI);
    return context;
}

// The planet's angle around the parent now, whether it lies inside the target orbit there, and the
// target's passage of that angle.
void SetPlanetPhase(PlannerContext& context, const Location& planetLocation, const Orbit& targetOrbit,
                    double time) {
    const double angle = planetLocation.position.AngleRadians();
    context.below = Kepler::GetRadiusAtAngle(targetOrbit, angle) > planetLocation.position.magnitude();
    // Level 0 starts at this passage, and PlanLevels adds whole target periods to it. The angle is
    // the planet's, not the craft's, because the target moves around the parent.
    context.targetStartTime = targetOrbit.GetTimeAtWorldAngle(time, angle);
}

// One search per level of the first escape found; `search(below, final)` runs one, `deltaV(pair)` is the
// burn of a solution. Solutions go into `maneuvers` as an escape leg with its parent leg below it.
template <class Search, class DeltaV>
void PlanLevels(const PlannerContext& context, const Orbit& targetOrbit, const EscapeOrbits& first,
                double time, OrbitPathTree& maneuvers, Search&& search, DeltaV&& deltaV) {
    const FlybyTimeData data(*first[1], targetOrbit, time, context.targetStartTime, false);
    int fromLevel = 0;
    int toLevel = 0;
    // With `false` for already meeting, the range holds a single level. If the first escape
    // arrives 2.3 target periods after the target, n is 2: a target outside gives level 3, one
    // inside gives level 2.
    FlybyWindow::GetLevels(false, context.below, targetOrbit, data, fromLevel, toLevel);
    const double tolerance = context.tolerance;
    // The counter is wider than its bounds because toLevel can be the largest int, and an int
    // counter would overflow on the increment that ends the loop.
    for (long long level = fromLevel; level <= toLevel; ++level) {
        const double levelStartTime =
            context.targetStartTime + targetOrbit.period * static_cast<double>(level);
        // The craft's passage counts from the parent leg's own start, since the craft is not on
        // that orbit before it leaves the sphere of influence. The target's passage counts from
        // the start of this level.
        const auto flyby = [&](const EscapeOrbits& pair) {
            return FlybyTimeData(*pair[1], targetOrbit, pair[1]->orbitStartTime, levelStartTime, false);
        };
        const BisectionSearch::BelowCheck<EscapeOrbits> below = [&](const EscapeOrbits& pair) {
            // Reach comes before timing: a leg that misses the target orbit by more than the
            // tolerance has no real meeting to time, so it counts as below for inner and outer
            // targets alike. Once in reach, an early craft counts as below for an outer target,
            // and one that is not early for an inner target.
            if (tolerance < std::abs(ClosestApproach::GetRadialGap(*pair[1], targetOrbit))) return true;
            const bool early = flyby(pair).IsEarly();
            return context.below ? early : !early;
        };
        // The gap was tested during the search; only the timing here. Written as "within the limit" so
        // that a NaN time difference never passes.
        const BisectionSearch::FinalCheck<EscapeOrbits> final = [&](const EscapeOrbits& pair) {
            const FlybyTimeData meeting = flyby(pair);
            // The limit scales with the target's orbit: for a period of 50,000 s the two passages
            // may differ by 50 s at most.
            if (!(meeting.TimeDifference() <= targetOrbit.period * 0.001)) return false;
            const std::shared_ptr<Orbit>& escape = pair[0];
            const std::shared_ptr<Orbit>& parent = pair[1];
            const bool labels = context.drawEscapeText;
            const double meetingTime = meeting.transferTime;
            // The drawing function can run after this callback has returned, so it shares
            // ownership of the orbit and copies the rest. Capturing `pair` or `meeting` by
            // reference would leave it dangling.
            OrbitPathTree& child =
                maneuvers.AddChild(escape, deltaV(pair), [escape, labels](engine::Color color) {
                    OrbitDrawer::DrawOrbitDashed(*escape, false, false, labels, color);
                });
            child.AddChild(parent, -1.0,
                           [parent, labels, meetingTime, text = context.encounterText](engine::Color color) {
                               parent->SetEncounter(nullptr, meetingTime, text);
                               OrbitDrawer::DrawOrbitDashed(*parent, false, labels, true, color);
                           });
            return true;
        };
        // The search's own result is not needed, because `final` has already added the legs of an
        // accepted pair. A level without a match adds nothing.
        search(below, final);
    }
}

}  // namespace

void InterplanetaryTransfer::PlanFromOrbit(const std::shared_ptr<Orbit>& fromOrbit, double time,
                                           const std::shared_ptr<Orbit>& targetOrbit,
                                           std::function<std::string()> encounterText, bool drawEscapeText,
                                           double angleOffset, double tolerance, OrbitPathTree& maneuvers) {
    const std::optional<EscapeOrbits> escapes =
        FindEscapeFromOrbit(fromOrbit, time, *targetOrbit, angleOffset, tolerance, false);
    if (!escapes) return;
    const Location planetLocation = fromOrbit->Planet()->GetLocation(time);
    // Location, burn direction and top speed stay unset here: this route searches exit angles and
    // never asks the context for a burn location.
    PlannerContext context;
    context.tolerance = tolerance;
    context.drawEscapeText = drawEscapeText;
    context.encounterText = std::move(encounterText);
    SetPlanetPhase(context, planetLocation, *targetOrbit, time);
    // Leaving along the planet's motion adds speed around the parent and raises the orbit toward
    // an outer target; leaving against it lowers the orbit toward an inner one.
    const Double2 exitVelocity = context.below ? planetLocation.velocity : -planetLocation.velocity;
    const double exitDirection = exitVelocity.AngleRadians() + angleOffset;
    // The escapes of the levels are timed from the clock, not from `time`.
    const double burnTime = WorldTime::Now();

    PlanLevels(
        context, *targetOrbit, *escapes, time, maneuvers,
        [&](const auto& below, const auto& final) {
            EscapeAngleSearch search(fromOrbit, burnTime, exitDirection);
            search.Search(below, final, false);
        },
        [&](const EscapeOrbits& pair) {
            // Where the escape orbit touches the current orbit.
            const double burnAngle = ClosestApproach::GetClosestApproachAngle(*fromOrbit, *pair[0]);
            return (pair[0]->GetVelocityAtWorldAngle(burnAngle) -
                    fromOrbit->GetVelocityAtWorldAngle(burnAngle))
                .magnitude();
        });
}

void InterplanetaryTransfer::PlanFromLocation(const Location& location,
                                              const std::shared_ptr<Orbit>& targetOrbit,
                                              std::function<std::string()> encounterText, bool drawEscapeText,
                                              double tolerance, OrbitPathTree& maneuvers) {
    const std::optional<EscapeOrbits> escapes =
        FindEscapeFromLocation(location, *targetOrbit, tolerance, false);
    if (!escapes) return;
    PlannerContext context = EscapeSpeedRange(location);
    context.tolerance = tolerance;
    context.drawEscapeText = drawEscapeText;
    context.encounterText = std::move(encounterText);
    SetPlanetPhase(context, location.planet->GetLocation(location.time), *targetOrbit, location.time);
    const double angle = location.position.AngleRadians();

    PlanLevels(
        context, *targetOrbit, *escapes, location.time, maneuvers,
        [&](const auto& below, const auto& final) {
            VelocitySearch search;
            search.SearchEscape([&](double parameter) { return context.BurnLocation(parameter); }, below,
                                final, false);
        },
        [&](const EscapeOrbits& pair) {
            // The burn changes the velocity at the craft's position, so the escape's velocity at
            // the same world angle is the one just after it.
            return (pair[0]->GetVelocityAtWorldAngle(angle) - location.velocity).magnitude();
        });
}

std::optional<EscapeOrbits> InterplanetaryTransfer::FindEscapeFromOrbit(
    const std::shared_ptr<Orbit>& fromOrbit, double time, const Orbit& targetOrbit, double angleOffset,
    double tolerance, bool draw) {
    const Location planetLocation = fromOrbit->Planet()->GetLocation(time);
    const double r = planetLocation.position.magnitude();
    const double targetRadius = Kepler::GetRadiusAtAngle(targetOrbit, planetLocation.position.AngleRadians());
    // A target inside the planet's orbit: escape backwards.
    const Double2 direction = r > targetRadius ? -planetLocation.velocity : planetLocation.velocity;
    EscapeAngleSearch search(fromOrbit, time, direction.AngleRadians() + angleOffset);
    return search.Search(MakeNotReachedCheck(targetOrbit, tolerance),
                         MakeReachedCheck(targetOrbit, tolerance), draw);
}

std::optional<EscapeOrbits> InterplanetaryTransfer::FindEscapeFromLocation(const Location& location,
                                                                           const Orbit& targetOrbit,
                                                                           double tolerance, bool draw) {
    // A root has nothing to escape into.
    if (!location.planet->parentBody || !location.planet->orbit) return std::nullopt;
    const PlannerContext context = EscapeSpeedRange(location);
    VelocitySearch search;
    return search.SearchEscape([&](double parameter) { return context.BurnLocation(parameter); },
                               MakeNotReachedCheck(targetOrbit, tolerance),
                               MakeReachedCheck(targetOrbit, tolerance), draw);
}

BisectionSearch::FinalCheck<EscapeOrbits> InterplanetaryTransfer::MakeReachedCheck(const Orbit& targetOrbit,
                                                                                   double tolerance) {
    // Written as "within the limit" so that a NaN gap never passes.
    return [target = &targetOrbit, tolerance](const EscapeOrbits& pair) {
        // The 5 percent of slack lets a candidate pass on either side of the limit where the below
        // check changes its answer. With a tolerance of 1000, a gap of 1040 is accepted here
        // although that check still calls it not reached.
        return std::abs(ClosestApproach::GetRadialGap(*pair[1], *target)) <= tolerance * 1.05;
    };
}

// The check keeps a bare pointer to the target orbit, as the one from MakeReachedCheck does, so
// that orbit must outlive it. A NaN gap makes the comparison false.
BisectionSearch::BelowCheck<EscapeOrbits> InterplanetaryTransfer::MakeNotReachedCheck(
    const Orbit& targetOrbit, double tolerance) {
    return [target = &targetOrbit, tolerance](const EscapeOrbits& pair) {
        return tolerance < std::abs(ClosestApproach::GetRadialGap(*pair[1], *target));
    };
}

}  // namespace Tavo
