#include "src/world/maps/MapEnvironment.h"

#include "src/world/maps/Map.h"

namespace Tavo {

void MapEnvironment::OnCreate() {
    Map::environment = this;
}

}  // namespace Tavo
