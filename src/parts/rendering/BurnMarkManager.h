#pragma once
#include "src/parts/geometry/Matrix2x2.h"

#include "engine/core/Behaviour.h"

#include <functional>
#include <vector>

namespace Tavo {

namespace World::Drag {
struct DragSurface;
}

// Gives a rocket's parts their re-entry scorch marks, one part per heating pass. Until burn marks are
// drawn the step is a hook that does nothing.
class BurnMarkManager : public engine::Behaviour {
public:
    // One burn step: the exposed surfaces in the flow frame, the re-entry temperature, the rotation from
    // the flow frame to the scene, the flow angle (radians) and the heating pass.
    std::function<void(const std::vector<World::Drag::DragSurface>& surfaces, float temperature,
                       const Matrix2x2& rotation, float angle, int step)>
        ApplyBurnMarks =
            [](const std::vector<World::Drag::DragSurface>&, float, const Matrix2x2&, float, int) {};
    // Shows the marks of the current parts at their strength; run whenever the parts change.
    std::function<void()> ApplyOpacity = [] {};
};

}  // namespace Tavo
