#pragma once
#include "src/ui/widgets/OptionalFloat.h"

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Tavo {

// Fixed minimum and maximum width and height for the layout engine; a maximum below the minimum wins.
class SizeClamp : public engine::Component {
public:
    OptionalFloat minWidth, maxWidth, minHeight, maxHeight;

    engine::Vector2 ApplyClamp(engine::Vector2 size) const;
};

}  // namespace Tavo
