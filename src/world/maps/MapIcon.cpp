#include "src/world/maps/MapIcon.h"

#include "engine/core/Transform.h"

namespace Tavo {

void MapIcon::SetRotation(float degrees) {
    transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees - 90.0f});
}

}  // namespace Tavo
