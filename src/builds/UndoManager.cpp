/*
 * Keeps the build history as a list of steps, each holding actions that can be applied forwards or
 * backwards. Callers open a step with CreateNewStep and add to it with RecordAction; UndoStep and
 * RedoStep move currentIndex, the last applied step or -1, and replay through ApplyStep. Actions
 * name parts by grid index and saved data rather than by pointer, because replaying destroys parts
 * and creates them anew. A stat change is recorded in two halves, and pendingStatChange holds its
 * parts until CommitStatChange writes the second.
 */
#include "src/builds/UndoManager.h"

#include "src/app/Base.h"
#include "src/app/services/BuildManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/ui/widgets/Button.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace Tavo {

namespace {

int CountOf(const PartGrid& grid) {
    return static_cast<int>(grid.partsHolder->parts.size());
}

// The part at a recorded grid index, or null with the error logged when the grid is shorter.
Part* PartAt(const PartGrid& grid, int index) {
    if (index < 0 || index >= CountOf(grid)) {
        engine::Log::Error("UndoManager: no part at index " + std::to_string(index) + " of grid '" +
                           grid.sceneObject()->name() + "'");
        return nullptr;
    }
    return grid.partsHolder->parts[static_cast<std::size_t>(index)];
}

Stage* StageAt(Staging& staging, int index) {
    if (index < 0 || index >= static_cast<int>(staging.stages.size())) {
        engine::Log::Error("UndoManager: no stage at index " + std::to_string(index));
        return nullptr;
    }
    return staging.stages[static_cast<std::size_t>(index)].get();
}

// Gives the step its name, which ApplyStep puts into the log when the step fails.
const char* NameOf(UndoManager::OtherActionType type) {
    switch (type) {
        case UndoManager::OtherActionType::OpenStaging:
            return "OpenStaging";
        case UndoManager::OtherActionType::CloseStaging:
            return "CloseStaging";
        case UndoManager::OtherActionType::EnableInteriorView:
            return "EnableInteriorView";
        case UndoManager::OtherActionType::DisableInteriorView:
            return "DisableInteriorView";
    }
    throw std::out_of_range("UndoManager: unknown other action type");
}

}  // namespace

// Throws instead of returning null, which ApplyStep catches and logs. A returned grid has a
// partsHolder, so CountOf and PartAt can use it unchecked.
PartGrid& UndoManager::GetGrid(GridType type) {
    BuildManager* build = BuildManager::main.Get();
    if (!build) throw std::logic_error("UndoManager: no build scene");
    PartGrid* grid = nullptr;
    switch (type) {
        case GridType::ActiveGrid:
            if (build->buildGrid) grid = build->buildGrid->activeGrid.Get();
            break;
        case GridType::InactiveGrid:
            if (build->buildGrid) grid = build->buildGrid->inactiveGrid.Get();
            break;
        case GridType::HoldGrid:
            if (build->holdGrid) grid = build->holdGrid->holdGrid.Get();
            break;
        default:
            throw std::out_of_range("UndoManager: unknown grid type " +
                                    std::to_string(static_cast<int>(type)));
    }
    if (!grid || !grid->partsHolder) throw std::logic_error("UndoManager: the build scene has no such grid");
    return *grid;
}

// For actions that cannot work without staging. Code that can do without it looks the menus up
// itself and accepts null.
Staging& UndoManager::GetStaging() {
    BuildManager* build = BuildManager::main.Get();
    BuildMenus* menus = build ? build->buildMenus.Get() : nullptr;
    Staging* staging = menus ? menus->staging.Get() : nullptr;
    if (!staging) throw std::logic_error("UndoManager: the build scene has no staging");
    return *staging;
}

// Saves the parts and notes every stage place they hold now, so it must run while they are still
// in their stages. A part at position 2 of stage 0 with grid index 7 gives the fix {0, 2, 7}. The
// member partIndexes is read through this because the parameter of the same name has been moved
// from.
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

void UndoManager::AddPart::Apply(bool undo) {
    PartGrid& grid = GetGrid(gridType);
    // Redoing an addition (undo false, add true) and undoing a removal (undo true, add false) both
    // create the parts; the two other cases destroy them.
    if (undo != add)
        CreateParts(grid);
    else
        DestroyParts(grid);
}

