#include "src/builds/UndoManager.h"

#include "src/app/services/BuildManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/PartGrid.h"
#include "src/parts/PartHolder.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"

#include <algorithm>

namespace Tavo {

void UndoManager::CreateNewStep(const std::string& /*name*/) {}

void UndoManager::RecordAction(std::shared_ptr<ActionBase> /*action*/) {}

void UndoManager::RecordStatChangeStep(const std::vector<Part*>& /*parts*/,
                                       const std::function<void()>& change, bool /*newStep*/) {
    if (change) change();
}

UndoManager::AddPart::AddPart(const std::vector<Part*>& parts, std::vector<int> partIndexes, bool add,
                              GridType gridType)
    : AddPart(PartSave::CreateSaves(parts), std::move(partIndexes), add, gridType, {}) {
    BuildManager* build = BuildManager::main.Get();
    BuildMenus* menus = build ? build->buildMenus.Get() : nullptr;
    const Staging* staging = menus ? menus->staging.Get() : nullptr;
    if (!staging) return;
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t s = 0; s < staging->stages.size(); ++s) {
            const std::vector<Part*>& held = staging->stages[s]->parts;
            for (std::size_t k = 0; k < held.size(); ++k)
                if (held[k] == parts[i])
                    stageFixes.push_back({static_cast<int>(s), static_cast<int>(k), this->partIndexes.at(i)});
        }
}

void UndoManager::RecordPartAction(std::shared_ptr<AddPart> action, bool alwaysSave) {
    if (action && (!action->parts.empty() || alwaysSave)) RecordAction(std::move(action));
}

void UndoManager::RecordRemoveParts(const std::vector<Part*>& parts, bool add, bool alwaysSave) {
    BuildManager* build = BuildManager::main.Get();
    BuildGrid* grid = build ? build->buildGrid.Get() : nullptr;
    if (!grid) return;
    const std::pair<PartGrid*, GridType> grids[] = {{grid->activeGrid.Get(), GridType::ActiveGrid},
                                                    {grid->inactiveGrid.Get(), GridType::InactiveGrid}};
    for (const auto& [partGrid, type] : grids) {
        if (!partGrid || !partGrid->partsHolder) continue;
        const std::vector<Part*>& held = partGrid->partsHolder->parts;
        std::vector<Part*> found;
        std::vector<int> indexes;
        for (Part* part : parts) {
            const auto at = std::find(held.begin(), held.end(), part);
            if (at == held.end()) continue;
            found.push_back(part);
            indexes.push_back(static_cast<int>(at - held.begin()));
        }
        if (!found.empty())
            RecordPartAction(std::make_shared<AddPart>(found, std::move(indexes), add, type), alwaysSave);
    }
}

void UndoManager::RecordOtherStep(OtherActionType /*type*/) {}

void UndoManager::OnCreate() {
    main = this;
}

}  // namespace Tavo
