#pragma once
#include "src/world/maps/BisectionSearch.h"
#include "src/world/maps/EscapeOrbits.h"

#include <memory>
#include <optional>

namespace Tavo {

class Orbit;

// Searches the world angle at which the craft leaves its planet's sphere of influence, over the quarter
// turn behind the wanted exit direction. Each candidate is the escape conic that touches the current orbit
// (a burn along the motion) and leaves with its velocity along the exit direction, with the orbit around
// the parent from there.
class EscapeAngleSearch : public BisectionSearch {
public:
    std::shared_ptr<Orbit> orbit;  // the craft's current orbit around the planet
    double time;                   // s: the burn time given to every escape orbit
    double exitDirection;          // rad: the world direction of the velocity on leaving

    EscapeAngleSearch(std::shared_ptr<Orbit> orbit, double time, double exitDirection);

    std::optional<EscapeOrbits> Search(const BelowCheck<EscapeOrbits>& below,
                                       const FinalCheck<EscapeOrbits>& final, bool draw);
    // Null where the conic degenerates.
    std::shared_ptr<Orbit> CreateEscapeOrbit(double exitAngle) const;
    // False (and no pair) without an escape, or when the parent orbit turns the other way from the planet
    // or leaves the parent's sphere of influence.
    static bool TryAppendParentOrbit(const std::shared_ptr<Orbit>& escapeOrbit, double exitAngle,
                                     std::optional<EscapeOrbits>& pair);
    // The escape orbit starts at `time` at the burn angle and ends on the sphere of influence.
    static void SetEscapeTiming(double time, double burnAngle, Orbit& escapeOrbit);
};

}  // namespace Tavo
