#pragma once
#include "engine/math/Vector2.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <span>
#include <vector>

namespace engine {

// The Box2D shapes one collider turns into, in its body's frame. Shapes that Box2D cannot hold (fewer than
// three distinct corners, no area, zero length) are left out here, so a degenerate outline gives no shape
// instead of Box2D's stand-in box. Reused between rebuilds to keep its capacity.
class ShapeList {
public:
    // Polygons smaller than this (square metres) are too thin for the solver's slop to resolve.
    static constexpr float kMinPolygonArea = b2_linearSlop * b2_linearSlop;

    void Clear();
    // A convex piece of at most b2_maxPolygonVertices corners, in either winding.
    void AddConvexPolygon(std::span<const Vector2> corners);
    void AddCircle(Vector2 center, float radius);
    void AddEdge(Vector2 from, Vector2 to);

    size_t size() const { return polygons_.size() + circles_.size() + edges_.size(); }
    const b2Shape& operator[](size_t i) const;

private:
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;
};

}  // namespace engine
