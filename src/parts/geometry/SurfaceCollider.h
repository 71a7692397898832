#pragma once
#include "src/parts/geometry/ColliderModule.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "engine/core/Ref.h"

namespace Tavo {

class SurfaceData;

// Edge colliders along the chains of a surface module, for outlines that are open chains rather than
// areas (a wheel's rim, a leg).
class SurfaceCollider : public ColliderModule, public I_InitializePartModule {
public:
    engine::Ref<SurfaceData> surfaces;

    std::int32_t Priority() const override { return -1; }
    void Initialize() override;
    // One edge collider per chain; colliders beyond the chain count keep their old points.
    void RebuildColliders();
};

}  // namespace Tavo
