/*
 * Keeps edge colliders in step with a surface module by copying its chains over each time that
 * module publishes new ones.
 */
#include "src/parts/geometry/SurfaceCollider.h"

#include "src/parts/geometry/SurfaceData.h"
#include "src/ui/util/ComponentUtils.h"

#include "engine/physics/EdgeCollider.h"

namespace Tavo {

void SurfaceCollider::Initialize() {
    if (!surfaces) return;
    surfaces->onChange += engine::Handler<>::Bind(this, &SurfaceCollider::RebuildColliders);
}

void SurfaceCollider::RebuildColliders() {
    if (!surfaces) return;
    const SurfaceData::Chains& chains = surfaces->surfaces();
    // Asking for one collider per chain first is what keeps the index below in range.
    const std::vector<engine::EdgeCollider*> colliders =
        ComponentUtils::GetOrAddMany<engine::EdgeCollider>(this, static_cast<int>(chains.size()));
    for (std::size_t i = 0; i < chains.size(); ++i) colliders[i]->SetPoints(chains[i]->points);
}

}  // namespace Tavo
