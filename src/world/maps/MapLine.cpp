#include "src/world/maps/MapLine.h"

namespace Tavo {

// Placeholders until the map's drawing lands.
void MapLine::DrawLine(const std::vector<engine::Vector3>&, const Planet&, engine::Color, engine::Color) {}

void MapLine::ReleaseAll() {
    if (pool) pool->ResetAll();
}

}  // namespace Tavo
