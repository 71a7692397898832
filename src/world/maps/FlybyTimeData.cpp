/*
 * Pairs the transfer's passage of a meeting point with the target's passage of the same angle,
 * each counted from its own start time.
 */
#include "src/world/maps/FlybyTimeData.h"

#include "src/world/maps/ClosestApproach.h"

#include "src/world/Orbit.h"

#include <cmath>

namespace Tavo {

FlybyTimeData::FlybyTimeData(const Orbit& transferOrbit, const Orbit& targetOrbit, double transferStartTime,
                             double targetStartTime, bool pickEarlier) {
    double angle1 = 0.0;
    double angle2 = 0.0;
    ClosestApproach::GetIntersectionAngles(transferOrbit, targetOrbit, angle1, angle2);
    const double time1 = transferOrbit.GetNextTimeAtWorldAngle(transferStartTime, angle1);
    const double time2 = transferOrbit.GetNextTimeAtWorldAngle(transferStartTime, angle2);
    // With passages at 100 and 250, `later` is false, so the second crossing is taken by default
    // and the first with pickEarlier.
    const bool later = time1 >= time2;
    const bool first = later != pickEarlier;
    transferTime = first ? time1 : time2;
    targetTime = targetOrbit.GetNextTimeAtWorldAngle(targetStartTime, first ? angle1 : angle2);
}

double FlybyTimeData::TimeDifference() const {
    return std::abs(transferTime - targetTime);
}

}  // namespace Tavo
