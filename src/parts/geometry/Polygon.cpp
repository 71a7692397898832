/*
 * Holds an outline with its convex pieces and answers distance, overlap and segment questions on
 * sets of such pieces. The constructor does the splitting once; the static tests then take spans
 * of pieces, so they work equally on local pieces and on the world copies made here. The tests
 * compare coordinates directly, so both sides of a test must be in the same space.
 */
#include "src/parts/geometry/Polygon.h"

#include "src/parts/geometry/PolygonDecomposer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Tavo {

using engine::Vector2;

namespace {

std::vector<Vector2> ToWorld(const std::vector<Vector2>& points, const engine::Transform& transform) {
    std::vector<Vector2> world;
    world.reserve(points.size());
    for (const Vector2& point : points) world.push_back(transform.TransformPoint(point).XY());
    return world;
}

struct Box {
    Vector2 min;
    Vector2 max;
};

// Empty pieces give an inverted box, which overlaps nothing: the plain test skips them too.
Box BoxOf(const ConvexPolygon& piece) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Box box{{kInf, kInf}, {-kInf, -kInf}};
    for (const Vector2& v : piece.vertices()) {
        box.min = Vector2::Min(box.min, v);
        box.max = Vector2::Max(box.max, v);
    }
    return box;
}

// Boxes that only touch still count as apart: convex pieces inside them cannot penetrate each other.
bool BoxesOverlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

// The pieces are made from vertices_, not from the moved-from parameter, so vertices_ must stay
// declared before convexPolygons_.
Polygon::Polygon(std::vector<Vector2> vertices)
    : vertices_(std::move(vertices)), convexPolygons_(PolygonDecomposer::Decompose(vertices_)) {}

float Polygon::GetSignedDistance(Vector2 point, std::span<const ConvexPolygon> pieces) {
    // Infinity is the neutral start for a minimum, so an empty span gives +infinity and a "less
    // than 0" test reads as outside.
    float result = std::numeric_limits<float>::infinity();
    for (const ConvexPolygon& piece : pieces) result = std::min(result, piece.GetSignedDistance(point));
    return result;
}

bool Polygon::Intersect(std::span<const ConvexPolygon> piecesA, std::span<const ConvexPolygon> piecesB,
                        float tolerance) {
    for (const ConvexPolygon& a : piecesA) {
        for (const ConvexPolygon& b : piecesB) {
            // An empty piece has no edges to test, so it is logged and skipped instead of reaching
            // Overlap.
            if (a.vertices().empty() || b.vertices().empty()) {
                engine::Log::Info("Length 0");
                continue;
            }
            if (ConvexPolygon::Overlap(a, b, tolerance)) return true;
        }
    }
    return false;
}

bool Polygon::IntersectBoundsFirst(std::span<const ConvexPolygon> piecesA,
                                   std::span<const ConvexPolygon> piecesB, float tolerance) {
    // With a positive tolerance pieces apart by less than it count, and their boxes may be apart.
    if (tolerance > 0.0f) return Intersect(piecesA, piecesB, tolerance);
    // The boxes of B are needed again for each piece of A, so they are computed once up front.
    std::vector<Box> boxesB;
    boxesB.reserve(piecesB.size());
    for (const ConvexPolygon& b : piecesB) boxesB.push_back(BoxOf(b));
    for (const ConvexPolygon& a : piecesA) {
        const Box boxA = BoxOf(a);
        for (std::size_t i = 0; i < piecesB.size(); ++i)
            if (BoxesOverlap(boxA, boxesB[i]) && ConvexPolygon::Overlap(a, piecesB[i], tolerance))
                return true;
    }
    return false;
}

bool Polygon::Intersect(Vector2 origin, Vector2 direction, std::span<const ConvexPolygon> pieces,
                        float tolerance) {
    // The length of direction is the reach: origin (1, 0) with direction (3, 0) tests the segment
    // from x = 1 to x = 4. No pieces gives false.
    return std::any_of(pieces.begin(), pieces.end(), [&](const ConvexPolygon& piece) {
        return ConvexPolygon::OverlapSegment(piece, origin, origin + direction, tolerance);
    });
}

// Moves the stored pieces instead of splitting the world outline again, so piece i here matches
// piece i of convexPolygons().
std::vector<ConvexPolygon> Polygon::GetConvexPolygonsWorld(const engine::Transform& transform) const {
    std::vector<ConvexPolygon> world;
    world.reserve(convexPolygons_.size());
    for (const ConvexPolygon& piece : convexPolygons_)
        world.emplace_back(ToWorld(piece.vertices(), transform));
    return world;
}

std::vector<Vector2> Polygon::GetVerticesWorld(const engine::Transform& transform) const {
    return ToWorld(vertices_, transform);
}

}  // namespace Tavo
