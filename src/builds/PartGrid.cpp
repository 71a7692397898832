/*
 * Keeps three things in step for a grid: the holder's list of parts, their parent transform and
 * their sorting layer. Parts pass through Adopt before the holder stores them, and the add and
 * remove methods finish with UpdateAdaptation, which reads the list as it stands after the change.
 */
#include "src/builds/PartGrid.h"

#include "src/parts/DestructionReason.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/modules/MagnetModule.h"

#include "engine/core/Transform.h"

namespace Tavo {

void PartGrid::Adopt(Part& part) {
    part.transform()->SetParent(transform());
    part.SetSortingLayer(selectedLayer);
}

// The empty fallback is static, so the returned reference outlives the call and callers can loop
// over it without a null check.
const std::vector<Part*>& PartGrid::PartsOf(const engine::Ref<PartGrid>& grid) {
    static const std::vector<Part*> none;
    const PartGrid* held = grid.Get();
    return held && held->partsHolder ? held->partsHolder->parts : none;
}

void PartGrid::AddParts(const std::vector<Part*>& parts) {
    for (Part* part : parts) Adopt(*part);
    partsHolder->AddParts(parts);
    UpdateAdaptation();
}

void PartGrid::AddPartAtIndex(int index, Part* part) {
    Adopt(*part);
    // A negative index is clamped before the cast: -1 becomes 0 instead of a huge unsigned value.
    partsHolder->AddPartAtIndex(static_cast<std::size_t>(std::max(index, 0)), part);
    UpdateAdaptation();
}

void PartGrid::RemoveParts(const std::vector<Part*>& parts) {
    partsHolder->RemoveParts(parts);
    UpdateAdaptation();
}

void PartGrid::RemovePartAtIndex(int index) {
    partsHolder->RemovePartAtIndex(static_cast<std::size_t>(index));
    UpdateAdaptation();
}

void PartGrid::UpdateAdaptation() {
    const std::vector<Part*>& parts = partsHolder->parts;
    AdaptModule::UpdateAdaptation(parts);
    MagnetModule::UpdateOccupied(parts);
}

void PartGrid::DestroyParts() {
    // A copy: destroying may reach back into the holder.
    const std::vector<Part*> parts = partsHolder->parts;
    for (Part* part : parts) part->DestroyPart(false, false, DestructionReason::Intentional);
    partsHolder->ClearParts();
}

}  // namespace Tavo
