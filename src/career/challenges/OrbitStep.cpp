/*
 * Compares the location's planet and the recorder's present orbit state with the wanted ones, and
 * writes no progress.
 */
#include "src/career/challenges/OrbitStep.h"

#include "src/world/Location.h"

#include "src/stats/StatsRecorder.h"

namespace Tavo {

bool OrbitStep::IsCompleted(const Location& location, const StatsRecorder& recorder,
                            std::optional<std::string>& /*progress*/) const {
    return location.planet == planet && recorder.tracker.orbit == orbit;
}

}  // namespace Tavo
