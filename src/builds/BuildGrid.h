#pragma once
#include "src/builds/ColliderEntry.h"
#include "src/parts/Orientation.h"
#include "src/world/PartPolygonHit.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace Tavo {

class BuildGridSize;
class BuildSelector;
class Part;
class PartGrid;

// The build area's grids: the parts of the design, and those set aside because they overlap or are not
// unlocked yet.
class BuildGrid : public engine::Behaviour {
public:
    engine::Ref<PartGrid> activeGrid;
    engine::Ref<PartGrid> inactiveGrid;
    engine::Ref<BuildGridSize> gridSize;
    engine::Ref<BuildSelector> selector;

    static constexpr float kClickThreshold = 0.3f;
    static constexpr float kMirrorTolerance = 0.01f;

    // The selected parts on the active grid, in selection order.
    std::vector<Part*> GetSelectedParts() const;

    // Whether `other` sits where `part` mirrored across the centre line would, mirrored, with its name.
    bool IsMirrorPart(Part& part, Part& other) const;
    // Every mirror counterpart of each part, active grid first; a part found twice is listed twice.
    std::vector<Part*> GetMirrorParts(const std::vector<Part*>& parts) const;

    // The part polygon under the point; active parts hide inactive ones.
    bool RaycastParts(engine::Vector2 point, PartPolygonHit& hit) const;

    // Placing and taking away parts, with the overlap rule and the unlock state.
    // Unlocked parts go to the active grid when `toActive`, where the older parts they overlap give way;
    // the others go to the inactive grid.
    void AddParts(bool toActive, bool clampToArea, bool recordUndo, const std::vector<Part*>& parts);
    // Off both grids, not destroyed; with `reactivateFreed` the inactive parts they covered come back.
    void RemoveParts(bool reactivateFreed, bool recordUndo, const std::vector<Part*>& parts);
    // The older active parts overlapping the new ones move to the inactive grid.
    void DeactivateOverlappedParts(bool check, bool recordUndo, const std::vector<Part*>& newParts);
    // The inactive parts, in grid order, overlapping any of the parts.
    std::vector<Part*> GetOverlappedInactiveParts(const std::vector<Part*>& parts) const;
    // The candidates free of the active parts go back to the active grid; between candidates that overlap
    // each other the earlier wins.
    void ActivateFreeParts(const std::vector<Part*>& candidates, bool recordUndo);
    // Moves the group onto the area in steps of 0.5; nothing with the infinite area.
    void ClampToBuildArea(const std::vector<Part*>& parts) const;

    // --- Turning, copying and the collider cache ---
    // One entry per collider outline of the active grid's parts (inactive modules too), in the order
    // they came; the hold grid snaps against their pieces.
    std::vector<std::unique_ptr<ColliderEntry>> buildColliders;

    // The mirror parts of `parts` as callers that change them want them: each once, and none of `parts`
    // itself, so a part selected on both sides of a pair is changed (and recorded) once.
    std::vector<Part*> GetDistinctMirrorParts(const std::vector<Part*>& parts) const;

    // Turns or flips the selection about the centre of its bounds rounded to `pivotStep`, in one undo
    // step; in symmetry mode the mirror parts take the mirrored change about the mirrored pivot.
    void ApplyOrientationChange_BuildGrid(const Orientation& change, engine::Vector2 pivotStep);
    // Turns the parts in place, recording them before and after, then applies the overlap rule to them
    // and brings back the inactive parts they no longer cover.
    void ApplyOrientationWithUndo(const Orientation& change, engine::Vector2 pivot,
                                  const std::vector<Part*>& parts);

    // Copies the selected active parts, a step off, selects the copies and hands them to the hold grid.
    void Duplicate();
    static constexpr float kDuplicateOffset = 0.5f;

    // Brings back the inactive parts that `parts` covered and that nothing covers any more.
    void ReactivateFreedParts(const std::vector<Part*>& parts, bool recordUndo);

    void RegisterBuildColliders(const std::vector<Part*>& parts);
    void UnregisterBuildColliders(const std::vector<Part*>& parts);
    // Takes the pieces of the parts' entries again. Outlines signal only when they are made anew, so
    // whatever turns or moves parts in place on the active grid calls this.
    void RefreshBuildColliders(const std::vector<Part*>& parts);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void StopFollowingActiveGrid();

    engine::Ref<PartGrid> followedGrid;  // the active grid whose holder feeds the cache
};

}  // namespace Tavo
