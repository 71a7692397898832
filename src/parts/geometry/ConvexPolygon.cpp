/*
 * Answers distance and overlap questions by projecting corners onto edge normals and comparing the
 * resulting intervals. The constructor derives the edges once, and each query turns them into unit
 * axes as it goes. One axis with a gap above the tolerance proves two shapes apart, so the overlap
 * tests stop at the first such axis.
 */
#include "src/parts/geometry/ConvexPolygon.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace Tavo {

using engine::Vector2;

namespace {

// The outward normal of a counter-clockwise edge; edges of 1e-5 or shorter give no axis (zero).
Vector2 EdgeAxis(Vector2 edge) {
    // Edges run from corner k + 1 back to corner k, so this turn points out of a counter-clockwise
    // piece: the bottom edge (-1, 0) gives (0, -1).
    return Vector2(-edge.y, edge.x).Normalized();
}

}  // namespace

ConvexPolygon::ConvexPolygon(std::vector<Vector2> vertices) : vertices_(std::move(vertices)) {
    const std::size_t n = vertices_.size();
    edges_.reserve(n);
    // The last corner pairs with corner 0, which closes the outline.
    for (std::size_t k = 0; k < n; ++k) edges_.push_back(vertices_[k] - vertices_[k + 1 == n ? 0 : k + 1]);
}

float ConvexPolygon::GetSignedDistance(Vector2 point) const {
    if (edges_.empty()) return std::numeric_limits<float>::infinity();
    float result = -std::numeric_limits<float>::infinity();
    for (const Vector2& edge : edges_) {
        const Vector2 axis = EdgeAxis(edge);
        const Interval range = Project(axis);
        const float d = Vector2::Dot(point, axis);
        // Inside the interval both differences are negative and the larger one belongs to the
        // nearer end: range [0, 4] with d = 1 gives max(-1, -3) = -1.
        result = std::max(result, std::max(range.min - d, d - range.max));
    }
    return result;
}

ConvexPolygon::Interval ConvexPolygon::Project(Vector2 axis) const {
    if (vertices_.empty()) return {0.0f, 0.0f};
    Interval range{Vector2::Dot(vertices_[0], axis), Vector2::Dot(vertices_[0], axis)};
    for (const Vector2& corner : vertices_) {
        const float d = Vector2::Dot(corner, axis);
        range.min = std::min(range.min, d);
        range.max = std::max(range.max, d);
    }
    return range;
}

ConvexPolygon::Interval ConvexPolygon::ProjectSegment(Vector2 a, Vector2 b, Vector2 axis) {
    const float da = Vector2::Dot(a, axis);
    const float db = Vector2::Dot(b, axis);
    return {std::min(da, db), std::max(da, db)};
}

float ConvexPolygon::IntervalDistance(float minA, float maxA, float minB, float maxB) {
    // The interval that starts lower is taken as the left one: [0, 2] and [3, 5] give 3 - 2 = 1,
    // while [0, 2] and [1, 5] give 1 - 2 = -1.
    return minA < minB ? minB - maxA : minA - maxB;
}

bool ConvexPolygon::Overlap(const ConvexPolygon& a, const ConvexPolygon& b, float tolerance) {
    for (const ConvexPolygon* owner : {&a, &b}) {
        for (const Vector2& edge : owner->edges_) {
            const Vector2 axis = EdgeAxis(edge);
            const Interval ra = a.Project(axis);
            const Interval rb = b.Project(axis);
            if (IntervalDistance(ra.min, ra.max, rb.min, rb.max) > tolerance) return false;
        }
    }
    return true;
}

bool ConvexPolygon::OverlapSegment(const ConvexPolygon& polygon, Vector2 a, Vector2 b, float tolerance) {
    const auto separated = [&](Vector2 axis) {
        const Interval rp = polygon.Project(axis);
        const Interval rs = ProjectSegment(a, b, axis);
        return IntervalDistance(rp.min, rp.max, rs.min, rs.max) > tolerance;
    };
    for (const Vector2& edge : polygon.edges_)
        if (separated(EdgeAxis(edge))) return false;
    // The segment's own normal is needed as well: a slanted segment that passes close to a corner
    // can overlap the piece on each edge axis and still miss it.
    return !separated(EdgeAxis(a - b));
}

}  // namespace Tavo
