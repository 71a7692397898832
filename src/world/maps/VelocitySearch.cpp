/*
 * Turns a search parameter into a trial orbit and lets the inherited Run narrow it down with the
 * caller's below and final checks. Each search hands Run a `make` function that returns a
 * candidate, or settles the step itself through `settled`: Accepted for too slow, Rejected for too
 * fast or unusable. SearchOrbit looks among orbits that stay in the planet's sphere of influence,
 * SearchEscape among those that leave it.
 */
#include "src/world/maps/VelocitySearch.h"

#include "src/world/maps/OrbitDrawer.h"

#include "src/world/Orbit.h"
#include "src/world_base/Planet.h"

namespace Tavo {
namespace {

constexpr engine::Color kCandidateColor(0.0f, 1.0f, 1.0f, 0.05f);

void DrawCandidate(bool draw, Orbit& orbit) {
    if (draw) OrbitDrawer::DrawOrbitDashed(orbit, false, false, false, kCandidateColor);
}

}  // namespace

std::shared_ptr<Orbit> VelocitySearch::SearchOrbit(const LocationAtSpeed& locationAtSpeed,
                                                   const BelowCheck<std::shared_ptr<Orbit>>& below,
                                                   const FinalCheck<std::shared_ptr<Orbit>>& final,
                                                   bool draw) {
    const auto make = [&](double parameter, Settled& settled) -> std::optional<std::shared_ptr<Orbit>> {
        auto orbit = std::make_shared<Orbit>(locationAtSpeed(parameter), true, false);
        // Drawn before the escape test, so candidates rejected as too fast show up too.
        DrawCandidate(draw, *orbit);
        // Escaping: too fast.
        if (orbit->apoapsis >= orbit->Planet()->SOI) settled = Settled::Rejected;
        return orbit;
    };
    std::optional<std::shared_ptr<Orbit>> found = Run<std::shared_ptr<Orbit>>(make, below, final);
    return found ? *found : nullptr;
}

std::optional<EscapeOrbits> VelocitySearch::SearchEscape(const LocationAtSpeed& locationAtSpeed,
                                                         const BelowCheck<EscapeOrbits>& below,
                                                         const FinalCheck<EscapeOrbits>& final, bool draw) {
    maxIterations = 35;
    const auto make = [&](double parameter, Settled& settled) -> std::optional<EscapeOrbits> {
        auto escape = std::make_shared<Orbit>(locationAtSpeed(parameter), true, false);
        const Tavo::Planet& planet = *escape->Planet();
        // Staying inside: too slow.
        if (escape->apoapsis <= planet.SOI) {
            // An apoapsis exactly at the sphere's edge counts as inside here, while SearchOrbit
            // counts it as escaping.
            settled = Settled::Accepted;
            return std::nullopt;
        }
        DrawCandidate(draw, *escape);
        // A root has nothing to escape into.
        if (!planet.orbit || !planet.parentBody) {
            settled = Settled::Rejected;
            return std::nullopt;
        }
        const double exitTime = escape->orbitEndTime;
        // The location at the exit is relative to the planet; adding the planet's own location at
        // that same moment makes it relative to the parent. With two different times the parent
        // orbit would start in the wrong place.
        auto parent = std::make_shared<Orbit>(escape->GetLocation(exitTime) + planet.GetLocation(exitTime),
                                              true, false);
        if (parent->direction != planet.orbit->direction || parent->apoapsis >= planet.parentBody->SOI) {
            settled = Settled::Rejected;
            return std::nullopt;
        }
        DrawCandidate(draw, *parent);
        return EscapeOrbits{escape, parent};
    };
    return Run<EscapeOrbits>(make, below, final);
}

}  // namespace Tavo
