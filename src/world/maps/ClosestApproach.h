#pragma once
#include "src/foundation/util/Double3.h"

namespace Tavo {

class Orbit;

// Where two conics around the same planet cross or come closest, in closed form: the crossing test, the two
// crossing world angles, the closest-approach angle and the radial gap there. Only shapes and orientations
// are read, never times; the planet is not compared. Degenerate geometry gives NaN, which every caller only
// compares, so such a candidate never passes a tolerance.
class ClosestApproach {
public:
    ClosestApproach() = delete;

    static bool Intersects(const Orbit& a, const Orbit& b);
    // True with the two crossing angles in [-pi, pi]; false with both set to the closest-approach angle.
    static bool GetIntersectionAngles(const Orbit& a, const Orbit& b, double& angle1, double& angle2);
    // Not wrapped; measured in a's geometry, and meaningful only when the conics do not cross.
    static double GetClosestApproachAngle(const Orbit& a, const Orbit& b);
    // 0 when they cross, else r_a - r_b at the closest-approach angle measured in b's geometry (negative
    // when a lies inside b there).
    static double GetRadialGap(const Orbit& a, const Orbit& b);
    static void GetRadialGap(const Orbit& a, const Orbit& b, double& gap);
    static double GetRadiusDifference(const Orbit& a, const Orbit& b, double angle);
    static Double3 PlaneNormal(Double3 p0, Double3 p1, Double3 p2);
};

}  // namespace Tavo
