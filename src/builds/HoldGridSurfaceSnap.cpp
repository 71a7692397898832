/*
 * Fits the held parts to the rocket by gathering candidate moves and making the nearest one that
 * overlaps nothing. Attachment surfaces are paired through a cell hash of the rocket's segments,
 * and adapt points by testing receivers against triggers; both kinds go into one list, which
 * SnapBySurfaces sorts by distance. The collectors read world positions, so the hold grid must
 * first stand unturned at the requested point. Each trial has to restore that placement, because
 * the moves' source points and angles are measured from it.
 */
#include "src/builds/BuildGrid.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/foundation/util/MathUtility.h"
#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/ConvexPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/SurfaceData.h"
#include "src/parts/geometry/Surfaces.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/modules/AdaptModule.h"
#include "src/parts/modules/AdaptTriggerModule.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tavo {

using engine::Vector2;
using engine::Vector2Int;

namespace {

// Rocket surfaces are hashed in cells of 2; a held segment looks 0.7 beyond its box on every side.
constexpr float kCellSize = 2.0f;
// Half of this is 0.7, the distance kMaxMiddleSqrDistance allows. Two surfaces whose middles are
// close enough to match therefore share at least one cell; a smaller margin would lose pairs.
constexpr float kHeldMargin = 1.4f;
// A cosine, which allows about 25.8 degrees between the two directions.
constexpr float kMinFacingDot = 0.9f;
constexpr float kMinSharedLength = 0.125f;
// Squared, so middles up to 0.7 apart count.
constexpr float kMaxMiddleSqrDistance = 0.49f;
constexpr float kSlideStep = 0.25f;
constexpr float kSlideKeep = 0.15f;  // of the shorter surface, kept shared at the end of a slide
constexpr float kAdaptScale = 0.8f;  // points within 0.7 / 0.8 = 0.875 count
constexpr float kMaxAdaptSqrDistance = 0.49f;
constexpr float kAdaptSampleStep = 0.5f;

const std::vector<Part*>& ActiveParts(const BuildGrid* build) {
    return PartGrid::PartsOf(build ? build->activeGrid : engine::Ref<PartGrid>());
}

std::vector<SurfaceData*> AttachmentModules(const std::vector<Part*>& parts) {
    std::vector<SurfaceData*> modules = PartGridUtility::GetModulesOfParts<SurfaceData>(parts);
    std::erase_if(modules, [](const SurfaceData* module) { return !module->Attachment(); });
    return modules;
}

// Every world segment of the modules' chains, in module, chain and segment order.
template <class Visit>
void ForEachSegment(const std::vector<SurfaceData*>& modules, Visit&& visit) {
    // This order fixes the order of candidates, and so which of two equally near ones is tried
    // first. Null chains are skipped.
    for (const SurfaceData* module : modules)
        for (const std::shared_ptr<const Surfaces>& chain : module->surfaces())
            if (chain)
                for (const Line2& segment : chain->GetSurfacesWorld()) visit(segment);
}

// The truncated cell coordinate, or false where the value is not finite or has no int cell.
bool CellCoordinate(float value, std::int64_t& cell) {
    // The limits are tested as a double because a float cannot hold -2147483649 exactly. The
    // condition is negated so that NaN fails as well. The cast cuts towards zero, so -0.7 and 0.7
    // both give cell 0; hashing and lookup share this rule and still meet.
    const double v = value;
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    cell = static_cast<std::int64_t>(v);
    return true;
}

// Every cell of the segment's box grown by margin / 2, x outer and y inner; none when a corner has no cell.
template <class Visit>
void ForEachCell(const Line2& segment, float margin, float cellSize, Visit&& visit) {
    // std::min and std::max would drop a NaN.
    for (const float v : {segment.start.x, segment.start.y, segment.end.x, segment.end.y})
        if (!std::isfinite(v)) return;
    const float grow = margin / 2.0f;
    std::int64_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // All four limits must have a cell before the first visit, so a segment is listed in full or
    // not at all. With cells of 2 and a margin of 1.4, x from 1 to 3 becomes 0.15 to 1.85, which
    // is cells 0 and 1.
    if (!CellCoordinate((std::min(segment.start.x, segment.end.x) - grow) / cellSize, xMin) ||
        !CellCoordinate((std::max(segment.start.x, segment.end.x) + grow) / cellSize, xMax) ||
        !CellCoordinate((std::min(segment.start.y, segment.end.y) - grow) / cellSize, yMin) ||
        !CellCoordinate((std::max(segment.start.y, segment.end.y) + grow) / cellSize, yMax))
        return;
    // The counters are 64-bit, so the loop still ends when the upper limit is the largest 32-bit
    // value.
    for (std::int64_t x = xMin; x <= xMax; ++x)
        for (std::int64_t y = yMin; y <= yMax; ++y)
            visit(Vector2Int{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
}

struct SamplePoint {
    Vector2 position;
    Vector2 normal;
};

// World samples of the module's area receivers: a column up the middle of each area, 0.5 apart.
std::vector<SamplePoint> AreaSamples(AdaptModule& module) {
    std::vector<SamplePoint> samples;
    const engine::Transform& transform = *module.transform();
    for (AdaptPoint& point : module.adaptPoints) {
        if (point.reciverType != AdaptReceiverType::Area) continue;
        const engine::Rect area = point.inputArea.Value();
        // Negated so that NaN is skipped along with infinite, zero and negative heights.
        if (!(std::isfinite(area.height) && area.height > 0.0f)) continue;
        // A height of 2 gives four samples, at 0, 0.5, 1 and 1.5 above the bottom edge, so the top
        // edge has none. A height of 0.2 rounds to no sample, 0.3 to one.
        const double count = std::nearbyint(2.0 * static_cast<double>(area.height));
        const Vector2 normal = TransformUtility::LocalToWorldDirection(transform, point.normal);
        for (double k = 0; k < count; ++k) {
            const Vector2 local(area.xMin() + area.width / 2.0f,
                                area.yMin() + kAdaptSampleStep * static_cast<float>(k));
            samples.push_back(
                {transform.TransformPoint(engine::Vector3(local.x, local.y, 0.0f)).XY(), normal});
        }
    }
    return samples;
}

std::vector<SamplePoint> TriggerPoints(AdaptTriggerModule& module) {
    std::vector<SamplePoint> points;
    const engine::Transform& transform = *module.transform();
    for (AdaptTriggerPoint& point : module.points) {
        const Vector2 local = point.position.Value();
        points.push_back({transform.TransformPoint(engine::Vector3(local.x, local.y, 0.0f)).XY(),
                          TransformUtility::LocalToWorldDirection(transform, point.normal)});
    }
    return points;
}

// Joins the receivers of one side to the triggers of the other. receiverOnBuild tells which of the
// two points is held: that one becomes the source of the move, the other its target.
void MatchAdaptPoints(std::vector<HoldMove>& moves, const std::vector<Part*>& receiverParts,
                      const std::vector<Part*>& triggerParts, bool receiverOnBuild) {
    std::vector<SamplePoint> triggers;
    for (AdaptTriggerModule* module : PartGridUtility::GetModulesOfParts<AdaptTriggerModule>(triggerParts)) {
        std::vector<SamplePoint> own = TriggerPoints(*module);
        triggers.insert(triggers.end(), own.begin(), own.end());
    }
    if (triggers.empty()) return;
    for (AdaptModule* module : PartGridUtility::GetModulesOfParts<AdaptModule>(receiverParts)) {
        for (const SamplePoint& sample : AreaSamples(*module)) {
            for (const SamplePoint& trigger : triggers) {
                // The scaling widens the reach: points 0.8 apart give 0.64 squared, or 0.4096, and
                // pass, while 0.9 gives 0.5184 and fails. The scaled value is also the distance
                // handed to the move, so an adapt point 0.5 away ranks at 0.16 instead of 0.25.
                const float distance = ((sample.position - trigger.position) * kAdaptScale).SqrMagnitude();
                if (!(distance <= kMaxAdaptSqrDistance)) continue;
                // A receiver and a trigger that meet point at each other, so one normal is
                // reversed before they are compared.
                const Vector2 facing = -trigger.normal;
                if (!(Vector2::Dot(sample.normal, facing) >= kMinFacingDot)) continue;
                // The turn that brings the receiver's normal onto the reversed trigger normal.
                // With a receiver at 90 degrees and a trigger at -80, the reversed normal is at
                // 100 and the angle is 10: a held receiver turns by 10, a held trigger by -10.
                const float angle =
                    MathUtility::AngleDegrees(facing) - MathUtility::AngleDegrees(sample.normal);
                if (receiverOnBuild)
                    moves.emplace_back(distance, sample.position, trigger.position, -angle);
                else
                    moves.emplace_back(distance, trigger.position, sample.position, angle);
            }
        }
    }
}

}  // namespace

void HoldGrid::SnapBySurfaces(Vector2 position) {
    PartGrid* grid = holdGrid.Get();
    if (!grid) return;
    // Carries the hold grid from where it stands to the requested point at angle 0, which also
    // undoes the turn of an earlier snap.
    ApplyMove(HoldMove(position, grid->transform()->position().XY(), 0.0f));

    std::vector<HoldMove> moves;
    CollectSurfaceMoves(moves);
    CollectAdaptMoves(moves);
    if (moves.empty()) return;
    // Stable, so equal distances keep their collection order and a drop is repeatable.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const HoldMove& a, const HoldMove& b) { return a.distance < b.distance; });
    // Gathered only once there is a candidate to test, and shared by all the trials.
    const std::vector<ConvexPolygon> obstacles =
        PartGridUtility::GetAllBuildColliderPieces(ActiveParts(buildGrid.Get()));
    // The first clear move is the nearest. If every move overlaps, the hold grid stays at the
    // requested point, unturned.
    for (const HoldMove& move : moves) {
        if (!MoveOverlaps(move, obstacles)) {
            ApplyMove(move);
            return;
        }
    }
}

void HoldGrid::ApplyMove(const HoldMove& move) {
    PartGrid* grid = holdGrid.Get();
    if (!grid) return;
    engine::Transform& transform = *grid->transform();
    const float depth = transform.position().z;
    // The source is remembered in local space because the turn swings it around the grid's origin.
    // With the grid at (0, 0), a source of (2, 0) and a turn of 90 it lands on (0, 2), so a target
    // of (3, 3) needs a shift of (3, 1).
    const engine::Vector3 local =
        transform.InverseTransformPoint(engine::Vector3(move.source.x, move.source.y, depth));
    // The angle replaces the current turn and is not added to it. That fits the candidates, which
    // are measured with the hold grid unturned.
    transform.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, move.angle));
    const Vector2 moved = transform.TransformPoint(local).XY();
    const Vector2 shift = move.target - moved;
    transform.SetPosition(transform.position() + engine::Vector3(shift.x, shift.y, 0.0f));
}

