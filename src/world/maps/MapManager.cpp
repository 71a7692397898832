#include "src/world/maps/MapManager.h"

#include "src/world/maps/Map.h"

namespace Tavo {

void MapManager::OnCreate() {
    Map::manager = this;
}

}  // namespace Tavo
