#pragma once
#include "src/builds/HoldMove.h"
#include "src/builds/LineDrawer.h"
#include "src/builds/SurfaceCellEntry.h"
#include "src/foundation/util/Line2.h"
#include "src/foundation/variables/Vector2_Local.h"
#include "src/parts/geometry/ConvexPolygon.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tavo {

class BuildGrid;
class BuildSelector;
class Part;
class PartGrid;
class RenderSortingManager;
class SurfaceData;
class VariantRef;
struct Blueprint;
struct InputEndData;
struct InputStartData;

// The parts the player is carrying in the build scene: a new part from the picker, a group taken off the
// build grid, an import or copies. Every move of the hold position snaps to a free magnet point of the
// rocket, else to the 0.5 grid clear of the rocket; a release drops the parts onto the build grid, or
// destroys them over the picker or outside the area.
class HoldGrid : public engine::Behaviour, public LineDrawer {
public:
    // Told whether the import or copies were placed (false: destroyed).
    using PlacedCallback = std::function<void(bool placed)>;

    engine::Ref<PartGrid> holdGrid;  // its transform is the hold origin
    engine::Ref<engine::SceneObject> blueImportLayer;
    engine::Ref<BuildGrid> buildGrid;
    engine::Ref<BuildSelector> selector;
    float magnetIconRadius = 1.0f;
    engine::Color magnetIconColor{1, 1, 1, 1};
    std::string buildLayer;
    std::string holdLayer;
    engine::Ref<RenderSortingManager> renderSortingManager;

    // The requested hold origin in world space; every change places the hold grid anew.
    Variables::Vector2_Local position;
    std::function<void()> pendingTake;  // prepared on a press on a build part, run on the first movement
    bool importMode = false;
    bool forDuplicate = false;
    bool draggingParts = false;
    PlacedCallback onPlaced;

    static constexpr float kMagnetSnapDistance = 0.75f;
    static constexpr std::size_t kMaxMagnetModules = 8;  // more held magnet modules snap to the grid only
    static constexpr float kGridStep = 0.5f;
    static constexpr float kNudge = 0.4f;
    static constexpr float kAreaMargin = 0.3f;
    static constexpr float kClickThreshold = 0.3f;
    static constexpr int kIconSegments = 12;
    static constexpr int kIconSegmentsMany = 8;  // for calls of more than kManyIcons discs
    static constexpr std::size_t kManyIcons = 100;
    static constexpr float kTurnTolerance = 0.001f;  // degrees: a dropped part's turn counts as unchanged

    const std::vector<Part*>& HeldParts() const;
    bool HasParts(bool includePending) const;

    void OnInputStart(const InputStartData& data);
    // Runs the pending take, if any, with the pickup sound; tells whether one ran.
    bool ConfirmTakeParts_BuildGrid();
    // A second pointer went down: an import only stops following, anything else is dropped.
    void OnAnotherInputStart();
    // A drag of the pointer by `worldDelta` while parts follow it.
    void Drag(engine::Vector2 worldDelta);
    void OnInputEnd(const InputEndData& data);
    // Drops the held parts onto the build grid (with the mirror copy in symmetry mode) or destroys them;
    // clears every bit of hold state either way.
    void EndHold(bool destroy);

    // A new part of the variant, held with its bottom centre on the hold origin just above `point`.
    void TakePart_PickGrid(const VariantRef& variant, engine::Vector2 point);

    // A design to carry in whole, its parts made anew around the camera's position. Hooks, so tests can
    // watch what reaches them.
    std::function<void(const Blueprint& blueprint, PlacedCallback callback)> StartImport =
        [this](const Blueprint& blueprint, PlacedCallback callback) {
            ImportBlueprint(blueprint, std::move(callback));
        };
    // New parts (an import or copies) to carry until a tap places them.
    std::function<void(const std::vector<Part*>& parts, bool forDuplicate, bool recordUndo,
                       PlacedCallback callback)>
        StartImportOrDuplicate = [this](const std::vector<Part*>& parts, bool duplicate, bool recordUndo,
                                        PlacedCallback callback) {
            HoldNewParts(parts, duplicate, recordUndo, std::move(callback));
        };

    // Prepares a take of the build part under the point (with the selection when it is selected); false
    // when there is none.
    bool PrepareTakeFromBuildGrid(engine::Vector2 point);
    void TakeFromBuildGrid(const std::vector<Part*>& parts, bool tookSelection);

    void ApplyHoldPosition();
    // Where the hold origin goes for a requested one: onto a free magnet point, else the 0.5 grid, nudged
    // clear of the rocket when it can be.
    engine::Vector2 SnapPosition(engine::Vector2 p);

    // One outline of the rocket with the box of its pieces, as the snapping tests it.
    struct Obstacle {
        std::shared_ptr<const std::vector<ConvexPolygon>> pieces;
        engine::Rect bounds;
        bool any = false;  // some piece has corners
    };
    // The build grid's collider cache as obstacles, their bounds kept between calls while the pieces stay.
    const std::vector<Obstacle>& GetObstacles();
    // Whether the held parts, with the hold grid at `q`, overlap an obstacle by the build grid's rule.
    bool OverlapsAt(engine::Vector2 q, const std::vector<Obstacle>& obstacles);

    // The magnet icons.
    void Draw() override;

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

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ImportBlueprint(const Blueprint& blueprint, PlacedCallback callback);
    void HoldNewParts(const std::vector<Part*>& parts, bool duplicate, bool recordUndo,
                      PlacedCallback callback);
    // Sets the position and places the hold grid for it even when the value does not change, so parts
    // added next keep the place they have.
    void MoveHoldOrigin(engine::Vector2 value);
    void PlaceHoldGrid(engine::Vector2 worldPoint);
    void DropMirrorCopy(const std::vector<Part*>& parts);
    void ShowImportLayer(bool shown);
    float BuildLayerBottomDepth() const;

    std::vector<Obstacle> obstacles_;
    bool registered_ = false;
};

}  // namespace Tavo
