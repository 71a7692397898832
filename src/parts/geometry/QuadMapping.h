#pragma once
#include "engine/math/Vector2.h"

#include <array>
#include <span>

namespace Tavo {

// Maps points into quads and back, for laying textures and cuts across the slices of a pipe.
class QuadMapping {
public:
    // (u, v) of the point under the bilinear map sending (0, 0) to p4, (1, 0) to p3, (1, 1) to p2 and
    // (0, 1) to p1, for either winding. Not clamped; a point the map cannot reach gives NaN.
    static engine::Vector2 InverseBilinear(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                           engine::Vector2 p4, engine::Vector2 point);
    // The same with the point first: u from edge c1-c0 to edge c2-c3, v from edge c1-c2 to edge c0-c3.
    static engine::Vector2 InverseBilinearAt(engine::Vector2 point, engine::Vector2 c0, engine::Vector2 c1,
                                             engine::Vector2 c2, engine::Vector2 c3);
    // The point's place in the quad of corners bottom-left, top-left, top-right, bottom-right: x left to
    // right, y bottom to top. Needs four corners.
    static engine::Vector2 MapToUnitSquare(engine::Vector2 point, std::span<const engine::Vector2> corners);
    // Weights for perspective-correct texture coordinates across a quad, from where its diagonals
    // cross; (1, 1, 1, 1) when they are parallel.
    static std::array<float, 4> GetProjectiveWeights(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                                     engine::Vector2 d);
};

}  // namespace Tavo
