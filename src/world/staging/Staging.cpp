/*
 * Holds the firing order as a list of shared stages and tells listeners when a stage comes or
 * goes. The other operations here add and drop stages through InsertStage and RemoveStage, so
 * records and events are handled there; ApplyReorder rearranges the list itself and raises no
 * event. Undo records name parts by build grid and index, which is why they are made only in the
 * build scene. OnSplit deals a rocket's parts out between it and its child, and emptied stages are
 * tidied at the end of the frame.
 */
#include "src/world/staging/Staging.h"

#include "src/world/Rocket.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageSave.h"

#include "src/app/FrameEndActions.h"
#include "src/app/services/BuildManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace Tavo {
namespace {

bool InBuildScene() {
    return static_cast<bool>(BuildManager::main);
}

void Record(std::shared_ptr<UndoManager::ActionBase> action) {
    if (UndoManager::main) UndoManager::main->RecordAction(std::move(action));
}

// The part's index on the grid, or -1.
int IndexOn(const engine::Ref<PartGrid>& grid, const Part* part) {
    // A grid that is gone or has no holder reads as not holding the part.
    PartGrid* g = grid.Get();
    PartHolder* holder = g ? g->partsHolder.Get() : nullptr;
    if (!holder) return -1;
    const auto found = std::find(holder->parts.begin(), holder->parts.end(), part);
    return found == holder->parts.end() ? -1 : static_cast<int>(found - holder->parts.begin());
}

}  // namespace

int Staging::IndexOf(const Stage* stage) const {
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i].get() == stage) return static_cast<int>(i);
    return -1;
}

// The stage is stored at the resolved place, but listeners get the index as it was passed: with
// three stages, -1 stores at 3 and reports -1. A listener that keeps its own list must resolve it
// by the same rule, as StagingDrawer::AddRow does.
void Staging::InsertStage(StagePtr stage, bool record, int index) {
    if (!stage) return;
    const int count = static_cast<int>(stages.size());
    const int actual = index >= 0 && index <= count ? index : count;
    // Recorded before the list changes: a part on no build grid makes GetStagePartReferences
    // throw, and the list is then still untouched.
    if (record && InBuildScene())
        Record(std::make_shared<UndoManager::AddStage>(actual, true, stage->stageId,
                                                       GetStagePartReferences(*stage)));
    stages.insert(stages.begin() + actual, stage);
    onStageAdded.Invoke(stage, index);
}

void Staging::RemoveStage(const StagePtr& stage, bool record) {
    const int index = IndexOf(stage.get());
    if (index < 0) {
        engine::Log::Error("X");
        return;
    }
    // Our own hold: the caller's pointer may be the list's entry.
    const StagePtr removed = stage;
    // The same action type as in InsertStage, with false for a removal. The index is the place
    // held before the erase.
    if (record && InBuildScene())
        Record(std::make_shared<UndoManager::AddStage>(index, false, removed->stageId,
                                                       GetStagePartReferences(*removed)));
    stages.erase(stages.begin() + index);
    onStageRemoved.Invoke(removed);
}

// Going from the back, each record's index is the last place at that moment: three stages record
// removals at 2, 1 and 0, which read backwards rebuild the list from the front.
void Staging::ClearStages(bool record) {
    while (!stages.empty()) RemoveStage(stages.back(), record);
}

void Staging::Load(const std::vector<StageSave>& saves, const std::vector<Part*>& parts, bool record) {
    std::vector<StagePtr> loaded;
    loaded.reserve(saves.size());
    for (const StageSave& save : saves) {
        auto stage = std::make_shared<Stage>(save.stageId, std::vector<Part*>());
        // The parts go in before the stage is inserted below, so that InsertStage's record lists
        // them. With three parts, the indexes {2, 0, 9} give parts 2 and 0, in that order.
        for (int index : save.partIndexes)
            if (index >= 0 && index < static_cast<int>(parts.size()))
                if (Part* part = parts[static_cast<std::size_t>(index)]) stage->AddPart(part, false, false);
        loaded.push_back(std::move(stage));
    }
    ClearStages(record);
    for (StagePtr& stage : loaded) InsertStage(std::move(stage), record, -1);
}

// One saved stage can cover parts of several rockets, and each of those rockets gets a stage of
// its own. Numbers follow the rocket's own count, not the saved id: if A has one stage and B none,
// a save with parts of both makes stage 2 on A and stage 1 on B. A save without any usable part
// makes no stage.
void Staging::CreateStages(const std::vector<StageSave>& saves, const std::vector<Part*>& parts) {
    std::unordered_set<Rocket*> met;
    for (const StageSave& save : saves) {
        // Forgotten for each save; otherwise a rocket's later parts would all land in the stage
        // made for its first save.
        met.clear();
        for (int index : save.partIndexes) {
            // Blueprints are shared: an index past their parts is skipped like a part that was not made.
            if (index < 0 || index >= static_cast<int>(parts.size())) continue;
            Part* part = parts[static_cast<std::size_t>(index)];
            Rocket* owner = part ? part->rocket.Get() : nullptr;
            Staging* staging = owner ? owner->staging.Get() : nullptr;
            if (!staging) continue;
            if (met.insert(owner).second) {
                const int id = static_cast<int>(staging->stages.size()) + 1;
                staging->InsertStage(std::make_shared<Stage>(id, std::vector<Part*>()), false, -1);
            }
            staging->stages.back()->AddPart(part, false, false);
        }
    }
}

