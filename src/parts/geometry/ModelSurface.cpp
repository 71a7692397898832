/*
 * Builds one chain per stored surface, tied to this module's transform, and publishes them all
 * together.
 */
#include "src/parts/geometry/ModelSurface.h"

namespace Tavo {

void ModelSurface::Output() {
    Chains chains;
    chains.reserve(points.size());
    for (const Surface& surface : points)
        chains.push_back(std::make_shared<const Surfaces>(surface.points, transform(), surface.loop));
    SetSurfaces(std::move(chains));
}

}  // namespace Tavo
