#include "src/world/maps/MapView.h"

#include "src/world/maps/Map.h"

namespace Tavo {

float MapView::ToConstantSize(float size) const {
    return size * static_cast<float>(distance.Value()) / 1000.0f;
}

void MapView::OnCreate() {
    Map::view = this;
}

}  // namespace Tavo
