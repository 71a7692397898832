#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace Tavo {

// One part shown by a showcase panel, with its two places in the panel's holder.
struct DisplayPart {
    engine::Ref<engine::Transform> part;
    engine::Vector2 defaultPosition;   // local, while the panel is folded
    engine::Vector2 expandedPosition;  // local, once it is expanded
};

}  // namespace Tavo
