#pragma once
#include "src/parts/geometry/ConvexPolygon.h"

#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

// The outline a polygon or pipe module of a part makes, with its convex pieces, split once here so that
// every overlap, click and depth test reuses them. Never changes after construction.
class Polygon {
public:
    // Keeps the points as given (order and winding) and splits them; fewer than 3 points give no pieces.
    explicit Polygon(std::vector<engine::Vector2> vertices);

    const std::vector<engine::Vector2>& vertices() const { return vertices_; }
    const std::vector<ConvexPolygon>& convexPolygons() const { return convexPolygons_; }

    // The smallest signed distance to any piece: negative inside one, +infinity without pieces.
    static float GetSignedDistance(engine::Vector2 point, std::span<const ConvexPolygon> pieces);
    // Whether any piece of A overlaps any piece of B within the tolerance (see ConvexPolygon::Overlap).
    static bool Intersect(std::span<const ConvexPolygon> piecesA, std::span<const ConvexPolygon> piecesB,
                          float tolerance);
    // The same answer for a tolerance of at most 0 (a penetration is asked for), quicker when few pairs
    // are near: pairs whose bounding boxes do not overlap are skipped untested.
    static bool IntersectBoundsFirst(std::span<const ConvexPolygon> piecesA,
                                     std::span<const ConvexPolygon> piecesB, float tolerance);
    // Whether the segment from origin to origin + direction overlaps any piece.
    static bool Intersect(engine::Vector2 origin, engine::Vector2 direction,
                          std::span<const ConvexPolygon> pieces, float tolerance);

    // Copies of the pieces, respectively of the outline, taken from the transform's space to the world.
    std::vector<ConvexPolygon> GetConvexPolygonsWorld(const engine::Transform& transform) const;
    std::vector<engine::Vector2> GetVerticesWorld(const engine::Transform& transform) const;

private:
    std::vector<engine::Vector2> vertices_;
    std::vector<ConvexPolygon> convexPolygons_;
};

}  // namespace Tavo