bool HoldGrid::MoveOverlaps(const HoldMove& move, const std::vector<ConvexPolygon>& obstacles) {
    PartGrid* grid = holdGrid.Get();
    if (!grid) return false;
    engine::Transform& transform = *grid->transform();
    const engine::Vector3 position = transform.localPosition();
    const engine::Quaternion rotation = transform.localRotation();
    ApplyMove(move);
    const std::vector<ConvexPolygon> held = PartGridUtility::GetAllBuildColliderPieces(HeldParts());
    const bool overlaps = Polygon::IntersectBoundsFirst(held, obstacles, PartGridUtility::kOverlapTolerance);
    // Without this the next candidate's source, a world point taken at the requested placement,
    // would no longer lie on the held part.
    transform.SetLocalPositionAndRotation(position, rotation);
    return overlaps;
}

std::vector<Vector2Int> HoldGrid::GetCellsOfSegment(const Line2& segment, float margin, float cellSize) {
    std::vector<Vector2Int> cells;
    ForEachCell(segment, margin, cellSize, [&](Vector2Int cell) { cells.push_back(cell); });
    return cells;
}

HoldGrid::SurfaceCells HoldGrid::BuildSurfaceCells(const std::vector<SurfaceData*>& modules, float margin,
                                                   float cellSize) {
    SurfaceCells hash;
    ForEachSegment(modules, [&](const Line2& segment) { hash.entries.push_back({segment}); });
    hash.cells.reserve(hash.entries.size());
    // Cells store indexes into entries, so a segment listed in several cells keeps a single visit
    // mark. A segment without cells stays in entries but is never looked up.
    for (std::uint32_t i = 0; i < hash.entries.size(); ++i)
        ForEachCell(hash.entries[i].line, margin, cellSize,
                    [&](Vector2Int cell) { hash.cells[cell].push_back(i); });
    return hash;
}

