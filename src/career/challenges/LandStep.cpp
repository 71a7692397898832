/*
 * Tests planet, landed flag and speed together; the planet is compared directly, so unlike in
 * IsOnPlanet an unset one does not match everywhere.
 */
#include "src/career/challenges/LandStep.h"

#include "src/world/Location.h"

#include "src/stats/StatsRecorder.h"

namespace Tavo {

bool LandStep::IsCompleted(const Location& location, const StatsRecorder& recorder,
                           std::optional<std::string>& /*progress*/) const {
    return location.planet == planet && recorder.tracker.landed && location.velocity.magnitude() < 0.1;
}

}  // namespace Tavo
