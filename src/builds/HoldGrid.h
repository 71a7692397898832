#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tavo {

class Part;
class PartGrid;
struct Blueprint;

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

    // A design to carry in whole (its parts, made anew); `callback` runs once it is placed. For now its
    // parts are made and carried like any new parts.
    std::function<void(const Blueprint& blueprint, PlacedCallback callback)> StartImport =
        [this](const Blueprint& blueprint, PlacedCallback callback) {
            ImportParts(blueprint, std::move(callback));
        };

private:
    void ImportParts(const Blueprint& blueprint, PlacedCallback callback);
    void TakeParts(const std::vector<Part*>& parts);
};

}  // namespace Tavo
