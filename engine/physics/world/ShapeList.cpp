#include "engine/physics/world/ShapeList.h"

#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Removes corners within `tolerance` of the line through their neighbours, keeping at least three; returns
// the new count.
int DropStraightCorners(b2Vec2* corners, int count, float tolerance) {
    bool dropped = true;
    while (dropped && count > 3) {
        dropped = false;
        for (int i = 0; i < count && count > 3; ++i) {
            const b2Vec2 before = corners[(i + count - 1) % count];
            const b2Vec2 after = corners[(i + 1) % count];
            const b2Vec2 chord = after - before;
            const float length = chord.Length();
            if (!(length > 0.0f)) continue;
            if (std::fabs(b2Cross(chord, corners[i] - before)) / length >= tolerance) continue;
            for (int j = i; j + 1 < count; ++j) corners[j] = corners[j + 1];
            --count;
            dropped = true;
        }
    }
    return count;
}

}  // namespace

void ShapeList::Clear() {
    polygons_.clear();
    circles_.clear();
    edges_.clear();
}

void ShapeList::AddConvexPolygon(std::span<const Vector2> corners) {
    assert(corners.size() <= b2_maxPolygonVertices && "ShapeList: a convex piece has too many corners");
    // Box2D welds corners closer than half the linear slop and replaces what is left with a box when fewer
    // than three remain; do the same weld first and drop the piece instead.
    constexpr float kWeldSqr = 0.25f * b2_linearSlop * b2_linearSlop;
    b2Vec2 kept[b2_maxPolygonVertices];
    int count = 0;
    for (const Vector2& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        const b2Vec2 v(p.x, p.y);
        bool unique = true;
        for (int j = 0; j < count && unique; ++j) unique = b2DistanceSquared(v, kept[j]) >= kWeldSqr;
        if (unique && count < b2_maxPolygonVertices) kept[count++] = v;
    }
    // Box2D picks the edge it clips against by comparing edge normals; edges that turn by a thousandth of a
    // radian (ground sampled from a big planet) compare equal in floats, so it may pick one beside the
    // other shape, clip it to nothing and drop a resting contact. A corner that close to the line through
    // its neighbours changes the shape by less than the weld does: drop it.
    count = DropStraightCorners(kept, count, 0.5f * b2_linearSlop);
    if (count < 3) return;
    float twiceArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 e1 = kept[i] - kept[0];
        const b2Vec2 e2 = kept[(i + 1) % count] - kept[0];
        twiceArea += b2Cross(e1, e2);
    }
    if (!(std::fabs(twiceArea) * 0.5f > kMinPolygonArea)) return;
    polygons_.emplace_back().Set(kept, count);
}

void ShapeList::AddCircle(Vector2 center, float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y))
        return;
    b2CircleShape& circle = circles_.emplace_back();
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
}

void ShapeList::AddEdge(Vector2 from, Vector2 to) {
    const b2Vec2 a(from.x, from.y), b(to.x, to.y);
    if (!a.IsValid() || !b.IsValid()) return;
    // A zero-length edge has no normal.
    if (b2DistanceSquared(a, b) < 0.25f * b2_linearSlop * b2_linearSlop) return;
    edges_.emplace_back().SetTwoSided(a, b);
}

const b2Shape& ShapeList::operator[](size_t i) const {
    if (i < polygons_.size()) return polygons_[i];
    i -= polygons_.size();
    if (i < circles_.size()) return circles_[i];
    return edges_[i - circles_.size()];
}

}  // namespace engine
