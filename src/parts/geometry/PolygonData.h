#pragma once
#include "src/foundation/variables/Composed_Float.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/SurfaceData.h"

#include "engine/core/Handler.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace Tavo {

// Base of the part modules that make an outline of the part. The outline is what the build grid overlaps
// and clicks, what tapping a part in flight names as the tapped polygon, and what gives the drawing depth
// of a point of the part. Its edges are published as the module's surface chains too.
class PolygonData : public SurfaceData {
public:
    bool colliderArea = true;      // takes part in the build grid's overlap tests
    bool attachByOverlap = true;   // parts overlapping the outline may be joined to it
    bool physicsCollider = false;  // gets a physics collider in flight
    bool clickArea = true;         // can be tapped
    float baseDepth = 0.0f;
    Variables::Composed_Float composedBaseDepth;
    bool isComposedDepth = false;  // the depth follows the part's variables
    // In this module's local space; null until the first Output. Published outlines are never changed.
    std::shared_ptr<const Polygon> polygon;
    // The outline physics uses: the same object unless a pipe reduces its resolution.
    std::shared_ptr<const Polygon> polygonFast;

    // Each flag counts only while the module is active and enabled, unless the name says otherwise.
    bool Click() const { return clickArea && IsLive(); }
    bool BuildCollider() const { return colliderArea && IsLive(); }
    bool BuildCollider_IncludeInactive() const { return colliderArea; }
    bool PhysicsCollider_IncludeInactive() const { return physicsCollider; }
    bool AttachByOverlap() const { return attachByOverlap; }

    float BaseDepth();
    // Runs the action at once and on every change of the composed depth; nothing with a fixed depth.
    void SubscribeToComposedDepth(engine::Handler<> action);
    // Whether the local point lies strictly inside the outline, and its drawing depth there.
    virtual bool Raycast(engine::Vector2 point, float& depth);

    // Publishes the outline with one looped chain along it, for both the detailed and the fast paths.
    void SetPolygon(std::shared_ptr<const Polygon> outline);
    // A detailed and a fast outline, each with its own chain.
    void SetPolygon(std::shared_ptr<const Polygon> outline, std::shared_ptr<const Polygon> fastOutline);

protected:
    // In the flight scene a physics outline gets its collider module.
    void OnCreate() override;
};

}  // namespace Tavo
