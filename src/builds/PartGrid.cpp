#include "src/builds/PartGrid.h"

#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"

#include "engine/core/Transform.h"

namespace Tavo {

void PartGrid::AddParts(const std::vector<Part*>& parts) {
    for (Part* part : parts) {
        part->transform()->SetParent(transform());
        part->SetSortingLayer(selectedLayer);
    }
    if (PartHolder* holder = partsHolder.Get()) holder->AddParts(parts);
    UpdateAdaptation();
}

void PartGrid::UpdateAdaptation() {}

}  // namespace Tavo
