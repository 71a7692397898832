#pragma once
#include "src/world/maps/BisectionSearch.h"
#include "src/world/maps/EscapeOrbits.h"

#include "src/world/Location.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tavo {

class Orbit;

// Searches the burn speed: each parameter becomes a burn location (the planners put it on a speed scale
// along the direction of motion), and the orbit from there is the candidate. Either the orbit stays inside
// the sphere of influence, or it escapes and is followed by the orbit around the parent.
class VelocitySearch : public BisectionSearch {
public:
    using LocationAtSpeed = std::function<Location(double parameter)>;

    VelocitySearch() : BisectionSearch(30) {}

    // Candidates that leave the sphere of influence count as too fast. Null when the search fails.
    std::shared_ptr<Orbit> SearchOrbit(const LocationAtSpeed& locationAtSpeed,
                                       const BelowCheck<std::shared_ptr<Orbit>>& below,
                                       const FinalCheck<std::shared_ptr<Orbit>>& final, bool draw);
    // Candidates that stay inside count as too slow; a parent orbit turning the other way from the planet,
    // or leaving the parent's sphere of influence, rejects the step. Searches 36 candidates.
    std::optional<EscapeOrbits> SearchEscape(const LocationAtSpeed& locationAtSpeed,
                                             const BelowCheck<EscapeOrbits>& below,
                                             const FinalCheck<EscapeOrbits>& final, bool draw);
};

}  // namespace Tavo
