#include "src/parts/PartOverlapSearch.h"

#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"

#include <algorithm>
#include <limits>

namespace Tavo {

namespace {

// Half the rule's depth: far above rounding, and pairs that merely touch are still skipped.
constexpr float kBoundsDepth = -PartGridUtility::kOverlapTolerance / 2.0f;

constexpr float kInf = std::numeric_limits<float>::infinity();

void Append(PartOverlapSearch::Pieces& into, std::vector<ConvexPolygon> pieces) {
    for (ConvexPolygon& piece : pieces) {
        PartOverlapSearch::Box box{{kInf, kInf}, {-kInf, -kInf}};
        for (const engine::Vector2& corner : piece.vertices()) {
            box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
            box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
        }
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

bool PartOverlapSearch::BoxesMayOverlap(const Box& a, const Box& b) {
    // Empty boxes (pieces without corners) fail here too: their min is above their max.
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) >= kBoundsDepth &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) >= kBoundsDepth;
}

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
    for (Part* part : parts)
        if (!skip.contains(part) && Overlap(Collect(*part), against)) found.push_back(part);
    return found;
}

std::vector<Part*> PartOverlapSearch::FindFree(const std::vector<Part*>& candidates,
                                               const std::vector<Part*>& activeParts) {
    const Pieces active = Collect(activeParts);
    std::vector<Part*> kept;
    std::vector<Pieces> keptPieces;
    for (Part* candidate : candidates) {
        Pieces own = Collect(*candidate);
        if (Overlap(own, active)) continue;
        if (std::any_of(keptPieces.begin(), keptPieces.end(),
                        [&own](const Pieces& earlier) { return Overlap(own, earlier); }))
            continue;
        kept.push_back(candidate);
        keptPieces.push_back(std::move(own));
    }
    return kept;
}

}  // namespace Tavo
