#include "src/builds/BuildGrid.h"

#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/util/MathUtility.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartOverlapSearch.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <unordered_set>

namespace Tavo {

namespace {

const std::vector<Part*>& PartsOf(const engine::Ref<PartGrid>& grid) {
    static const std::vector<Part*> none;
    return grid && grid->partsHolder ? grid->partsHolder->parts : none;
}

}  // namespace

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
    if (std::abs(o.y - p.y) > kMirrorTolerance || std::abs(o.x - (2.0f * centerX - p.x)) > kMirrorTolerance)
        return false;
    // The mirror turns the x axis round and keeps the y axis.
    const engine::Vector3 vp = part.transform()->TransformVector({1, 1, 0});
    const engine::Vector3 vo = other.transform()->TransformVector({1, 1, 0});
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
            for (Part* other : PartsOf(*grid))
                if (other && IsMirrorPart(*part, *other)) mirrors.push_back(other);
    }
    return mirrors;
}

bool BuildGrid::RaycastParts(engine::Vector2 point, PartPolygonHit& hit) const {
    for (const engine::Ref<PartGrid>* grid : {&activeGrid, &inactiveGrid})
        if (auto found = PartGridUtility::GetClickedPart(PartsOf(*grid), point, kClickThreshold)) {
            hit = *found;
            return true;
        }
    return false;
}

// Placing and taking away parts.

namespace {

// An addition of `parts` at the end of a grid that held `startIndex` parts.
void RecordAddition(bool recordUndo, const std::vector<Part*>& parts, int startIndex,
                    UndoManager::GridType grid) {
    UndoManager* undo = UndoManager::main.Get();
    if (!recordUndo || !undo) return;
    std::vector<int> indexes(parts.size());
    std::iota(indexes.begin(), indexes.end(), startIndex);
    undo->RecordPartAction(std::make_shared<UndoManager::AddPart>(parts, std::move(indexes), true, grid),
                           false);
}

int CountOf(const engine::Ref<PartGrid>& grid) {
    return static_cast<int>(PartsOf(grid).size());
}

}  // namespace

void BuildGrid::AddParts(bool toActive, bool clampToArea, bool recordUndo, const std::vector<Part*>& parts) {
    if (clampToArea) ClampToBuildArea(parts);
    std::vector<Part*> toActiveGrid;
    std::vector<Part*> toInactiveGrid;
    for (Part* part : parts)
        (toActive && part->GetOwnershipState() == OwnershipState::OwnedAndUnlocked ? toActiveGrid
                                                                                   : toInactiveGrid)
            .push_back(part);
    if (!toActiveGrid.empty()) {
        const int startIndex = CountOf(activeGrid);
        activeGrid->AddParts(toActiveGrid);
        RecordAddition(recordUndo, toActiveGrid, startIndex, UndoManager::GridType::ActiveGrid);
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
    if (!check || PartsOf(activeGrid).size() == newParts.size()) return;
    const std::unordered_set<Part*> placed(newParts.begin(), newParts.end());
    const std::vector<Part*> overlapped =
        PartOverlapSearch::FindOverlapping(PartsOf(activeGrid), PartOverlapSearch::Collect(newParts), placed);
    if (overlapped.empty()) return;
    RemoveParts(false, recordUndo, overlapped);
    AddParts(false, false, recordUndo, overlapped);
}

std::vector<Part*> BuildGrid::GetOverlappedInactiveParts(const std::vector<Part*>& parts) const {
    return PartOverlapSearch::FindOverlapping(PartsOf(inactiveGrid), PartOverlapSearch::Collect(parts));
}

void BuildGrid::ActivateFreeParts(const std::vector<Part*>& candidates, bool recordUndo) {
    if (candidates.empty()) return;
    const std::vector<Part*> free = PartOverlapSearch::FindFree(candidates, PartsOf(activeGrid));
    if (free.empty()) return;
    RemoveParts(false, recordUndo, free);
    AddParts(true, false, recordUndo, free);
}

void BuildGrid::ClampToBuildArea(const std::vector<Part*>& parts) const {
    if (World::CheatsMenu::Current().infiniteBuildArea || !gridSize) return;
    engine::Rect bounds;
    if (!PartGridUtility::GetBuildBounds(bounds, true, parts)) return;
    const engine::Vector2 size = gridSize->size.Value();
    const auto push = [](float min, float max, float limit) {
        return MathUtility::RoundToStep(std::max(0.0f - min, 0.0f) - std::max(max - limit, 0.0f), 0.5f);
    };
    const engine::Vector2 offset{push(bounds.xMin(), bounds.xMax(), size.x),
                                 push(bounds.yMin(), bounds.yMax(), size.y)};
    for (Part* part : parts) part->SetPosition(part->Position() + offset);
}

}  // namespace Tavo
