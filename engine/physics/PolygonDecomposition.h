#pragma once
#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace engine {

// Splits a simple outline into convex pieces small enough for the physics engine. The outline may wind
// either way and be concave but must not cross itself. Repeated points and points on a straight run are
// dropped first; an outline without area gives no pieces. Ear clipping makes triangles, then neighbouring
// pieces are merged while the result stays convex and within the corner limit (Hertel-Mehlhorn), so the
// pieces are few and never more than twice the minimum for small outlines.
class PolygonDecomposition {
public:
    // Pieces are counter-clockwise with 3..maxCorners corners; `pieces` is replaced.
    static void Decompose(std::span<const Vector2> outline, int maxCorners,
                          std::vector<std::vector<Vector2>>& pieces);
    // Positive for counter-clockwise outlines.
    static float SignedArea(std::span<const Vector2> outline);
};

}  // namespace engine
