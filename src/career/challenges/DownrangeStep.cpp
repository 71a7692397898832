/*
 * Checks for a landing far enough from the space centre by turning the angle between the two into
 * an arc length on the planet's surface.
 */
#include "src/career/challenges/DownrangeStep.h"

#include "src/world/Location.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/stats/StatsRecorder.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

double DownrangeStep::SurfaceDistance(const Location& location) {
    const double centre = Base::planetLoader ? Base::planetLoader->spaceCenter.angle : 0.0;
    float a = static_cast<float>(location.position.AngleDegrees() - centre);
    // Wraps into 0 to 360, so -10 becomes 350, which is folded below into an arc of 10.
    a -= std::floor(a / 360.0f) * 360.0f;
    a = std::clamp(a, 0.0f, 360.0f);
    const float arc = std::abs(a > 180.0f ? a - 360.0f : a);
    // Degrees become radians here; without a planet the distance is 0.
    return arc * 0.017453292 * (location.planet ? location.planet->Radius() : 0.0);
}

bool DownrangeStep::IsCompleted(const Location& location, const StatsRecorder& recorder,
                                std::optional<std::string>& /*progress*/) const {
    return recorder.tracker.landed && SurfaceDistance(location) > distance;
}

}  // namespace Tavo
