#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class PolygonData;

// Marks a polygon that counts for the launch-pad bounds of a design, such as legs that reach below the
// part's build outline.
class LaunchColliderBounds : public engine::Behaviour {
public:
    engine::Ref<PolygonData> shape;
};

}  // namespace Tavo
