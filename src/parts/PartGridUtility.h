#pragma once
#include "src/parts/Orientation.h"

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

class Part;

// Operations on groups of parts on a grid: their bounds, and turning or flipping them together.
class PartGridUtility {
public:
    // World bounds of the parts' build-collider and click outlines, with the shapes their launch-collider
    // markers name when asked; false (and `bounds` unusable) when there are none.
    static bool GetBuildBounds(engine::Rect& bounds, bool withLaunchColliders,
                               const std::vector<Part*>& parts);
    // Flips or turns every part about `pivot` (in the parts' parent space): each position moves with the
    // change and each orientation takes it. A part turned sideways takes the change with x and y swapped,
    // so a flip along the screen's axis flips the part's other local axis.
    static void ApplyOrientation(const Orientation& change, engine::Vector2 pivot,
                                 const std::vector<Part*>& parts);
};

}  // namespace Tavo
