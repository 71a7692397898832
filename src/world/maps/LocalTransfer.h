#pragma once
#include "src/world/Location.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {

class Orbit;
class OrbitPathTree;

// One-burn transfers to an orbit around the craft's own planet: a prograde (or retrograde-slowing) burn
// at the craft's location whose orbit meets the target there when the target gets there too.
class LocalTransfer {
public:
    LocalTransfer() = delete;

    // Adds every solution found as a child of `maneuvers`: one per level searched.
    static void PlanTransfer(const Location& location, std::shared_ptr<Orbit> fromOrbit,
                             const std::shared_ptr<Orbit>& targetOrbit,
                             std::function<std::string()> encounterText, double tolerance,
                             OrbitPathTree& maneuvers);
    // The orbit after a burn along the motion at `location` that just reaches the target orbit: from inside
    // the lowest such speed, from outside the highest. Null when none does.
    static std::shared_ptr<Orbit> FindTransferOrbit(const Location& location, const Orbit& targetOrbit,
                                                    double tolerance);
    // fromOrbit itself when it already crosses the target orbit.
    static std::shared_ptr<Orbit> GetTransferOrbit(const Location& location,
                                                   const std::shared_ptr<Orbit>& fromOrbit,
                                                   const Orbit& targetOrbit, double tolerance, bool& meets);
    // Radians by which the target will be ahead of the meeting point when the craft gets there. Not wrapped.
    static double GetPhaseOffset(const Location& location, const Orbit& transferOrbit, Orbit& targetOrbit);
    // A burn point on the current orbit that corrects the phase, at the current time (the caller works out
    // when the craft gets there), and the transfer from it. Both none when no transfer exists from here.
    static void FindBurnPoint(const Location& location, const Orbit& fromOrbit, Orbit& targetOrbit,
                              double tolerance, std::shared_ptr<Orbit>& transferOrbit,
                              std::optional<Location>& burnLocation);
};

}  // namespace Tavo
