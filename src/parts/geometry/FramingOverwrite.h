#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Tavo {

// A fixed rectangle that stands for the part's outline when the build camera frames the part.
class FramingOverwrite : public engine::Behaviour {
public:
    engine::Vector2 a;  // corners in this module's local space
    engine::Vector2 b;

    // Corner a in world space, sized by b - a in world space (scale included): a mirrored part gives a
    // negative size.
    engine::Rect GetBounds_WorldSpace() const;
};

}  // namespace Tavo
