#pragma once
#include "src/parts/geometry/ColliderModule.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class PolygonOutlineCollider;
}  // namespace engine

namespace Tavo {

class PolygonData;

// The physics collider of one polygon module in flight, rebuilt from every outline it publishes: a box
// collider for an axis-aligned box, else a polygon collider, never both.
class PolygonCollider : public ColliderModule, public I_InitializePartModule {
public:
    engine::Ref<PolygonData> polygon;
    engine::Ref<engine::PolygonOutlineCollider> collider_Polygon;
    engine::Ref<engine::BoxCollider> collider_Box;

    std::int32_t Priority() const override { return -1; }
    // Follows the polygon only in the flight scene; the build scene needs no physics.
    void Initialize() override;
    // From the fast outline, which is what physics uses.
    void RebuildCollider();
};

}  // namespace Tavo
