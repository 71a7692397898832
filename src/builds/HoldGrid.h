#pragma once
#include "src/builds/HoldMove.h"
#include "src/builds/SurfaceCellEntry.h"
#include "src/foundation/util/Line2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tavo {

class ConvexPolygon;
class Part;
class PartGrid;
class SurfaceData;
struct Blueprint;

// The parts the player is carrying in the build scene. For now their grid.
class HoldGrid : public engine::Behaviour {
public:
    using PlacedCallback = std::function<void()>;

    engine::Ref<PartGrid> holdGrid;

    // New parts (an import or copies) to carry until they are placed; `callback` runs once they are.
    // For now the grid just takes them.
    std::function<void(const std::vector<Part*>& parts, bool forDuplicate, bool recordUndo,
                       PlacedCallback callback)>
        StartImportOrDuplicate =
            [this](const std::vector<Part*>& parts, bool, bool, PlacedCallback) { TakeParts(parts); };

    // A design to carry in whole (its parts, made anew); `callback` runs once it is placed. For now its
    // parts are made and carried like any new parts.
    std::function<void(const Blueprint& blueprint, PlacedCallback callback)> StartImport =
        [this](const Blueprint& blueprint, PlacedCallback callback) {
            ImportParts(blueprint, std::move(callback));
        };

    // Surface snapping: the held parts slide along the rocket's attachment surfaces and turn to match
    // them, or join adapt points, instead of magnets and the 0.5 grid.
    // Rocket segments by cell; a segment spanning several cells is listed (by its index) in each.
    struct SurfaceCells {
        std::vector<SurfaceCellEntry> entries;
        std::unordered_map<engine::Vector2Int, std::vector<std::uint32_t>> cells;
    };

    // Puts the hold grid at `position` unturned, then onto the nearest candidate that overlaps nothing.
    void SnapBySurfaces(engine::Vector2 position);
    // Turns the hold grid to the move's angle, then carries the move's source point onto its target.
    void ApplyMove(const HoldMove& move);
    // Whether the held parts would overlap the obstacles after the move; the hold grid is left as it was.
    bool MoveOverlaps(const HoldMove& move, const std::vector<ConvexPolygon>& obstacles);
    // Every cell of the segment's box grown by margin / 2, x outer and y inner; none for a coordinate
    // that is not finite or has no integer cell.
    static std::vector<engine::Vector2Int> GetCellsOfSegment(const Line2& segment, float margin,
                                                             float cellSize);
    static SurfaceCells BuildSurfaceCells(const std::vector<SurfaceData*>& modules, float margin,
                                          float cellSize);
    // Candidates joining held attachment surfaces to the active parts' ones.
    void CollectSurfaceMoves(std::vector<HoldMove>& moves);
    static void CollectSurfaceMoves(std::vector<HoldMove>& moves, const std::vector<Part*>& buildParts,
                                    const std::vector<Part*>& heldParts);
    // `held` is already reversed, so facing surfaces run the same way.
    static void MatchSurfacePair(std::vector<HoldMove>& moves, const Line2& build, const Line2& held);
    // Candidates joining area adapt points of one side to trigger points of the other.
    void CollectAdaptMoves(std::vector<HoldMove>& moves);
    static void CollectAdaptMoves(std::vector<HoldMove>& moves, const std::vector<Part*>& buildParts,
                                  const std::vector<Part*>& heldParts);
    // Start + unit direction x distance; a segment shorter than 0.00001 has no direction.
    static engine::Vector2 PointAlongLine(const Line2& segment, float distance);
    // Degrees from the held segment's direction to the build segment's.
    static float SurfaceAngleDelta(const std::pair<Line2, Line2>& buildAndHeld);

private:
    void ImportParts(const Blueprint& blueprint, PlacedCallback callback);
    void TakeParts(const std::vector<Part*>& parts);
};

}  // namespace Tavo
