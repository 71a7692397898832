#pragma once
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/SurfaceData.h"

#include <memory>

namespace Tavo {

// Base of the part modules that make an outline of the part. The outline is what the build grid overlaps
// and clicks, and what tapping a part in flight names as the tapped polygon.
class PolygonData : public SurfaceData {
public:
    bool colliderArea = true;                // takes part in the build grid's overlap tests
    bool attachByOverlap = true;             // parts overlapping the outline may be joined to it
    bool clickArea = true;                   // can be tapped
    std::shared_ptr<const Polygon> polygon;  // in this module's local space; null until made

    // Each flag counts only while the module is active and enabled.
    bool Click() const { return clickArea && IsLive(); }
    bool BuildCollider() const { return colliderArea && IsLive(); }
};

}  // namespace Tavo