void UndoManager::AddPart::CreateParts(PartGrid& grid) const {
    PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) throw std::logic_error("UndoManager: no parts loader");
    const std::vector<Part*> created =
        loader->CreateParts(parts, nullptr, grid.selectedLayer, PartCreationMode::Allow).first;
    std::vector<std::pair<int, Part*>> placed;
    for (std::size_t i = 0; i < created.size() && i < partIndexes.size(); ++i)
        if (created[i]) placed.emplace_back(partIndexes[i], created[i]);
    // Inserting in ascending order makes each index right at its turn: for parts recorded at 2 and
    // 5, the one at 2 must be back before 5 is again the old place.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, part] : placed) {
        // An index equal to the count is allowed and appends. A part that fits nowhere is
        // destroyed, as it would otherwise live on outside the grid.
        if (index < 0 || index > CountOf(grid)) {
            engine::Log::Error("UndoManager: index " + std::to_string(index) + " is past the end of grid '" +
                               grid.sceneObject()->name() + "'");
            part->DestroyPart(false, false, DestructionReason::Intentional);
            continue;
        }
        grid.AddPartAtIndex(index, part);
    }
    // Stage places are restored after all parts are in, since their grid indexes count the
    // refilled grid. Returning early also keeps a scene without staging from throwing when no
    // stage was involved.
    if (stageFixes.empty()) return;
    Staging& staging = GetStaging();
    for (const StageFix& fix : stageFixes) {
        Stage* stage = StageAt(staging, fix.stageIndex);
        Part* part = PartAt(grid, fix.gridIndex);
        if (stage && part) stage->InsertPart(part, fix.position, false);
    }
}

void UndoManager::AddPart::DestroyParts(PartGrid& grid) const {
    std::vector<int> indexes = partIndexes;
    std::sort(indexes.begin(), indexes.end());
    Staging* staging = nullptr;
    if (BuildManager* build = BuildManager::main.Get())
        if (BuildMenus* menus = build->buildMenus.Get()) staging = menus->staging.Get();
    // Goes from the highest index down, so that a removal does not shift the ones still to come:
    // taking out 2 first would move the part at 5 to 4.
    for (auto at = indexes.rbegin(); at != indexes.rend(); ++at) {
        Part* part = PartAt(grid, *at);
        if (!part) continue;
        grid.RemovePartAtIndex(*at);
        // The stages let go unrecorded; the matching removal puts the part back with its stage places.
        if (staging)
            for (const Staging::StagePtr& stage : staging->stages)
                if (stage->HasPart(part)) stage->RemovePart(part, false);
        part->DestroyPart(false, false, DestructionReason::Intentional);
    }
}

void UndoManager::AddPartToStage::Apply(bool undo) {
    Stage* stage = StageAt(GetStaging(), stageIndex);
    if (!stage) return;
    // Equal flags mean undoing an addition or redoing a removal, so the part leaves the stage,
    // found by its position there. Otherwise it is looked up by grid index, as the part may have
    // been created anew since the record.
    if (undo == add) {
        if (partIndex < 0 || partIndex >= stage->PartCount()) {
            engine::Log::Error("UndoManager: no part at position " + std::to_string(partIndex) +
                               " of stage " + std::to_string(stageIndex));
            return;
        }
        stage->RemovePart(stage->parts[static_cast<std::size_t>(partIndex)], false);
    } else if (Part* part = PartAt(GetGrid(gridType), gridPointerIndex)) {
        stage->InsertPart(part, partIndex, false);
    }
}

void UndoManager::AddStage::Apply(bool undo) {
    Staging& staging = GetStaging();
    // Undoing an addition or redoing a removal takes the stage out; StageAt logs an index out of
    // range and nothing is removed.
    if (undo == add) {
        if (StageAt(staging, stageIndex))
            staging.RemoveStage(staging.stages[static_cast<std::size_t>(stageIndex)], false);
        return;
    }
    // The stage is rebuilt under its recorded id from parts found by grid and index. A part that
    // is not found is logged and left out, and the stage is still inserted.
    std::vector<Part*> stageParts;
    for (const auto& [type, index] : parts)
        if (Part* part = PartAt(GetGrid(type), index)) stageParts.push_back(part);
    staging.InsertStage(std::make_shared<Stage>(stageId, std::move(stageParts)), false, stageIndex);
}

