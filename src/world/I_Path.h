#pragma once
#include "src/world/Location.h"
#include "src/world/PathType.h"

#include "engine/core/Ref.h"

namespace Tavo {

class Planet;

// One section of a trajectory: an orbit, or a body at rest. Times are world seconds.
class I_Path {
public:
    virtual ~I_Path() = default;

    virtual Location GetLocation(double time) = 0;
    // The first time strictly between start and end at which time warp must stop, or +infinity.
    virtual double GetTimewarpStopTime(double start, double end) = 0;
    virtual engine::Ref<Tavo::Planet> Planet() const = 0;
    // Searches again from the current world time; true when the section has just become an encounter.
    virtual bool CheckEncounters() = 0;
    virtual double PathEndTime() const = 0;  // +infinity for Eternal
    // The planet whose frame the next section uses, or none.
    virtual engine::Ref<Tavo::Planet> NextPlanet() const = 0;
    virtual Tavo::PathType PathType() const = 0;
};

}  // namespace Tavo
