#pragma once
#include "src/parts/geometry/ConvexPolygon.h"

#include "engine/math/Vector2.h"

#include <unordered_set>
#include <vector>

namespace Tavo {

class Part;

// The build grid's overlap searches over parts' build-collider pieces. Each piece keeps its bounds, and a
// pair whose bounds overlap by too little on an axis is skipped before the full test: pieces that
// penetrate by the overlap rule's depth along every edge normal penetrate at least that deep along every
// direction, the axes included. So the searches pick exactly the parts that testing every pair would.
class PartOverlapSearch {
public:
    struct Box {
        engine::Vector2 min;
        engine::Vector2 max;
    };

    // World pieces of some parts, each with its bounds, and the bounds of them all.
    struct Pieces {
        std::vector<ConvexPolygon> pieces;
        std::vector<Box> boxes;
        Box all;

        bool empty() const { return pieces.empty(); }
    };

    static Pieces Collect(Part& part);
    static Pieces Collect(const std::vector<Part*>& parts);

    // The overlap rule (`PartGridUtility::PartsOverlap`) between two sets of pieces.
    static bool Overlap(const Pieces& a, const Pieces& b);

    // The parts, in order and leaving out `skip`, whose pieces overlap `against`.
    static std::vector<Part*> FindOverlapping(const std::vector<Part*>& parts, const Pieces& against,
                                              const std::unordered_set<Part*>& skip = {});
    // The candidates, in order, that overlap no active part and none of the candidates kept before them.
    static std::vector<Part*> FindFree(const std::vector<Part*>& candidates,
                                       const std::vector<Part*>& activeParts);

    // The bounds of the part's pieces without making them (the costly step); false when it has none.
    static bool PartBox(Part& part, Box& box);

private:
    static bool BoxesMayOverlap(const Box& a, const Box& b);
    // Whether the box comes close enough to one of the pieces' boxes.
    static bool MayOverlap(const Box& box, const Pieces& pieces);
};

}  // namespace Tavo
