#pragma once

namespace Tavo::World {

// The ascent readout of one frame: whether it applies, the rocket's pitch and the suggested gravity-turn
// pitch. Degrees, 0 straight up, -180 to 180; the suggestion leans to the same side as the rocket.
struct AngleInfo {
    bool hasAngle = false;
    double angle = 0;
    double targetAngle = 0;
};

}  // namespace Tavo::World
