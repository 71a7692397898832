/*
 * Decides whether surface segments touch, by angle, then distance, then shared length. The
 * overloads for lists, modules and parts gather world segments and all end in the test of a single
 * pair, which reports the overlap and its centre through the output arguments.
 */
#include "src/parts/geometry/SurfaceUtility.h"

#include "src/parts/Part.h"
#include "src/parts/geometry/SurfaceData.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

using engine::Vector2;

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// Turn direction of p, q, r: 0 when collinear, 1 clockwise, 2 counter-clockwise. For (0, 0), (1,
// 0), (1, 1) the value is -1, which gives 2.
int Orientation(Vector2 p, Vector2 q, Vector2 r) {
    const float value = (q.y - p.y) * (r.x - q.x) - (q.x - p.x) * (r.y - q.y);
    if (value == 0.0f) return 0;
    return value > 0.0f ? 1 : 2;
}

// q lies within the box spanned by p and r, ends included.
bool IsOnSegment(Vector2 p, Vector2 q, Vector2 r) {
    // A box test alone does not put q on the segment; callers must first know that the three
    // points are collinear.
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
           q.y >= std::min(p.y, r.y);
}

}  // namespace

bool SurfaceUtility::SurfacesConnect(const Line2& a, const Line2& b, float& overlap, Vector2& point) {
    // Filled in before any test, so both outputs are written even when the answer is false.
    overlap = GetOverlap(a, b, point);
    const Vector2 da = a.Size();
    const Vector2 db = b.Size();
    const float lengths = std::sqrt(da.SqrMagnitude() * db.SqrMagnitude());
    // With a segment of almost no length the angle means nothing and the division could be by
    // zero. Such a pair skips this test and fails on overlap at the end.
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const float cosine = std::clamp(Vector2::Dot(da, db) / lengths, -1.0f, 1.0f);
        const float angle = std::acos(cosine) * kRadiansToDegrees;
        // Segments running in opposite directions count as parallel too, so only angles between 5
        // and 175 degrees are refused.
        if (angle > kMaxAngleDegrees && angle < 180.0f - kMaxAngleDegrees) return false;
    }
    // The crossing test comes first because SegmentDistance measures from end points and can be
    // large for segments that cross in the middle.
    if (!Intersect(a, b) && SegmentDistance(a, b) > kMaxDistance) return false;
    return overlap >= kMinOverlap;
}

bool SurfaceUtility::SurfacesConnect(std::span<const Line2> a, std::span<const Line2> b, float& overlap,
                                     Vector2& point) {
    // These defaults survive only when a list is empty; after a failed search the outputs hold the
    // values of the last pair tried.
    overlap = 0.0f;
    point = Vector2::Zero();
    for (const Line2& sa : a)
        for (const Line2& sb : b)
            if (SurfacesConnect(sa, sb, overlap, point)) return true;
    return false;
}

std::vector<Line2> SurfaceUtility::GetSegmentsWorld(const SurfaceData& module) {
    std::vector<Line2> out;
    for (const auto& chain : module.surfaces()) {
        const std::vector<Line2> segments = chain->GetSurfacesWorld();
        out.insert(out.end(), segments.begin(), segments.end());
    }
    return out;
}

bool SurfaceUtility::SurfacesConnect(const SurfaceData& a, const SurfaceData& b, float& overlap,
                                     Vector2& point) {
    return SurfacesConnect(GetSegmentsWorld(a), GetSegmentsWorld(b), overlap, point);
}

bool SurfaceUtility::SurfacesConnect(Part& part, std::span<const Line2> segments, float& overlap,
                                     Vector2& point) {
    return SurfacesConnect(part.GetAttachmentSurfacesWorld(), segments, overlap, point);
}

bool SurfaceUtility::SurfacesConnect(Part& part, const SurfaceData& module, float& overlap, Vector2& point) {
    // The module's segments form the outer loop here, unlike in the overload above, which can
    // change the pair found first and so the reported overlap and point.
    return SurfacesConnect(GetSegmentsWorld(module), part.GetAttachmentSurfacesWorld(), overlap, point);
}

// Intersects the bounding boxes of the two segments. For (0, 0)-(4, 0) and (3, 0.02)-(6, 0.02) the
// common x runs from 3 to 4, so the overlap is 1 and the point (3.5, 0.01). Where the boxes are
// apart on an axis, the point lies midway in the gap and that extent counts as 0.
float SurfaceUtility::GetOverlap(const Line2& a, const Line2& b, Vector2& point) {
    const float minX = std::max(std::min(a.start.x, a.end.x), std::min(b.start.x, b.end.x));
    const float maxX = std::min(std::max(a.start.x, a.end.x), std::max(b.start.x, b.end.x));
    const float minY = std::max(std::min(a.start.y, a.end.y), std::min(b.start.y, b.end.y));
    const float maxY = std::min(std::max(a.start.y, a.end.y), std::max(b.start.y, b.end.y));
    point = {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
    return std::max(std::max(maxX - minX, 0.0f), std::max(maxY - minY, 0.0f));
}

bool SurfaceUtility::Intersect(const Line2& a, const Line2& b) {
    const int o1 = Orientation(a.start, a.end, b.start);
    const int o2 = Orientation(a.start, a.end, b.end);
    const int o3 = Orientation(b.start, b.end, a.start);
    const int o4 = Orientation(b.start, b.end, a.end);
    // Each segment's ends lie on different sides of the other's line. The collinear cases below
    // catch ends that merely touch.
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && IsOnSegment(a.start, b.start, a.end)) ||
           (o2 == 0 && IsOnSegment(a.start, b.end, a.end)) ||
           (o3 == 0 && IsOnSegment(b.start, a.start, b.end)) ||
           (o4 == 0 && IsOnSegment(b.start, a.end, b.end));
}

Vector2 SurfaceUtility::ClosestPointOnSegment(const Line2& segment, Vector2 p) {
    const Vector2 d = segment.Size();
    const float lengthSquared = d.SqrMagnitude();
    if (lengthSquared == 0.0f) return segment.start;
    // Clamping the projection keeps the result between the ends: a point beyond the end gives t =
    // 1.
    const float t = std::clamp(Vector2::Dot(p - segment.start, d) / lengthSquared, 0.0f, 1.0f);
    return segment.start + d * t;
}

float SurfaceUtility::PointSegmentDistance(const Line2& segment, Vector2 p) {
    return Vector2::Distance(p, ClosestPointOnSegment(segment, p));
}

float SurfaceUtility::SegmentDistance(const Line2& a, const Line2& b) {
    // For segments that do not cross, the shortest distance always involves an end point, so four
    // checks are enough.
    return std::min({PointSegmentDistance(b, a.start), PointSegmentDistance(b, a.end),
                     PointSegmentDistance(a, b.start), PointSegmentDistance(a, b.end)});
}

}  // namespace Tavo
