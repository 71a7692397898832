#pragma once
#include <cstddef>
#include <vector>

namespace Tavo {

// The split shared by the lists of pieces along a pipe's height (textures, tints): any piece type with a
// `heightRange` and a `Cut(range)` that gives the piece over part of its height.
class HeightSplitWalk {
public:
    // At sorted heights h0 < ... < hn the list becomes n pieces, (hk, hk+1) cut from the piece it starts
    // in. The walk moves on by at most one piece per height, so heights must include the pieces' own seams
    // (as HeightSplit::SplitAll gives them). An empty list stays empty.
    template <class Piece>
    static void Split(std::vector<Piece>& pieces, const std::vector<float>& heights) {
        if (pieces.empty()) return;
        std::vector<Piece> out;
        out.reserve(heights.empty() ? 0 : heights.size() - 1);
        std::size_t i = 0;
        for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
            if (heights[k] >= pieces[i].heightRange.end && i + 1 < pieces.size()) ++i;
            out.push_back(pieces[i].Cut({heights[k], heights[k + 1]}));
        }
        pieces = std::move(out);
    }

    // The first piece's start, then every piece's end; none for an empty list.
    template <class Piece>
    static std::vector<float> SplitHeights(const std::vector<Piece>& pieces) {
        std::vector<float> heights;
        if (pieces.empty()) return heights;
        heights.reserve(pieces.size() + 1);
        heights.push_back(pieces.front().heightRange.start);
        for (const Piece& piece : pieces) heights.push_back(piece.heightRange.end);
        return heights;
    }
};

}  // namespace Tavo
