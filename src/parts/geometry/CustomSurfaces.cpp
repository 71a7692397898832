/*
 * Evaluates the composed points of each entry and builds one chain per entry, tied to this
 * module's transform.
 */
#include "src/parts/geometry/CustomSurfaces.h"

namespace Tavo {

void CustomSurfaces::Output() {
    Chains chains;
    chains.reserve(pointsArray.size());
    for (ComposedSurfaces& entry : pointsArray) {
        std::vector<engine::Vector2> values;
        values.reserve(entry.points.size());
        for (Variables::Composed_Vector2& point : entry.points) values.push_back(point.Value());
        chains.push_back(std::make_shared<const Surfaces>(std::move(values), transform(), entry.loop));
    }
    SetSurfaces(std::move(chains));
}

void CustomSurfaces::MoveLegacyPoints() {
    // Without an older chain, pointsArray must keep its entries.
    if (points.empty()) return;
    pointsArray.clear();
    ComposedSurfaces& entry = pointsArray.emplace_back();
    entry.points = std::move(points);
    entry.loop = loop;
    // A moved-from vector has unspecified contents; clearing it makes a second call return early.
    points.clear();
}

}  // namespace Tavo
