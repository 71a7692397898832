/*
 * Judges the location alone, and both comparisons are strict, so exactly 20 m/s fails when speed
 * is checked.
 */
#include "src/career/challenges/HeightStep.h"

#include "src/world/Location.h"

namespace Tavo {

bool HeightStep::IsCompleted(const Location& location, const StatsRecorder& /*recorder*/,
                             std::optional<std::string>& /*progress*/) const {
    return location.Height() > height && (!checkSpeed || location.velocity.magnitude() > 20.0);
}

}  // namespace Tavo
