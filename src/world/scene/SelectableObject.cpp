/*
 * Compares the object with the map's current targets, answering false while the map has none to
 * ask, and keeps the shared list of enabled objects up to date.
 */
#include "src/world/scene/SelectableObject.h"

#include "src/world/maps/Map.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapView.h"

#include <algorithm>

namespace Tavo {

bool SelectableObject::IsViewTarget() const {
    return Map::view && Map::view->target.Value().Get() == this;
}

bool SelectableObject::IsNavigationTarget() const {
    return Map::navigation && Map::navigation->target.Value().Get() == this;
}

void SelectableObject::OnEnable() {
    mapObjects_.push_back(this);
}

void SelectableObject::OnDisable() {
    // The list holds raw pointers, so an entry left behind would dangle once its object is
    // destroyed.
    auto found = std::find(mapObjects_.begin(), mapObjects_.end(), this);
    if (found != mapObjects_.end()) mapObjects_.erase(found);
}

}  // namespace Tavo
