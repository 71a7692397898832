#pragma once
#include "src/world/maps/BisectionSearch.h"
#include "src/world/maps/EscapeOrbits.h"

#include "src/world/Location.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {

class Orbit;
class OrbitPathTree;

// Transfers to an orbit around the parent of the craft's planet: an escape from the planet's sphere of
// influence whose orbit around the parent then meets the target. Each solution is two legs, the escape
// (costing its burn) and the coast around the parent (cost -1).
class InterplanetaryTransfer {
public:
    InterplanetaryTransfer() = delete;

    // Searched over the exit angle, burned from the current orbit.
    static void PlanFromOrbit(const std::shared_ptr<Orbit>& fromOrbit, double time,
                              const std::shared_ptr<Orbit>& targetOrbit,
                              std::function<std::string()> encounterText, bool drawEscapeText,
                              double angleOffset, double tolerance, OrbitPathTree& maneuvers);
    // Searched over the burn speed at the current location.
    static void PlanFromLocation(const Location& location, const std::shared_ptr<Orbit>& targetOrbit,
                                 std::function<std::string()> encounterText, bool drawEscapeText,
                                 double tolerance, OrbitPathTree& maneuvers);
    static std::optional<EscapeOrbits> FindEscapeFromOrbit(const std::shared_ptr<Orbit>& fromOrbit,
                                                           double time, const Orbit& targetOrbit,
                                                           double angleOffset, double tolerance, bool draw);
    static std::optional<EscapeOrbits> FindEscapeFromLocation(const Location& location,
                                                              const Orbit& targetOrbit, double tolerance,
                                                              bool draw);
    // The parent leg comes within 1.05 tolerances of the target orbit.
    static BisectionSearch::FinalCheck<EscapeOrbits> MakeReachedCheck(const Orbit& targetOrbit,
                                                                      double tolerance);
    // The parent leg stays farther than the tolerance from the target orbit.
    static BisectionSearch::BelowCheck<EscapeOrbits> MakeNotReachedCheck(const Orbit& targetOrbit,
                                                                         double tolerance);
};

}  // namespace Tavo
