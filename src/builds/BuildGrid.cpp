/*
 * Keeps the build's two part grids in step while parts are added, removed, turned or copied.
 * AddParts and RemoveParts are the base operations; the overlap rule is built on them, pushing
 * covered parts to the inactive grid and fetching freed ones back. Undo records go into the
 * current step, so callers open one first. A cache of collider entries follows the active grid
 * through its holder's add and remove events, from OnStart to OnDestroy.
 */
#include "src/builds/BuildGrid.h"

#include "src/app/Base.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/util/MathUtility.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/PolygonData.h"
#include "src/parts/PartOverlapSearch.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <unordered_set>

namespace Tavo {

namespace {

// Subscribing and unsubscribing both build their key here, from the entry's address and the
// method, so a listener can be removed without keeping its handler.
engine::HandlerKey RefreshKey(const ColliderEntry* entry) {
    return engine::HandlerKey(entry, &ColliderEntry::Refresh);
}

}  // namespace

// The selection can also hold parts that are not on the active grid, such as the copies Duplicate
// hands to the hold grid, so it is filtered through the active holder.
std::vector<Part*> BuildGrid::GetSelectedParts() const {
    std::vector<Part*> parts;
    const BuildSelector* chosen = selector.Get();
    const PartHolder* active = activeGrid ? activeGrid->partsHolder.Get() : nullptr;
    if (!chosen || !active) return parts;
    for (Part* part : chosen->GetSelectedParts())
        if (active->ContainsPart(part)) parts.push_back(part);
    return parts;
}

bool BuildGrid::IsMirrorPart(Part& part, Part& other) const {
    const float centerX = gridSize ? gridSize->centerX : 0.0f;
    const engine::Vector3 p = part.transform()->position();
    const engine::Vector3 o = other.transform()->position();
    // The mirrored x is 2 * centerX - x: with the centre line at 10, a part at x = 4 is matched by
    // one at x = 16 and the same height, within 0.01 on each axis.
    if (std::abs(o.y - p.y) > kMirrorTolerance || std::abs(o.x - (2.0f * centerX - p.x)) > kMirrorTolerance)
        return false;
    // The mirror turns the x axis round and keeps the y axis.
    const engine::Vector3 vp = part.transform()->TransformVector({1, 1, 0});
    const engine::Vector3 vo = other.transform()->TransformVector({1, 1, 0});
    // Sending (1, 1) through both transforms tests turn and scale at once: an unturned, unscaled
    // part gives (1, 1) and its flipped counterpart (-1, 1), so the x values cancel and the y
    // values agree. The distance is squared, so the vectors may lie up to 0.1 apart.
    const float sx = vo.x + vp.x;
    const float dy = vo.y - vp.y;
    if (sx * sx + dy * dy > kMirrorTolerance) return false;
    return part.sceneObject()->name() == other.sceneObject()->name();
}

std::vector<Part*> BuildGrid::GetMirrorParts(const std::vector<Part*>& parts) const {
    std::vector<Part*> mirrors;
    for (Part* part : parts) {
        if (!part) continue;
        for (const engine::Ref<PartGrid>* grid : {&activeGrid, &inactiveGrid})
            for (Part* other : PartGrid::PartsOf(*grid))
                if (other && IsMirrorPart(*part, *other)) mirrors.push_back(other);
    }
    return mirrors;
}

bool BuildGrid::RaycastParts(engine::Vector2 point, PartPolygonHit& hit) const {
    for (const engine::Ref<PartGrid>* grid : {&activeGrid, &inactiveGrid})
        if (auto found = PartGridUtility::GetClickedPart(PartGrid::PartsOf(*grid), point, kClickThreshold)) {
            hit = *found;
            return true;
        }
    return false;
}

// --- Turning, copying and the collider cache ---

std::vector<Part*> BuildGrid::GetDistinctMirrorParts(const std::vector<Part*>& parts) const {
    // Seeding the set with the given parts keeps them out of the result: insert reports false for
    // them, as for a mirror met twice.
    std::unordered_set<Part*> seen(parts.begin(), parts.end());
    std::vector<Part*> mirrors;
    for (Part* mirror : GetMirrorParts(parts))
        if (seen.insert(mirror).second) mirrors.push_back(mirror);
    return mirrors;
}

void BuildGrid::ApplyOrientationChange_BuildGrid(const Orientation& change, engine::Vector2 pivotStep) {
    if (UndoManager* undo = UndoManager::main.Get()) undo->CreateNewStep("orientation change");
    const std::vector<Part*> selected = GetSelectedParts();
    engine::Rect bounds;
    // Nothing with an outline to turn about.
    if (!PartGridUtility::GetBuildBounds(bounds, true, selected)) return;
    // With a step of 0.5 a centre at x = 3.3 gives a pivot at 3.5, so parts placed on that step
    // stay on it after a quarter turn.
    const engine::Vector2 pivot = MathUtility::RoundToStep(bounds.center(), pivotStep);

    const BuildSceneManager* manager = BuildSceneManager::main.Get();
    if (manager && manager->symmetryMode) {
        // A mirrored turn runs the other way, hence the negated z, while the flips stay as they
        // are. This side goes first because mirror parts are found by position and angle, which
        // would no longer match once the selection had turned.
        const float centerX = gridSize ? gridSize->centerX : 0.0f;
        ApplyOrientationWithUndo(Orientation(change.x, change.y, -change.z),
                                 {2.0f * centerX - pivot.x, pivot.y}, GetDistinctMirrorParts(selected));
    }
    ApplyOrientationWithUndo(change, pivot, selected);
    if (activeGrid) activeGrid->UpdateAdaptation();
}

void BuildGrid::ApplyOrientationWithUndo(const Orientation& change, engine::Vector2 pivot,
                                         const std::vector<Part*>& parts) {
    if (parts.empty()) return;
    // Taken before the turn, while the parts still have the shapes that cover these inactive
    // parts; afterwards overlap would no longer find them.
    const std::vector<Part*> covered = GetOverlappedInactiveParts(parts);
    UndoManager* undo = UndoManager::main.Get();
    if (undo) undo->RecordRemoveParts(parts, false, false);
    PartGridUtility::ApplyOrientation(change, pivot, parts);
    RefreshBuildColliders(parts);
    if (undo) undo->RecordRemoveParts(parts, true, false);
    // Older parts under the new shapes give way first. The formerly covered parts come last, so
    // they are tested against the active grid as it then stands.
    DeactivateOverlappedParts(!World::CheatsMenu::Current().partClipping, true, parts);
    ActivateFreeParts(covered, true);
}

void BuildGrid::Duplicate() {
    const std::vector<Part*> originals = GetSelectedParts();
    if (originals.empty()) return;
    PartsLoader* loader = Base::partsLoader.Get();
    BuildSceneManager* manager = BuildSceneManager::main.Get();
    HoldGrid* hold = manager ? manager->holdGrid.Get() : nullptr;
    if (!loader || !hold) return;

    const PartGrid* holdParts = hold->holdGrid.Get();
    const std::vector<Part*> copies =
        loader->DuplicateParts(holdParts ? holdParts->selectedLayer : std::string(), originals);
    // The copies have no parent yet, so their own position is their world position.
    const BuildOrientation* orientation = BuildOrientation::main.Get();
    // On a rotated screen the x offset changes sign, so the copies land at (-0.5, 0.5) from their
    // originals instead of (0.5, 0.5).
    const bool rotated = orientation && orientation->rotation != 0.0f;
    PartGridUtility::MoveParts({rotated ? -kDuplicateOffset : kDuplicateOffset, kDuplicateOffset}, false,
                               copies);
    if (selector) {
        selector->DeselectAll();
        selector->Select(copies);
    }
    if (hold->StartImportOrDuplicate) hold->StartImportOrDuplicate(copies, true, true, nullptr);
}

void BuildGrid::ReactivateFreedParts(const std::vector<Part*>& parts, bool recordUndo) {
    ActivateFreeParts(GetOverlappedInactiveParts(parts), recordUndo);
}

void BuildGrid::RegisterBuildColliders(const std::vector<Part*>& parts) {
    for (Part* part : parts) {
        if (!part) continue;
        for (PolygonData* module : part->GetModules<PolygonData>()) {
            if (!module->BuildCollider_IncludeInactive()) continue;
            // Each entry lives on the heap, so its address holds while the vector grows or erases;
            // the key and the listener's captured pointer rely on that.
            ColliderEntry* entry = buildColliders.emplace_back(std::make_unique<ColliderEntry>(module)).get();
            // Runs once at once, so the entry starts with the module's current pieces.
            module->onChange.Subscribe(
                engine::Handler<>::Owned(*this, RefreshKey(entry), [entry] { entry->Refresh(); }));
        }
    }
}

void BuildGrid::UnregisterBuildColliders(const std::vector<Part*>& parts) {
    for (Part* part : parts) {
        if (!part) continue;
        for (PolygonData* module : part->GetModules<PolygonData>()) {
            if (!module->BuildCollider_IncludeInactive()) continue;
            auto found = std::find_if(buildColliders.rbegin(), buildColliders.rend(),
                                      [module](const auto& entry) { return entry->module.Get() == module; });
            if (found == buildColliders.rend()) continue;  // listeners hear of parts that were never held
            // Keyed handlers are matched by their key, so an empty body is enough. The listener
            // has to go before the entry is erased, because it holds a bare pointer to it.
            module->onChange.RemoveOnChange(engine::Handler<>::Keyed(RefreshKey(found->get()), [] {}));
            // A reverse iterator's base() points one element further on, so stepping it once first
            // gives the forward iterator to the found entry.
            buildColliders.erase(std::next(found).base());
        }
    }
}

void BuildGrid::RefreshBuildColliders(const std::vector<Part*>& parts) {
    const std::unordered_set<Part*> moved(parts.begin(), parts.end());
    for (const std::unique_ptr<ColliderEntry>& entry : buildColliders) {
        const PolygonData* module = entry->module.Get();
        if (module && moved.contains(module->GetPart())) entry->Refresh();
    }
}

void BuildGrid::OnStart() {
    PartHolder* holder = activeGrid ? activeGrid->partsHolder.Get() : nullptr;
    if (!holder) return;
    // Remembered apart from activeGrid, so that the handlers come off the same holder later even
    // if activeGrid then points elsewhere.
    followedGrid = activeGrid;
    RegisterBuildColliders(holder->parts);
    holder->onPartsAdded +=
        engine::Handler<const PartHolder::Parts&>::Bind(this, &BuildGrid::RegisterBuildColliders);
    holder->onPartsRemoved +=
        engine::Handler<const PartHolder::Parts&>::Bind(this, &BuildGrid::UnregisterBuildColliders);
}

void BuildGrid::OnDestroy() {
    StopFollowingActiveGrid();
}

// Handlers are removed by binding the same object and method again. The module listeners go before
// the entries are cleared, as they capture raw entry pointers. A second call finds nothing left to
// do.
void BuildGrid::StopFollowingActiveGrid() {
    if (PartHolder* holder = followedGrid ? followedGrid->partsHolder.Get() : nullptr) {
        holder->onPartsAdded -=
            engine::Handler<const PartHolder::Parts&>::Bind(this, &BuildGrid::RegisterBuildColliders);
        holder->onPartsRemoved -=
            engine::Handler<const PartHolder::Parts&>::Bind(this, &BuildGrid::UnregisterBuildColliders);
    }
    followedGrid = nullptr;
    for (const std::unique_ptr<ColliderEntry>& entry : buildColliders)
        if (PolygonData* module = entry->module.Get())
            module->onChange.RemoveOnChange(engine::Handler<>::Keyed(RefreshKey(entry.get()), [] {}));
    buildColliders.clear();
}

// Placing and taking away parts.

namespace {

// An addition of `parts` at the end of a grid that held `startIndex` parts.
void RecordAddition(bool recordUndo, const std::vector<Part*>& parts, int startIndex,
                    UndoManager::GridType grid) {
    UndoManager* undo = UndoManager::main.Get();
    if (!recordUndo || !undo) return;
    // Three parts added to a grid that held five get the indexes 5, 6 and 7.
    std::vector<int> indexes(parts.size());
    std::iota(indexes.begin(), indexes.end(), startIndex);
    undo->RecordPartAction(std::make_shared<UndoManager::AddPart>(parts, std::move(indexes), true, grid),
                           false);
}

int CountOf(const engine::Ref<PartGrid>& grid) {
    return static_cast<int>(PartGrid::PartsOf(grid).size());
}

}  // namespace

void BuildGrid::AddParts(bool toActive, bool clampToArea, bool recordUndo, const std::vector<Part*>& parts) {
    if (clampToArea) ClampToBuildArea(parts);
    std::vector<Part*> toActiveGrid;
    std::vector<Part*> toInactiveGrid;
    // A part that is not unlocked goes to the inactive grid even with `toActive`. The list must
    // hold no null, since the state is read through the pointer.
    for (Part* part : parts)
        (toActive && part->GetOwnershipState() == OwnershipState::OwnedAndUnlocked ? toActiveGrid
                                                                                   : toInactiveGrid)
            .push_back(part);
    if (!toActiveGrid.empty()) {
        // The count is read before the parts go in, because it becomes the first index of the undo
        // record.
        const int startIndex = CountOf(activeGrid);
        activeGrid->AddParts(toActiveGrid);
        RecordAddition(recordUndo, toActiveGrid, startIndex, UndoManager::GridType::ActiveGrid);
        // The parts this moves come back through AddParts with `toActive` false, so the overlap
        // rule does not run again for them.
        DeactivateOverlappedParts(!World::CheatsMenu::Current().partClipping, recordUndo, toActiveGrid);
    }
    if (!toInactiveGrid.empty()) {
        const int startIndex = CountOf(inactiveGrid);
        inactiveGrid->AddParts(toInactiveGrid);
        RecordAddition(recordUndo, toInactiveGrid, startIndex, UndoManager::GridType::InactiveGrid);
    }
}

void BuildGrid::RemoveParts(bool reactivateFreed, bool recordUndo, const std::vector<Part*>& parts) {
    if (parts.empty()) return;
    if (recordUndo)
        if (UndoManager* undo = UndoManager::main.Get()) undo->RecordRemoveParts(parts, false, false);
    activeGrid->RemoveParts(parts);
    inactiveGrid->RemoveParts(parts);
    // On the shapes the parts have now, after they left.
    if (reactivateFreed) ActivateFreeParts(GetOverlappedInactiveParts(parts), recordUndo);
}

void BuildGrid::DeactivateOverlappedParts(bool check, bool recordUndo, const std::vector<Part*>& newParts) {
    // When AddParts has just filled an empty grid, the two counts are equal and no older part is
    // left to test.
    if (!check || PartGrid::PartsOf(activeGrid).size() == newParts.size()) return;
    const std::unordered_set<Part*> placed(newParts.begin(), newParts.end());
    const std::vector<Part*> overlapped =
        PartOverlapSearch::FindOverlapping(PartGrid::PartsOf(activeGrid), PartOverlapSearch::Collect(newParts), placed);
    if (overlapped.empty()) return;
    RemoveParts(false, recordUndo, overlapped);
    AddParts(false, false, recordUndo, overlapped);
}

std::vector<Part*> BuildGrid::GetOverlappedInactiveParts(const std::vector<Part*>& parts) const {
    return PartOverlapSearch::FindOverlapping(PartGrid::PartsOf(inactiveGrid), PartOverlapSearch::Collect(parts));
}

void BuildGrid::ActivateFreeParts(const std::vector<Part*>& candidates, bool recordUndo) {
    if (candidates.empty()) return;
    const std::vector<Part*> free = PartOverlapSearch::FindFree(candidates, PartGrid::PartsOf(activeGrid));
    if (free.empty()) return;
    // AddParts decides again where each part goes: a free part that is not unlocked is taken out
    // here and put back at the end of the inactive grid.
    RemoveParts(false, recordUndo, free);
    AddParts(true, false, recordUndo, free);
}

void BuildGrid::ClampToBuildArea(const std::vector<Part*>& parts) const {
    // The size is (0, 0) in the infinite area, so without this return parts would be pushed toward
    // the origin.
    if (World::CheatsMenu::Current().infiniteBuildArea || !gridSize) return;
    engine::Rect bounds;
    if (!PartGridUtility::GetBuildBounds(bounds, true, parts)) return;
    const engine::Vector2 size = gridSize->size.Value();
    // The shift for one axis: a group from -1.5 to 3 moves by +1.5, one from 17 to 21 with a limit
    // of 20 moves by -1, and one already inside stays.
    const auto push = [](float min, float max, float limit) {
        return MathUtility::RoundToStep(std::max(0.0f - min, 0.0f) - std::max(max - limit, 0.0f), 0.5f);
    };
    const engine::Vector2 offset{push(bounds.xMin(), bounds.xMax(), size.x),
                                 push(bounds.yMin(), bounds.yMax(), size.y)};
    for (Part* part : parts) part->SetPosition(part->Position() + offset);
}

}  // namespace Tavo
