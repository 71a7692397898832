#pragma once
#include "src/world/PartPolygonHit.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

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
};

}  // namespace Tavo