void HoldGrid::CollectSurfaceMoves(std::vector<HoldMove>& moves) {
    CollectSurfaceMoves(moves, ActiveParts(buildGrid.Get()), HeldParts());
}

void HoldGrid::CollectSurfaceMoves(std::vector<HoldMove>& moves, const std::vector<Part*>& buildParts,
                                   const std::vector<Part*>& heldParts) {
    // The rocket side gets no margin, as the held segments already reach out by theirs.
    SurfaceCells hash = BuildSurfaceCells(AttachmentModules(buildParts), 0.0f, kCellSize);
    if (hash.cells.empty()) return;
    int number = 0;
    ForEachSegment(AttachmentModules(heldParts), [&](const Line2& segment) {
        // Numbers the held segments from 1. An entry marked with the current number has met this
        // segment in another cell; without the mark the same move would be added once per shared
        // cell.
        ++number;
        Line2 reversed = segment;
        reversed.Reverse();
        ForEachCell(segment, kHeldMargin, kCellSize, [&](Vector2Int cell) {
            const auto found = hash.cells.find(cell);
            if (found == hash.cells.end()) return;
            for (const std::uint32_t index : found->second) {
                // Taken by reference, so the mark is written to the stored entry.
                SurfaceCellEntry& entry = hash.entries[index];
                if (entry.lastVisit == number) continue;
                entry.lastVisit = number;
                MatchSurfacePair(moves, entry.line, reversed);
            }
        });
    });
}

