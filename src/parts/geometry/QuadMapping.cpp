/*
 * Recovers a point's (u, v) in a quad by solving the quadratics of the bilinear map, and derives
 * texture weights from the quad's diagonals. InverseBilinear is the solver; the two other point
 * mappings only choose the corner order it receives.
 */
#include "src/parts/geometry/QuadMapping.h"

#include "src/foundation/util/MathUtility.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Tavo {

using engine::Vector2;

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

Vector2 QuadMapping::InverseBilinear(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2 point) {
    const Vector2 e = p3 - p4;
    const Vector2 f = p1 - p4;
    const Vector2 g = p2 - p1 - p3 + p4;
    const Vector2 q = point - p4;
    // Substituting q = u e + v f + uv g and eliminating v leaves a u^2 + bu u + cu = 0. The
    // quadratic for v has k and bv instead and the same discriminant, so one root serves both.
    const float a = Cross(g, e);
    const float bu = Cross(f, e) + Cross(q, g);
    const float cu = Cross(q, f);
    const float k = Cross(g, f);
    const float bv = Cross(e, f) + Cross(q, g);
    // A parallelogram (a rectangle included) maps linearly: solve q = u e + v f directly.
    if (a == 0.0f && k == 0.0f) {
        const float area = Cross(e, f);
        return {Cross(q, f) / area, Cross(e, q) / area};
    }
    // The root that lies inside the quad flips with its winding: a mirrored quad takes the other one.
    const float root = (Cross(e, f) < 0.0f ? -1.0f : 1.0f) * std::sqrt(bu * bu - 4.0f * a * cu);
    float v = (-bv + root) / (2.0f * k);
    float u = -(bu + root) / (2.0f * a);
    // Bottom and top edges are parallel here and the division by a was by zero, so u is read
    // between the side edges at v. For p4 (0, 0), p3 (4, 0), p2 (3, 2), p1 (1, 2) and point (2,
    // 1), v is 0.5, the sides lie at x 0.5 and 3.5, and u is 0.5.
    if (a == 0.0f) {
        const float clampedV = std::clamp(v, 0.0f, 1.0f);
        const float left = p4.x + (p1.x - p4.x) * clampedV;
        const float right = p3.x + (p2.x - p3.x) * clampedV;
        u = (point.x - left) / (right - left);
    }
    if (k == 0.0f) {
        const float clampedU = std::clamp(u, 0.0f, 1.0f);
        const float bottom = p4.y + (p3.y - p4.y) * clampedU;
        const float top = p1.y + (p2.y - p1.y) * clampedU;
        v = (point.y - bottom) / (top - bottom);
    }
    return {u, v};
}

Vector2 QuadMapping::InverseBilinearAt(Vector2 point, Vector2 c0, Vector2 c1, Vector2 c2, Vector2 c3) {
    return InverseBilinear(c0, c3, c2, c1, point);
}

Vector2 QuadMapping::MapToUnitSquare(Vector2 point, std::span<const Vector2> corners) {
    assert(corners.size() >= 4 && "QuadMapping::MapToUnitSquare needs four corners");
    const float x = InverseBilinearAt(point, corners[1], corners[0], corners[3], corners[2]).x;
    // This corner order puts v = 0 on the top edge, hence the subtraction from 1.
    const float y = 1.0f - InverseBilinearAt(point, corners[0], corners[1], corners[2], corners[3]).y;
    return {x, y};
}

std::array<float, 4> QuadMapping::GetProjectiveWeights(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    bool parallel = false;
    const Vector2 cross = MathUtility::LineIntersection(a, c, b, d, parallel);
    if (parallel) return {1.0f, 1.0f, 1.0f, 1.0f};
    const float da = Vector2::Distance(a, cross);
    const float db = Vector2::Distance(b, cross);
    const float dc = Vector2::Distance(c, cross);
    const float dd = Vector2::Distance(d, cross);
    // A corner twice as far from the crossing as its opposite gets 3 and the opposite 1.5; a
    // square gets 2 everywhere.
    return {(da + dc) / dc, (db + dd) / dd, (da + dc) / da, (db + dd) / db};
}

}  // namespace Tavo
