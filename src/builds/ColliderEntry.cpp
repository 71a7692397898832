/*
 * Rebuilds the module's world pieces on request only, so a module that moves keeps its old pieces
 * here until the next refresh.
 */
#include "src/builds/ColliderEntry.h"

#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/PolygonData.h"

#include "engine/core/Transform.h"

namespace Tavo {

ColliderEntry::ColliderEntry(PolygonData* module) : module(module) {}

void ColliderEntry::Refresh() {
    const PolygonData* source = module.Get();
    if (!source || !source->polygon) {
        // An empty list, not null, so null still means never refreshed.
        convexPieces = std::make_shared<const std::vector<ConvexPolygon>>();
        return;
    }
    convexPieces = std::make_shared<const std::vector<ConvexPolygon>>(
        source->polygon->GetConvexPolygonsWorld(*source->transform()));
}

}  // namespace Tavo
