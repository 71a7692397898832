#include "src/world/maps/MapTimewarpTo.h"

namespace Tavo {

// Placeholders until warps to a point land: nothing can be selected.
bool MapTimewarpTo::TrySelect(engine::Vector2) {
    return false;
}
void MapTimewarpTo::Unselect() {}
void MapTimewarpTo::Draw() {}

}  // namespace Tavo
