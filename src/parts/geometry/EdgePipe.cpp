/*
 * Turns the first chain of a surface module into a band of cross-sections, one per chain point.
 * Output computes a unit normal per edge, then derives each cross-section's offset from the one or
 * two edges that meet at its point. It runs again whenever the source reports a change.
 */
#include "src/parts/geometry/EdgePipe.h"

#include "src/foundation/util/MathUtility.h"

namespace Tavo {

using engine::Vector2;

namespace {

constexpr float kMinEdgeLength = 1e-5f;

// The edge turned a quarter turn counter-clockwise, of unit length; zero for a vanishing edge.
Vector2 NormalOf(Vector2 from, Vector2 to) {
    const Vector2 edge = to - from;
    const float length = edge.Magnitude();
    // Dividing by a vanishing length would give unusable normals, so such an edge contributes a
    // zero offset instead.
    if (length <= kMinEdgeLength) return Vector2::Zero();
    return Vector2(-edge.y, edge.x) / length;
}

Vector2 Crossing(Vector2 a, Vector2 alongA, Vector2 b, Vector2 alongB, Vector2 fallback) {
    bool parallel = false;
    const Vector2 crossing = MathUtility::LineIntersection(a, a + alongA, b, b + alongB, parallel);
    return parallel ? fallback : crossing;
}

}  // namespace

void EdgePipe::Initialize() {
    SurfaceData* source = surfaceData.Get();
    if (!source) Fail("has no surface module");
    source->onChange += engine::Handler<>::Bind(this, &EdgePipe::Output);
}

// Shifts both edge lines by the width and returns their crossing relative to p, so the band keeps
// its width on both sides of a corner. With width 1 and normals (0, 1) and (-1, 0) the offset is
// (-1, 1). Parallel edges have no single crossing and use a * width.
Vector2 EdgePipe::GetMiterOffset(Vector2 p, Vector2 a, Vector2 b) const {
    const Vector2 onA = p + a * width;
    return Crossing(onA, {-a.y, a.x}, p + b * width, {-b.y, b.x}, onA) - p;
}

// Slides the end along the axis until it meets the shifted edge line: width 0.6 and normal (-0.6,
// 0.8) give (-1, 0). An edge parallel to the axis falls back to the plain normal offset.
Vector2 EdgePipe::GetFlatEndOffset(Vector2 p, Vector2 axis, Vector2 normal) const {
    const Vector2 onNormal = p + normal * width;
    return Crossing(p, axis, onNormal, {-normal.y, normal.x}, onNormal) - p;
}

void EdgePipe::Output() {
    SurfaceData* source = surfaceData.Get();
    auto shape = std::make_shared<PipeShape>();
    // A source that has no chains yet is asked to build them now, before they are read.
    if (source && source->surfaces().empty()) source->Output();
    if (source && !source->surfaces().empty() && source->surfaces().front()->points.size() >= 2) {
        const std::vector<Vector2>& chain = source->surfaces().front()->points;
        const std::size_t m = chain.size() - 1;
        std::vector<Vector2> normals(m);
        for (std::size_t k = 0; k < m; ++k) normals[k] = NormalOf(chain[k], chain[k + 1]);
        shape->AddPointByEnd(
            chain[0], flatStart ? GetFlatEndOffset(chain[0], {1.0f, 0.0f}, normals[0]) : normals[0] * width);
        for (std::size_t k = 1; k < m; ++k)
            shape->AddPointByEnd(chain[k], GetMiterOffset(chain[k], normals[k - 1], normals[k]));
        shape->AddPointByEnd(chain[m], flatEnd ? GetFlatEndOffset(chain[m], {-1.0f, 0.0f}, normals[m - 1])
                                               : normals[m - 1] * width);
    }
    // Without a usable chain the empty shape is still set, replacing the previous pipe.
    SetPipe(std::move(shape));
}

}  // namespace Tavo