void UndoManager::OtherAction::Apply(bool undo) {
    switch (type) {
        case OtherActionType::OpenStaging:
        case OtherActionType::CloseStaging: {
            BuildManager* build = BuildManager::main.Get();
            BuildMenus* menus = build ? build->buildMenus.Get() : nullptr;
            if (!menus) throw std::logic_error("UndoManager: no build menus");
            // An opening sets true when redone and false when undone; a closing does the reverse,
            // which is the value of undo itself. The interior view below follows the same rule.
            menus->stagingMode.SetValue(type == OtherActionType::OpenStaging ? !undo : undo);
            return;
        }
        case OtherActionType::EnableInteriorView:
        case OtherActionType::DisableInteriorView: {
            InteriorView* view = InteriorView::main.Get();
            if (!view) throw std::logic_error("UndoManager: no interior view");
            view->interiorView.SetValue(type == OtherActionType::EnableInteriorView ? !undo : undo);
            return;
        }
    }
    throw std::out_of_range("UndoManager: unknown other action type " +
                            std::to_string(static_cast<int>(type)));
}

void UndoManager::CreateNewStep(const std::string& name) {
    // Drops the steps that could still be redone: with currentIndex 2 and five steps, 3 and 4 go.
    // Afterwards currentIndex is the newest step, as RecordAction demands.
    steps.erase(steps.begin() + (currentIndex + 1), steps.end());
    // An empty last step is replaced rather than kept, so that no undo press passes without
    // effect.
    if (!steps.empty() && steps.back().actions.empty()) {
        steps.pop_back();
        --currentIndex;
    }
    // Must come before the new step is added, so that the second half of an open stat change lands
    // in the same step as its first.
    CommitStatChange();
    steps.push_back({name, {}});
    // At the limit the oldest step goes and currentIndex stays, since the later steps all move
    // down by one and it already points at the new last one.
    if (static_cast<int>(steps.size()) > kMaxSteps)
        steps.erase(steps.begin());
    else
        ++currentIndex;
}

void UndoManager::RecordAction(std::shared_ptr<ActionBase> action) {
    if (!action) return;
    // Changes made while a step is being replayed must not be recorded as new ones.
    if (applying) {
        engine::Log::Error("Mid undo");
        return;
    }
    // Only the newest step takes records: one that was undone would be redone with them out of order.
    if (steps.empty() || currentIndex != static_cast<int>(steps.size()) - 1) {
        engine::Log::Error("No undo step");
        return;
    }
    // Closes an open stat change first, so that this action comes after it in replay order too.
    CommitStatChange();
    steps.back().actions.push_back(std::move(action));
    UpdateButtons();
}

// Records the parts as removed in their old state, then runs the change; CommitStatChange later
// records them as added in their new state. Undo thus destroys the changed parts and creates the
// old ones, though nothing leaves the grid while recording. The change runs even when no record
// could be made.
void UndoManager::RecordStatChangeStep(const std::vector<Part*>& parts, const std::function<void()>& change,
                                       bool newStep) {
    if (newStep) CreateNewStep("Stat change");
    if (!pendingStatChange.empty()) {
        // The same parts in the same order are already open, and their first saved state still
        // holds. Several changes in a row so become one pair of records.
        const bool same =
            std::equal(pendingStatChange.begin(), pendingStatChange.end(), parts.begin(), parts.end(),
                       [](const engine::Ref<Part>& a, Part* b) { return a.Get() == b; });
        if (same) {
            if (change) change();
            return;
        }
        // Other parts need the open pair closed first, because indexes count the full grid. With
        // part 1 removed and not yet added back, a replay would find at index 3 the part that
        // belongs at 4.
        CommitStatChange();
    }
    RecordRemoveParts(parts, false, true);
    // Set after the record above, because RecordAction commits whatever is pending and would close
    // this change before it has happened.
    pendingStatChange.assign(parts.begin(), parts.end());
    if (change) change();
}

