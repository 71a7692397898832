#pragma once
#include "src/world/Location.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/util/MathUtility.h"

#include <functional>
#include <string>

namespace Tavo {

// What one planning call keeps for the checks it hands to the searches and for the draw actions of the legs
// it finds; copied into them, never shared between calls.
struct PlannerContext {
    Location location;       // where and when the burn happens
    Double2 velocityNormal;  // every speed candidate burns along it
    double escapeVelocity = 0.0;
    double tolerance = 0.0;        // m: how close the transfer must come to the target orbit
    double targetStartTime = 0.0;  // s: the target's passage of the current angle; the base of the levels
    bool below = false;            // inside the target orbit at the current angle
    bool drawEscapeText = false;
    std::function<std::string()> encounterText;

    // The burn location of a search parameter: 10 m/s up to the escape velocity, along the motion.
    Location BurnLocation(double parameter) const {
        return Location(location.time, location.planet, location.position,
                        velocityNormal * MathUtility::Lerp(10.0, escapeVelocity, parameter));
    }
};

}  // namespace Tavo
