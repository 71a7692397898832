#pragma once
#include "src/world/maps/I_Warp.h"
#include "src/world/maps/OrbitPointChoice.h"

namespace Tavo {

// Warps until the object passes its orbit point.
class OrbitPointWarp : public OrbitPointChoice, public I_Warp {
public:
    double startTime = 0.0;  // world times
    double endTime = 0.0;

    OrbitPointWarp(const OrbitPointChoice& point, double start, double end)
        : OrbitPointChoice(point), startTime(start), endTime(end) {}

    SelectableObject* WarpedObject() const override { return obj.Get(); }
};

}  // namespace Tavo