void Staging::ApplyReorder(const std::unordered_map<const Stage*, int>& order) {
    const bool build = InBuildScene();
    if (build) {
        if (UndoManager::main) UndoManager::main->CreateNewStep("Reorder Stages");
        // Written as a removal of every stage from the back and, after the sort, an addition of
        // each from the front: three stages record 2, 1, 0, then 0, 1, 2. The removals must be
        // recorded before the sort, while the indexes still mean the old order.
        for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
            const Stage& stage = *stages[static_cast<std::size_t>(i)];
            Record(std::make_shared<UndoManager::AddStage>(i, false, stage.stageId,
                                                           GetStagePartReferences(stage)));
        }
    }
    // Stages the order leaves out keep their order after the others.
    const auto position = [&order](const StagePtr& stage) {
        const auto found = order.find(stage.get());
        return found == order.end() ? INT_MAX : found->second;
    };
    // The sort has to be stable, since all stages left out of the order share the position
    // INT_MAX.
    std::stable_sort(stages.begin(), stages.end(),
                     [&position](const StagePtr& a, const StagePtr& b) { return position(a) < position(b); });
    if (build)
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const Stage& stage = *stages[i];
            Record(std::make_shared<UndoManager::AddStage>(static_cast<int>(i), true, stage.stageId,
                                                           GetStagePartReferences(stage)));
        }
}

std::vector<UndoManager::GridReference> Staging::GetStagePartReferences(const Stage& stage) const {
    std::vector<UndoManager::GridReference> references;
    references.reserve(stage.parts.size());
    for (Part* part : stage.parts) {
        int index = 0;
        const UndoManager::GridType grid = GetPartGridType(part, index);
        references.emplace_back(grid, index);
    }
    return references;
}

// Looks at the active, the inactive and then the held grid. Without a build manager it throws for
// any part, so callers record only in the build scene.
UndoManager::GridType Staging::GetPartGridType(Part* part, int& index) {
    if (BuildManager* build = BuildManager::main.Get()) {
        if (BuildGrid* grid = build->buildGrid.Get()) {
            if ((index = IndexOn(grid->activeGrid, part)) >= 0) return UndoManager::GridType::ActiveGrid;
            if ((index = IndexOn(grid->inactiveGrid, part)) >= 0) return UndoManager::GridType::InactiveGrid;
        }
        if (HoldGrid* hold = build->holdGrid.Get())
            if ((index = IndexOn(hold->holdGrid, part)) >= 0) return UndoManager::GridType::HoldGrid;
    }
    throw std::logic_error("Staging: the part is on none of the build grids");
}

void Staging::RemoveEmptyStages() {
    Rocket* owner = rocket.Get();
    const bool player = owner && owner->isPlayer.Value();
    // Walks from the back, because a removal shifts only the stages already visited.
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
        const StagePtr stage = stages[static_cast<std::size_t>(i)];
        // The player's empty stage goes only if a split emptied it; one that was empty before
        // stays. A staging without a rocket counts as not the player's. The mark is cleared on
        // stages that stay, so an old split does not count against them later.
        if (stage->PartCount() > 0 || (player && !stage->usedToHaveParts))
            stage->usedToHaveParts = false;
        else
            RemoveStage(stage, false);
    }
}

void Staging::QueueRemoveEmptyStages() {
    FrameEndActions* frameEnd = FrameEndActions::main.Get();
    if (!frameEnd) {
        RemoveEmptyStages();
        return;
    }
    // Asked again for each child of one split; a second tidy finds nothing more to do.
    const engine::Ref<Staging> self = this;
    // The action holds a handle, so a staging destroyed before the frame ends is skipped.
    frameEnd->onBeforeFrameEnd_Once += engine::Handler<>::Keyed(engine::HandlerKey(this), [self] {
        if (Staging* staging = self.Get()) staging->RemoveEmptyStages();
    });
}

void Staging::OnSplit(Rocket& parent, Rocket& child) {
    Staging* from = parent.staging.Get();
    Staging* to = child.staging.Get();
    if (!from || !to) return;
    to->editMode.SetValue(from->editMode.Value());
    for (const StagePtr& stage : from->stages) {
        stage->usedToHaveParts = stage->PartCount() > 0;
        auto copy = std::make_shared<Stage>(stage->stageId, std::vector<Part*>());
        copy->usedToHaveParts = stage->usedToHaveParts;
        // StagingDrawer::UseStage looks for this number to find the child's copy when firing the
        // stage caused the split.
        copy->useStageIdentifier = stage->useStageIdentifier;
        to->InsertStage(std::move(copy), false, -1);
    }
    const std::unordered_set<Part*> childParts(child.jointsGroup.parts.begin(),
                                               child.jointsGroup.parts.end());
    // The child's list was empty, so stage i there is the copy of stage i here.
    const std::size_t offset = to->stages.size() - from->stages.size();
    for (std::size_t i = 0; i < from->stages.size(); ++i) {
        Stage& stage = *from->stages[i];
        Stage& copy = *to->stages[offset + i];
        // A copy, since RemovePart shrinks the stage's list during the walk. If the child has B, a
        // stage {A, B, C} becomes {A, C} and its copy {B}.
        const std::vector<Part*> parts = stage.parts;
        for (Part* part : parts)
            if (childParts.contains(part)) {
                stage.RemovePart(part, false);
                copy.AddPart(part, false, false);
            }
    }
    from->QueueRemoveEmptyStages();
    to->QueueRemoveEmptyStages();
}

// Stages keep their numbers, so stages 1 and 2 merged with a stage 1 read 1, 2, 1. B's own list is
// not emptied here.
void Staging::OnMerge(Rocket& a, Rocket& b) {
    Staging* into = a.staging.Get();
    Staging* from = b.staging.Get();
    if (!into || !from || into == from) return;
    const std::vector<StagePtr> moved = from->stages;
    for (const StagePtr& stage : moved) into->InsertStage(stage, false, -1);
}

}  // namespace Tavo
