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
};

}  // namespace Tavo
