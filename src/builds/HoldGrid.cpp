#include "src/builds/HoldGrid.h"

#include "src/app/Base.h"
#include "src/builds/PartGrid.h"
#include "src/parts/PartsLoader.h"
#include "src/world/saves/Blueprint.h"

namespace Tavo {

void HoldGrid::ImportParts(const Blueprint& blueprint, PlacedCallback callback) {
    PartsLoader* loader = Base::partsLoader.Get();
    PartGrid* grid = holdGrid.Get();
    if (!loader || !grid) return;
    std::vector<Part*> parts =
        loader->CreateParts(blueprint.parts, nullptr, grid->selectedLayer, PartCreationMode::Allow).first;
    std::erase(parts, nullptr);
    StartImportOrDuplicate(parts, false, true, std::move(callback));
}

void HoldGrid::TakeParts(const std::vector<Part*>& parts) {
    if (PartGrid* grid = holdGrid.Get()) grid->AddParts(parts);
}

}  // namespace Tavo
