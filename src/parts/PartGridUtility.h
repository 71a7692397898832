#pragma once
#include "src/parts/Orientation.h"
#include "src/world/PartPolygonHit.h"

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace Tavo {

class Part;

// Operations on groups of parts on a grid: their bounds, and turning or flipping them together.
class PartGridUtility {
public:
    // World bounds of the parts' build-collider and click outlines, with the shapes their launch-collider
    // markers name when asked; false (and `bounds` unusable) when there are none.
    static bool GetBuildBounds(engine::Rect& bounds, bool withLaunchColliders,
                               const std::vector<Part*>& parts);
    // Flips or turns every part about `pivot` (in the parts' parent space): each position moves with the
    // change and each orientation takes it. A part turned sideways takes the change with x and y swapped,
    // so a flip along the screen's axis flips the part's other local axis.
    static void ApplyOrientation(const Orientation& change, engine::Vector2 pivot,
                                 const std::vector<Part*>& parts);

    // The click polygon under `point` or, within `threshold` (world units), nearest to it; none when no
    // polygon is that close. Between polygons that hold the point the deepest wins.
    static std::optional<PartPolygonHit> GetClickedPart(const std::vector<Part*>& parts,
                                                        engine::Vector2 point, float threshold);
    // The hits drawn deepest at the point; a hit may be listed once per polygon of its part near the point.
    // When no polygon holds the point, every hit stays.
    static std::vector<PartPolygonHit> FilterHitsByDepth(engine::Vector2 point,
                                                         const std::vector<PartPolygonHit>& hits,
                                                         float threshold);
    // The hit whose polygon has the smallest signed distance to the point (negative inside), the first on a
    // tie; none and +infinity for no hits.
    static std::optional<PartPolygonHit> GetNearestHit(engine::Vector2 point,
                                                       const std::vector<PartPolygonHit>& hits,
                                                       float& distance);
    // Moves the group so that the point min + pivot * size (pivot 0 to 1 per axis) of its build bounds
    // lands on `position`; nothing when the parts have no bounds.
    static void MovePartsToPosition(engine::Vector2 position, engine::Vector2 pivot, bool roundToHalf,
                                    bool withLaunchColliders, const std::vector<Part*>& parts);
    // Adds the delta to every part's local position, rounded per axis to the 0.5 grid when asked; a delta
    // shorter than 0.001 moves nothing.
    static void MoveParts(engine::Vector2 delta, bool roundToHalf, const std::vector<Part*>& parts);
};

}  // namespace Tavo