// Lists each owning part once, in the order first met; null modules and those without a part are
// skipped.
std::vector<Part*> UndoManager::PartsOfModules(const std::vector<engine::Component*>& modules) {
    std::vector<Part*> parts;
    std::unordered_set<const Part*> seen;
    for (engine::Component* module : modules)
        if (Part* part = module ? module->GetComponentInParent<Part>(true) : nullptr)
            if (seen.insert(part).second) parts.push_back(part);
    return parts;
}

void UndoManager::CommitStatChange() {
    if (pendingStatChange.empty()) return;
    std::vector<Part*> parts;
    // The list is emptied before recording, because RecordAction calls back into this method and
    // would otherwise recurse without end. Parts that no longer exist are dropped.
    for (const engine::Ref<Part>& part : std::exchange(pendingStatChange, {}))
        if (part) parts.push_back(part.Get());
    RecordRemoveParts(parts, true, true);
}

void UndoManager::RecordPartAction(std::shared_ptr<AddPart> action, bool alwaysSave) {
    if (action && (!action->parts.empty() || alwaysSave)) RecordAction(std::move(action));
}

// Despite its name it records additions too, as add says. Parts are looked up in the grids as they
// are now, so a removal has to be recorded before it happens and an addition after it.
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
        // Parts of the active and the inactive grid get separate actions, as an action holds one
        // grid type. Parts found in neither are passed over.
        if (!found.empty())
            RecordPartAction(std::make_shared<AddPart>(found, std::move(indexes), add, type), alwaysSave);
    }
}

// Records the switch without making it; the caller changes the setting.
void UndoManager::RecordOtherStep(OtherActionType type) {
    CreateNewStep(NameOf(type));
    RecordAction(std::make_shared<OtherAction>(type));
}

void UndoManager::UndoStep() {
    if (currentIndex < 0) return;
    if (BuildManager* build = BuildManager::main.Get())
        if (build->buildGrid && build->buildGrid->selector) build->buildGrid->selector->DeselectAll();
    // Has to run before currentIndex moves: RecordAction accepts records just for the newest step,
    // and this step needs its second half to be undone fully.
    CommitStatChange();
    Step& step = steps[static_cast<std::size_t>(currentIndex)];
    --currentIndex;
    ApplyStep(step, true);
}

void UndoManager::RedoStep() {
    // The last index has nothing after it: with three steps, 2 returns here, while 1 goes on to
    // redo step 2.
    if (currentIndex > static_cast<int>(steps.size()) - 2) return;
    if (BuildManager* build = BuildManager::main.Get())
        if (build->buildGrid && build->buildGrid->selector) build->buildGrid->selector->DeselectAll();
    CommitStatChange();
    ++currentIndex;
    ApplyStep(steps[static_cast<std::size_t>(currentIndex)], false);
}

void UndoManager::ApplyStep(Step& step, bool undo) {
    applying = true;
    try {
        // Undo runs backwards because each action's indexes describe the grid as the actions
        // before it left it.
        if (undo)
            for (auto at = step.actions.rbegin(); at != step.actions.rend(); ++at) (*at)->Apply(true);
        else
            for (const std::shared_ptr<ActionBase>& action : step.actions) action->Apply(false);
    } catch (const std::exception& error) {
        // Left half applied; the history stays usable rather than refusing every later record.
        engine::Log::Error(std::string("UndoManager: '") + step.name + "' failed: " + error.what());
    }
    applying = false;
    UpdateButtons();
}

void UndoManager::Clear() {
    currentIndex = -1;
    // Its record would go to a step that is removed next.
    pendingStatChange.clear();
    steps.clear();
    applying = false;
    UpdateButtons();
}

// Undo stays visible but disabled when nothing is left, while redo is hidden altogether unless a
// step follows the current one.
void UndoManager::UpdateButtons() {
    if (Button* undo = undoButton.Get()) undo->SetEnabled(currentIndex >= 0);
    if (Button* redo = redoButton.Get()) {
        const bool show = currentIndex < static_cast<int>(steps.size()) - 1;
        if (redo->sceneObject()->activeSelf() != show) redo->sceneObject()->SetActive(show);
    }
}

void UndoManager::OnCreate() {
    main = this;
}

void UndoManager::OnStart() {
    if (Button* undo = undoButton.Get()) undo->SetEnabled(!steps.empty());
    if (Button* redo = redoButton.Get()) redo->sceneObject()->SetActive(false);
}

}  // namespace Tavo
