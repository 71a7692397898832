/*
 * Keeps the ordered parts of one stage, with undo records for edits and events for whoever
 * displays the list. Adding, removing and toggling end in InsertPart or RemovePart, which record
 * the action first, then change the list and the destroy listener, and raise the event last. The
 * listener takes a part out of the stage when it is destroyed, so each path that changes `parts`
 * must also call Listen or StopListening.
 */
#include "src/world/staging/Stage.h"

#include "src/world/staging/Staging.h"

#include "src/app/services/BuildManager.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/UndoManager.h"
#include "src/parts/Part.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Tavo {

Stage::Stage(int stageId, std::vector<Part*> parts) : stageId(stageId), parts(std::move(parts)) {
    // `this->` is needed: the parameter of the same name has been moved from. These initial parts
    // raise no insert event and make no undo record.
    for (Part* part : this->parts) Listen(part);
}

Stage::~Stage() {
    for (const engine::Ref<Part>& part : listened_)
        if (Part* alive = part.Get()) {
            // The key is removed from both events, as Listen picks one of them depending on
            // whether a BuildManager exists.
            const engine::HandlerKey key(this, &Stage::OnPartDestroyed);
            alive->aboutToDestroy -= key;
            alive->onPartDestroyed -= key;
        }
}

bool Stage::HasPart(const Part* part) const {
    return IndexOf(part) >= 0;
}

int Stage::IndexOf(const Part* part) const {
    const auto found = std::find(parts.begin(), parts.end(), part);
    return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

void Stage::AddPart(Part* part, bool record, bool newStep) {
    // The step has to be opened before InsertPart records, so that the action lands in it.
    if (newStep && UndoManager::main) UndoManager::main->CreateNewStep("Add Part");
    InsertPart(part, PartCount(), record);
}

// Callers must check that BuildManager::main exists first. A result of -1 makes them skip the undo
// record but still change the stage.
int Stage::BuildStageIndex() const {
    BuildMenus* menus = BuildManager::main->buildMenus.Get();
    Staging* staging = menus ? menus->staging.Get() : nullptr;
    const int index = staging ? staging->IndexOf(this) : -1;
    if (index < 0) engine::Log::Error("X");
    return index;
}

void Stage::InsertPart(Part* part, int index, bool record) {
    if (!part || HasPart(part)) return;
    // Clamped before recording, so the undo action holds the index really used: 9 in a stage of 3
    // parts becomes 3, the end.
    index = std::clamp(index, 0, PartCount());
    if (record && BuildManager::main) {
        const int stageIndex = BuildStageIndex();
        if (stageIndex >= 0 && UndoManager::main) {
            int gridIndex = 0;
            const UndoManager::GridType grid = Staging::GetPartGridType(part, gridIndex);
            UndoManager::main->RecordAction(
                std::make_shared<UndoManager::AddPartToStage>(stageIndex, index, grid, true, gridIndex));
        }
    }
    parts.insert(parts.begin() + index, part);
    Listen(part);
    onPartInserted.Invoke(part, index);
}

void Stage::RemovePart(Part* part, bool record) {
    const int index = IndexOf(part);
    if (index < 0) return;
    if (record && BuildManager::main) {
        const int stageIndex = BuildStageIndex();
        if (stageIndex >= 0 && UndoManager::main) {
            int gridIndex = 0;
            const UndoManager::GridType grid = Staging::GetPartGridType(part, gridIndex);
            // The same action type as in InsertPart, with false marking a removal.
            UndoManager::main->RecordAction(
                std::make_shared<UndoManager::AddPartToStage>(stageIndex, index, grid, false, gridIndex));
        }
    }
    parts.erase(parts.begin() + index);
    StopListening(part);
    // Raised after the erase, so handlers see the list without the part and get the index it used
    // to have.
    onPartRemoved.Invoke(index);
}

// Replaces an entry without an undo record or event, and ignores an index out of range.
void Stage::SetPart(int index, Part* part) {
    if (index < 0 || index >= PartCount()) return;
    Part* old = parts[static_cast<std::size_t>(index)];
    parts[static_cast<std::size_t>(index)] = part;
    if (old != part) {
        StopListening(old);
        Listen(part);
    }
}

void Stage::TogglePart(Part* part, bool newStep) {
    if (newStep && UndoManager::main) UndoManager::main->CreateNewStep("Toggle Selected");
    if (HasPart(part))
        RemovePart(part, true);
    else
        AddPart(part, true, false);
}

void Stage::Listen(Part* part) {
    if (!part) return;
    // A lambda cannot be compared, so it is stored under a key by which it can be removed later.
    auto handler = engine::Handler<Part&>::Keyed(engine::HandlerKey(this, &Stage::OnPartDestroyed),
                                                 [this](Part& destroyed) { OnPartDestroyed(destroyed); });
    // Build parts are deleted with an announcement; flight parts are destroyed.
    if (BuildManager::main)
        part->aboutToDestroy += std::move(handler);
    else
        part->onPartDestroyed += std::move(handler);
    listened_.emplace_back(part);
}

void Stage::StopListening(Part* part) {
    if (!part) return;
    const auto found = std::find_if(listened_.begin(), listened_.end(),
                                    [part](const engine::Ref<Part>& held) { return held.Get() == part; });
    if (found == listened_.end()) return;
    listened_.erase(found);
    const engine::HandlerKey key(this, &Stage::OnPartDestroyed);
    part->aboutToDestroy -= key;
    part->onPartDestroyed -= key;
}

void Stage::OnPartDestroyed(Part& part) {
    // Asks for an undo record, which RemovePart makes only while building.
    RemovePart(&part, true);
    usedToHaveParts = false;
}

}  // namespace Tavo
