#include "src/world/maps/MapNavigation.h"

#include "src/world/maps/Map.h"

namespace Tavo {

void MapNavigation::ToggleTarget(SelectableObject* object) {
    target.SetValue(target.Value().Get() == object ? nullptr : object);
}

void MapNavigation::OnCreate() {
    Map::navigation = this;
}

// Placeholders until navigation planning lands.
void MapNavigation::DrawNavigation() {}
void MapNavigation::DrawTargetIcon(bool) {}

}  // namespace Tavo
