#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Tavo {

class Part;
class PartGrid;

// The parts the player is carrying in the build scene. For now their grid.
class HoldGrid : public engine::Behaviour {
public:
    using PlacedCallback = std::function<void()>;

    engine::Ref<PartGrid> holdGrid;

    // New parts (an import or copies) to carry until they are placed; `callback` runs once they are.
    // For now the grid just takes them.
    std::function<void(const std::vector<Part*>& parts, bool forDuplicate, bool recordUndo,
                       PlacedCallback callback)>
        StartImportOrDuplicate =
            [this](const std::vector<Part*>& parts, bool, bool, PlacedCallback) { TakeParts(parts); };

private:
    void TakeParts(const std::vector<Part*>& parts);
};

}  // namespace Tavo
