#pragma once
#include "engine/math/Vector2.h"

#include <vector>

namespace Tavo {

// One convex piece of a part outline with the separating-axis tests that overlap, click and depth checks
// run on. The corners are kept as given (pieces from the splitter are counter-clockwise, so the edge
// normals point outward); the piece never changes after construction.
class ConvexPolygon {
public:
    struct Interval {
        float min;
        float max;
    };

    explicit ConvexPolygon(std::vector<engine::Vector2> vertices);

    const std::vector<engine::Vector2>& vertices() const { return vertices_; }
    // Edge k runs from corner k + 1 back to corner k (corner k minus corner k + 1).
    const std::vector<engine::Vector2>& edges() const { return edges_; }

    // Negative inside (minus the distance to the nearest edge line), positive outside (a lower bound of
    // the distance); +infinity for a piece without edges.
    float GetSignedDistance(engine::Vector2 point) const;
    Interval Project(engine::Vector2 axis) const;
    static Interval ProjectSegment(engine::Vector2 a, engine::Vector2 b, engine::Vector2 axis);
    // Gap between two intervals; negative when they overlap.
    static float IntervalDistance(float minA, float maxA, float minB, float maxB);

    // A positive tolerance lets pieces that are apart by less than it count as overlapping; a negative
    // one asks for a penetration deeper than its size.
    static bool Overlap(const ConvexPolygon& a, const ConvexPolygon& b, float tolerance);
    static bool OverlapSegment(const ConvexPolygon& polygon, engine::Vector2 a, engine::Vector2 b,
                               float tolerance);

private:
    std::vector<engine::Vector2> vertices_;
    std::vector<engine::Vector2> edges_;
};

}  // namespace Tavo
