/*
 * Plans single burns at the craft's location onto an orbit that meets the target around the same
 * planet. PlanTransfer needs a first orbit that reaches the target, either the current one or the
 * result of FindTransferOrbit; its timing picks the target revolutions, and one speed search per
 * revolution adds its match to the tree. FindBurnPoint runs the same reach search twice, first to
 * measure the phase offset and then from the burn point shifted by it.
 */
#include "src/world/maps/LocalTransfer.h"

#include "src/world/maps/ClosestApproach.h"
#include "src/world/maps/FlybyTimeData.h"
#include "src/world/maps/FlybyWindow.h"
#include "src/world/maps/OrbitDrawer.h"
#include "src/world/maps/OrbitPathTree.h"
#include "src/world/maps/PlannerContext.h"
#include "src/world/maps/VelocitySearch.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"

#include <cmath>
#include <utility>

namespace Tavo {

void LocalTransfer::PlanTransfer(const Location& location, std::shared_ptr<Orbit> fromOrbit,
                                 const std::shared_ptr<Orbit>& targetOrbit,
                                 std::function<std::string()> encounterText, double tolerance,
                                 OrbitPathTree& maneuvers) {
    const double angle = location.position.AngleRadians();
    PlannerContext context;
    context.location = location;
    context.velocityNormal = location.velocity.normalized();
    context.escapeVelocity = location.planet->GetEscapeVelocity(location.position.magnitude());
    context.tolerance = tolerance;
    context.targetStartTime = targetOrbit->GetTimeAtWorldAngle(location.time, angle);
    context.encounterText = std::move(encounterText);

    const bool meets = ClosestApproach::Intersects(*fromOrbit, *targetOrbit);
    // The parameter is a copy of the caller's pointer, so replacing it changes nothing outside.
    // From here on it is the first orbit known to reach the target, or null if there is none.
    if (!meets) fromOrbit = FindTransferOrbit(location, *targetOrbit, tolerance);
    context.below = Kepler::GetRadiusAtAngle(*targetOrbit, angle) > location.position.magnitude();
    if (!fromOrbit) return;

    const FlybyTimeData first(*fromOrbit, *targetOrbit, location.time, context.targetStartTime, false);
    int fromLevel = 0;
    int toLevel = 0;
    // An orbit that already meets the target searches two revolutions: arriving 2.3 periods after
    // the target gives levels 2 and 3. Otherwise one level is searched, 3 from inside or 2 from
    // outside.
    FlybyWindow::GetLevels(meets, context.below, *targetOrbit, first, fromLevel, toLevel);

    const Orbit& target = *targetOrbit;
    for (long long level = fromLevel; level <= toLevel; ++level) {
        const double levelStartTime = context.targetStartTime + target.period * static_cast<double>(level);
        const auto flyby = [&](const Orbit& candidate) {
            return FlybyTimeData(candidate, target, location.time, levelStartTime, false);
        };
        const auto below = [&](const std::shared_ptr<Orbit>& candidate) {
            // The sign matters here: with a tolerance of 1000, a gap of -5000 lies inside the
            // target orbit and counts as below, while +5000 lies outside and does not.
            const double gap = ClosestApproach::GetRadialGap(*candidate, target);
            // Not yet reaching the target orbit: inside it wants more speed.
            if (std::abs(gap) > tolerance) return gap < 0.0;
            // Once in reach, an early arrival gets the same answer as an orbit that falls short.
            return flyby(*candidate).IsEarly();
        };
        const auto final = [&](const std::shared_ptr<Orbit>& candidate) {
            // Written as "within the limit" so that a NaN gap or time never passes.
            const double gap = ClosestApproach::GetRadialGap(*candidate, target);
            if (!(std::abs(gap) <= tolerance)) return false;
            const FlybyTimeData meeting = flyby(*candidate);
            if (!(meeting.TimeDifference() <= target.period * 0.001)) return false;
            // True anomaly is the world angle less the orbit's `arg`, so this is the candidate's
            // velocity at the craft's own angle, just after the burn.
            const double deltaV =
                (candidate->GetVelocityAtTrueAnomaly(angle - candidate->arg) - location.velocity).magnitude();
            const double meetingTime = meeting.transferTime;
            maneuvers.AddChild(candidate, deltaV,
                               [candidate, meetingTime, text = context.encounterText](engine::Color color) {
                                   candidate->SetEncounter(nullptr, meetingTime, text);
                                   OrbitDrawer::DrawOrbitDashed(*candidate, false, false, true, color);
                               });
            return true;
        };
        VelocitySearch search;
        search.SearchOrbit([&](double parameter) { return context.BurnLocation(parameter); }, below, final,
                           false);
    }
}

std::shared_ptr<Orbit> LocalTransfer::FindTransferOrbit(const Location& location, const Orbit& targetOrbit,
                                                        double tolerance) {
    PlannerContext context;
    context.location = location;
    context.velocityNormal = location.velocity.normalized();
    context.escapeVelocity = location.planet->GetEscapeVelocity(location.position.magnitude());
    context.below = location.position.magnitude() <
                    Kepler::GetRadiusAtAngle(targetOrbit, location.position.AngleRadians());
    const bool below = context.below;
    VelocitySearch search;
    return search.SearchOrbit(
        [&](double parameter) { return context.BurnLocation(parameter); },
        [&](const std::shared_ptr<Orbit>& candidate) {
            // Comparing with `below` flips the test by side. From inside, a candidate that misses
            // the target orbit counts as below; from outside, one that reaches it does. Either way
            // the answer changes at the edge of reach, which is the orbit wanted.
            return below == (tolerance < std::abs(ClosestApproach::GetRadialGap(*candidate, targetOrbit)));
        },
        [&](const std::shared_ptr<Orbit>& candidate) {
            return std::abs(ClosestApproach::GetRadialGap(*candidate, targetOrbit)) < tolerance * 1.05;
        },
        false);
}

std::shared_ptr<Orbit> LocalTransfer::GetTransferOrbit(const Location& location,
                                                       const std::shared_ptr<Orbit>& fromOrbit,
                                                       const Orbit& targetOrbit, double tolerance,
                                                       bool& meets) {
    meets = ClosestApproach::Intersects(*fromOrbit, targetOrbit);
    if (meets) return fromOrbit;
    return FindTransferOrbit(location, targetOrbit, tolerance);
}

double LocalTransfer::GetPhaseOffset(const Location& location, const Orbit& transferOrbit,
                                     Orbit& targetOrbit) {
    const double meetingAngle = ClosestApproach::GetClosestApproachAngle(transferOrbit, targetOrbit);
    const double arrival = transferOrbit.GetNextTimeAtWorldAngle(location.time, meetingAngle);
    // With a true anomaly of 1.0, an `arg` of 0.5 and a meeting angle of 1.2, the target is 0.3
    // rad ahead. A negative result means it is behind.
    return targetOrbit.GetTrueAnomaly(arrival) + targetOrbit.arg - meetingAngle;
}

void LocalTransfer::FindBurnPoint(const Location& location, const Orbit& fromOrbit, Orbit& targetOrbit,
                                  double tolerance, std::shared_ptr<Orbit>& transferOrbit,
                                  std::optional<Location>& burnLocation) {
    // Clearing both outputs first keeps an early return from leaving the caller's old values in
    // place.
    transferOrbit = nullptr;
    burnLocation.reset();
    const std::shared_ptr<Orbit> first = FindTransferOrbit(location, targetOrbit, tolerance);
    if (!first) return;
    const double angle = location.position.AngleRadians() + GetPhaseOffset(location, *first, targetOrbit);
    burnLocation.emplace(location.time, fromOrbit.Planet(), fromOrbit.GetPositionAtWorldAngle(angle),
                         fromOrbit.GetVelocityAtWorldAngle(angle));
    // This second search can fail too, which leaves a burn location beside a null transfer, so
    // test the two separately.
    transferOrbit = FindTransferOrbit(*burnLocation, targetOrbit, tolerance);
}

}  // namespace Tavo
