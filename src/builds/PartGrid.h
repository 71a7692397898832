#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Tavo {

class Part;
class PartHolder;
class RenderSortingManager;

// One grid of the build scene: its parts are children of the grid and draw on the grid's layer. Every
// change refreshes the adaptation and the magnets of the whole grid.
class PartGrid : public engine::Behaviour {
public:
    engine::Ref<PartHolder> partsHolder;
    std::string selectedLayer;                               // the sorting layer of the grid's parts
    engine::Ref<RenderSortingManager> renderSortingManager;  // offers the layer names in the editor

    void AddParts(const std::vector<Part*>& parts);
    // Used by the undo history.
    void AddPartAtIndex(int index, Part* part);
    // The parts stay alive.
    void RemoveParts(const std::vector<Part*>& parts);
    void RemovePartAtIndex(int index);
    void UpdateAdaptation();
    // Destroys every part, for a build that is replaced as a whole.
    void DestroyParts();

    // The grid's parts; none without a grid or a holder.
    static const std::vector<Part*>& PartsOf(const engine::Ref<PartGrid>& grid);

private:
    void Adopt(Part& part);
};

}  // namespace Tavo
