#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class PolygonData;

// Marks the polygon the build camera frames instead of the part's other outlines.
class FramingColliderBounds : public engine::Behaviour {
public:
    engine::Ref<PolygonData> shape;
};

}  // namespace Tavo
