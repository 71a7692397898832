#include "src/builds/HoldGrid.h"

#include "src/builds/PartGrid.h"

namespace Tavo {

void HoldGrid::TakeParts(const std::vector<Part*>& parts) {
    if (PartGrid* grid = holdGrid.Get()) grid->AddParts(parts);
}

}  // namespace Tavo