void HoldGrid::MatchSurfacePair(std::vector<HoldMove>& moves, const Line2& build, const Line2& held) {
    const Vector2 directionB = build.Size().Normalized();
    // Negated so that a NaN from a degenerate segment is turned away too.
    if (!(Vector2::Dot(directionB, held.Size().Normalized()) >= kMinFacingDot)) return;

    // Along the build segment, from its start.
    const float lengthB = build.Size().Magnitude();
    // Distances along the build segment, which may lie outside 0 to lengthB where the held surface
    // sticks out. For build (0, 0) to (4, 0) and held (1.1, 0.3) to (3.1, 0.3) they are 1.1 and
    // 3.1, so that stretch is shared and its middle is 2.1.
    const float heldStart = lengthB * MathUtility::ProjectOntoLine(build.start, build.end, held.start);
    const float heldEnd = lengthB * MathUtility::ProjectOntoLine(build.start, build.end, held.end);
    const float sharedStart = std::max(0.0f, heldStart);
    const float sharedEnd = std::min(lengthB, heldEnd);
    if (!(sharedEnd - sharedStart > kMinSharedLength)) return;

    const float middle = (sharedStart + sharedEnd) / 2.0f;
    const Vector2 middleB = PointAlongLine(build, middle);
    // The middle is converted to a fraction of the held segment, so both points mark the same
    // place along the shared stretch, and their distance is the gap between the surfaces there.
    const Vector2 middleH = held.Lerp(MathUtility::InverseLerp(heldStart, heldEnd, middle));
    if (!((middleB - middleH).SqrMagnitude() <= kMaxMiddleSqrDistance)) return;

    // Align the ends on the side the held surface sits towards, then slide in steps, keeping some of the
    // shorter surface shared.
    const float lengthH = held.Size().Magnitude();
    const bool heldLonger = lengthH > lengthB;
    const float centreB = lengthB / 2.0f;
    const float centreH = (heldStart + heldEnd) / 2.0f;
    // In that example the held surface is the shorter one and its centre, 2.1, lies past the build
    // centre, 2, so the ends are aligned: diff is 3.1 - 4 = -0.9.
    const bool starts = heldLonger ? centreB <= centreH : centreB > centreH;
    const float diff = starts ? heldStart : heldEnd - lengthB;
    // Positive or negative for the direction in which the chosen ends move apart until nothing is
    // shared. The limit below caps the slide in that direction only.
    const float sign = starts == heldLonger ? 1.0f : -1.0f;
    const float limit =
        MathUtility::RoundToStep(std::min(lengthB, heldEnd - heldStart) - kSlideKeep, kSlideStep);
    // Here the limit is 1.85 rounded to 1.75, and -0.9 rounds to a slide of -1: the held end goes
    // from 3.1 to 3. A held surface from 3.8 to 5.8 has a diff of 1.8, is capped at 1.75 and keeps
    // 0.25 shared.
    const float slide = MathUtility::RoundToStep(sign * std::min(sign * diff, limit), kSlideStep);

    const Vector2 target = (starts ? build.start : build.end) + directionB * slide;
    const Vector2 source = starts ? held.start : held.end;
    moves.emplace_back(target, source, SurfaceAngleDelta({build, held}));
}

void HoldGrid::CollectAdaptMoves(std::vector<HoldMove>& moves) {
    CollectAdaptMoves(moves, ActiveParts(buildGrid.Get()), HeldParts());
}

void HoldGrid::CollectAdaptMoves(std::vector<HoldMove>& moves, const std::vector<Part*>& buildParts,
                                 const std::vector<Part*>& heldParts) {
    // Either side may hold the receivers, so both pairings are collected. Held receivers come
    // first and win ties against the second pairing.
    MatchAdaptPoints(moves, heldParts, buildParts, false);
    MatchAdaptPoints(moves, buildParts, heldParts, true);
}

Vector2 HoldGrid::PointAlongLine(const Line2& segment, float distance) {
    const Vector2 size = segment.Size();
    const float length = size.Magnitude();
    // Avoids dividing by a length near zero; such a segment yields its start point for any
    // distance.
    const Vector2 direction = length < 0.00001f ? Vector2::Zero() : size / length;
    return segment.start + direction * distance;
}

float HoldGrid::SurfaceAngleDelta(const std::pair<Line2, Line2>& buildAndHeld) {
    // The difference is not wrapped: 170 against -170 gives 340, the same turn as -20 once it is
    // used as a rotation.
    return MathUtility::AngleDegrees(buildAndHeld.first.Size()) -
           MathUtility::AngleDegrees(buildAndHeld.second.Size());
}

}  // namespace Tavo
