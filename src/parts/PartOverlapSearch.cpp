/*
 * Finds which parts' build colliders overlap, ordering the work from cheap to costly. Collect
 * turns parts into world pieces with a box for each and one box around them all; PartBox gets a
 * part's box without building pieces. The searches compare boxes first, collect pieces only for
 * parts that pass, and leave the final decision to ConvexPolygon::Overlap.
 */
#include "src/parts/PartOverlapSearch.h"

#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/geometry/Polygon.h"
#include "src/parts/geometry/PolygonData.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

namespace Tavo {

namespace {

// Half the rule's depth: far above rounding, and pairs that merely touch are still skipped.
constexpr float kBoundsDepth = -PartGridUtility::kOverlapTolerance / 2.0f;

// Boxes start inverted, min at +infinity and max at -infinity, so the first corner sets both ends.
constexpr float kInf = std::numeric_limits<float>::infinity();

void Grow(PartOverlapSearch::Box& box, engine::Vector2 corner) {
    box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
    box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
}

// Adds pieces and boxes in pairs: boxes[i] belongs to pieces[i], which Overlap relies on when it
// indexes both. The box must be taken before the piece is moved away.
void Append(PartOverlapSearch::Pieces& into, std::vector<ConvexPolygon> pieces) {
    for (ConvexPolygon& piece : pieces) {
        PartOverlapSearch::Box box{{kInf, kInf}, {-kInf, -kInf}};
        for (const engine::Vector2& corner : piece.vertices()) Grow(box, corner);
        // Min joins min and max joins max, so the inverted box of a piece without corners leaves
        // the total unchanged. Passing its corners to Grow would stretch the total to infinity.
        into.all.min = {std::min(into.all.min.x, box.min.x), std::min(into.all.min.y, box.min.y)};
        into.all.max = {std::max(into.all.max.x, box.max.x), std::max(into.all.max.y, box.max.y)};
        into.boxes.push_back(box);
        into.pieces.push_back(std::move(piece));
    }
}

PartOverlapSearch::Pieces Empty() {
    return {{}, {}, {{kInf, kInf}, {-kInf, -kInf}}};
}

}  // namespace

PartOverlapSearch::Pieces PartOverlapSearch::Collect(Part& part) {
    Pieces collected = Empty();
    Append(collected, part.GetBuildColliderPolygons(false));
    return collected;
}

PartOverlapSearch::Pieces PartOverlapSearch::Collect(const std::vector<Part*>& parts) {
    Pieces collected = Empty();
    for (Part* part : parts) Append(collected, part->GetBuildColliderPolygons(false));
    return collected;
}

// Resets the box itself, so callers may reuse one variable across parts. The filters must match
// those of Part::GetBuildColliderPolygons: a module left out here would make the box too small,
// and a real overlap would be skipped.
bool PartOverlapSearch::PartBox(Part& part, Box& box) {
    box = {{kInf, kInf}, {-kInf, -kInf}};
    bool any = false;
    // The modules and the world corners `Part::GetBuildColliderPolygons` takes, computed the same way.
    for (PolygonData* module : part.GetModules<PolygonData>()) {
        if (!module->BuildCollider() || !module->polygon) continue;
        const engine::Transform& transform = *module->transform();
        for (const ConvexPolygon& piece : module->polygon->convexPolygons())
            for (const engine::Vector2& corner : piece.vertices()) {
                Grow(box, transform.TransformPoint(corner).XY());
                any = true;
            }
    }
    return any;
}

// Measures the shared length per axis: 0 to 2 against 1.5 to 3 gives 2 - 1.5 = 0.5, ranges that
// touch give 0, and a gap gives a negative number. Both axes must reach the depth.
bool PartOverlapSearch::BoxesMayOverlap(const Box& a, const Box& b) {
    // Empty boxes (pieces without corners) fail here too: their min is above their max.
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) >= kBoundsDepth &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) >= kBoundsDepth;
}

bool PartOverlapSearch::MayOverlap(const Box& box, const Pieces& pieces) {
    return BoxesMayOverlap(box, pieces.all) &&
           std::any_of(pieces.boxes.begin(), pieces.boxes.end(),
                       [&box](const Box& piece) { return BoxesMayOverlap(box, piece); });
}

// Goes from the total boxes to one piece against the other total, then to pairs of boxes, and runs
// the polygon test only on pairs that are left. A set without pieces overlaps nothing.
bool PartOverlapSearch::Overlap(const Pieces& a, const Pieces& b) {
    if (a.empty() || b.empty() || !BoxesMayOverlap(a.all, b.all)) return false;
    for (std::size_t i = 0; i < a.pieces.size(); ++i) {
        if (!BoxesMayOverlap(a.boxes[i], b.all)) continue;
        for (std::size_t k = 0; k < b.pieces.size(); ++k)
            if (BoxesMayOverlap(a.boxes[i], b.boxes[k]) &&
                ConvexPolygon::Overlap(a.pieces[i], b.pieces[k], PartGridUtility::kOverlapTolerance))
                return true;
    }
    return false;
}

std::vector<Part*> PartOverlapSearch::FindOverlapping(const std::vector<Part*>& parts, const Pieces& against,
                                                      const std::unordered_set<Part*>& skip) {
    std::vector<Part*> found;
    if (against.empty()) return found;
    Box box;
    // The order of the conditions matters for cost: Collect builds the part's pieces only after
    // its box has come close to one of the boxes in `against`.
    for (Part* part : parts)
        if (!skip.contains(part) && PartBox(*part, box) && MayOverlap(box, against) &&
            Overlap(Collect(*part), against))
            found.push_back(part);
    return found;
}

// Greedy in candidate order: if A overlaps B and B overlaps C, but A and C are apart, then A and C
// are kept, while the order B, A, C keeps only B. A candidate without pieces overlaps nothing and
// is kept.
std::vector<Part*> PartOverlapSearch::FindFree(const std::vector<Part*>& candidates,
                                               const std::vector<Part*>& activeParts) {
    std::vector<Box> near;  // the candidates' bounds
    for (Part* candidate : candidates)
        if (Box box; PartBox(*candidate, box)) near.push_back(box);
    // Only active parts that come close to a candidate can stop one.
    Pieces active = Empty();
    for (Part* part : activeParts) {
        Box box;
        if (PartBox(*part, box) && std::any_of(near.begin(), near.end(), [&box](const Box& candidate) {
                return BoxesMayOverlap(box, candidate);
            }))
            Append(active, part->GetBuildColliderPolygons(false));
    }
    std::vector<Part*> kept;
    std::vector<Pieces> keptPieces;
    for (Part* candidate : candidates) {
        Pieces own = Collect(*candidate);
        if (Overlap(own, active)) continue;
        // Only kept candidates block later ones; a rejected one never enters keptPieces.
        if (std::any_of(keptPieces.begin(), keptPieces.end(),
                        [&own](const Pieces& earlier) { return Overlap(own, earlier); }))
            continue;
        kept.push_back(candidate);
        keptPieces.push_back(std::move(own));
    }
    return kept;
}

}  // namespace Tavo
