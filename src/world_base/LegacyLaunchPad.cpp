#include "src/world_base/LegacyLaunchPad.h"

namespace Tavo {

SpaceCenterData LegacyLaunchPad::ToSpaceCenterData(double radius) const {
    SpaceCenterData data;
    data.address = address;
    data.angle = 90.0;
    // 90° in radians as a float, so old pads land where they always did.
    data.position_LaunchPad.horizontalPosition = radius * (1.5707963705062866 - position.AngleRadians());
    data.position_LaunchPad.height = position.magnitude() - radius;
    return data;
}

}  // namespace Tavo
