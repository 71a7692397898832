/*
 * Picks exactly one event for each use: staging if overridden, else the first zone holding the
 * tapped polygon, else the default.
 */
#include "src/parts/modules/ActivationZoneModule.h"

#include "src/parts/geometry/PolygonData.h"

#include <algorithm>

namespace Tavo {

void ActivationZoneModule::OnPartUsed(UsePartData& data) {
    if (overwriteOnStage && data.shared && data.shared->fromStaging) {
        onPartUsed_Staging.Invoke(data);
        return;
    }
    for (const Zone& zone : activationZones) {
        const bool hit =
            std::any_of(zone.polygons.begin(), zone.polygons.end(),
                        [&](const engine::Ref<PolygonData>& p) { return p.Get() == data.polygon; });
        // An empty reference equals a null polygon, so a use without a polygon must be kept from
        // matching here.
        if (hit && data.polygon) {
            zone.onPartUsed.Invoke(data);
            return;
        }
    }
    onPartUsed_Default.Invoke(data);
}

}  // namespace Tavo
