#include "src/world/maps/MapView.h"

#include "src/world/maps/Map.h"

namespace Tavo {

void MapView::OnCreate() {
    Map::view = this;
}

}  // namespace Tavo
