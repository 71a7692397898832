/*
 * Stores the surface chains a part module publishes, stamps each publish and tells the listeners.
 * It also answers whether the chains count at the moment and whether a joined part touches the
 * first of them.
 */
#include "src/parts/geometry/SurfaceData.h"

#include "src/parts/Part.h"
#include "src/parts/geometry/SurfaceUtility.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/world/aero/HeatModuleBase.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/Rocket.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

void SurfaceData::OnStart() {
    heatModule = ComponentUtils::GetComponentInParents<World::Drag::HeatModuleBase>(transform());
}

void SurfaceData::SetSurfaces(Chains chains) {
    // Copies only the shared pointers, so both lists refer to the same immutable chains.
    Chains fast = chains;
    SetSurfaces(std::move(chains), std::move(fast));
}

void SurfaceData::SetSurfaces(Chains chains, Chains fastChains) {
    surfaces_ = std::move(chains);
    surfacesFast_ = std::move(fastChains);
    // Plain: chains are published on the main thread only (workers read and write files, never parts).
    static std::uint64_t lastStamp = 0;
    // The counter is shared by all modules, so two modules never carry the same stamp after
    // publishing. It is set before the event so that a listener already reads the new chains and
    // stamp.
    surfacesStamp_ = ++lastStamp;
    onChange.Invoke();
}

bool SurfaceData::Attachment() const {
    return attachmentSurfaces && IsLive();
}

bool SurfaceData::Drag() const {
    return dragSurfaces && IsLive();
}

bool SurfaceData::IsLive() const {
    return enabled() && sceneObject()->activeInHierarchy();
}

Part* SurfaceData::GetPart() const {
    return sceneObject()->GetComponentInParent<Part>(true);
}

bool SurfaceData::IsSurfaceCovered() const {
    Part* part = GetPart();
    if (!part || surfaces_.empty()) return false;
    const Rocket* owner = part->rocket.Get();
    if (!owner) return false;
    // Converted to world space once, since the same segments are tested against every joined part.
    const std::vector<Line2> segments = surfaces_.front()->GetSurfacesWorld();
    for (const JointGroup::Joint& joint : owner->jointsGroup.JointsOf(part)) {
        // The call needs somewhere to write these; only its yes or no matters here.
        float overlap = 0.0f;
        engine::Vector2 point;
        if (SurfaceUtility::SurfacesConnect(*joint->GetOtherPart(part), segments, overlap, point))
            return true;
    }
    return false;
}

}  // namespace Tavo
