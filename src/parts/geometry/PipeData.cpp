/*
 * Turns cross-sections into a cut outline polygon and answers depth queries against them. Derived
 * modules build a PipeShape and pass it to SetPipe, which writes the cuts into it, stores it and
 * publishes the outline, with a reduced copy if asked. Raycast later reads the stored
 * cross-sections, not the polygon.
 */
#include "src/parts/geometry/PipeData.h"

#include "src/parts/geometry/QuadMapping.h"
#include "src/parts/geometry/SurfaceUtility.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tavo {

using engine::Vector2;

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float PointSegmentSquareDistance(Vector2 p, Vector2 a, Vector2 b) {
    return (p - SurfaceUtility::ClosestPointOnSegment(Line2(a, b), p)).SqrMagnitude();
}

// Keeps the point farthest from the chord first-last and repeats on both sides of it, by recursion
// on the left and by the loop on the right. Distances are squared, so the tolerance is a squared
// length too.
void ReduceRange(const std::vector<Vector2>& points, std::size_t first, std::size_t last, float tolerance,
                 std::vector<std::size_t>& kept) {
    while (first < last) {
        float largest = 0.0f;
        std::size_t farthest = first;
        for (std::size_t i = first; i < last; ++i) {
            const float distance = PointSegmentSquareDistance(points[i], points[first], points[last]);
            if (distance > largest) {
                largest = distance;
                farthest = i;
            }
        }
        // The zero test also guards progress: with no distance above 0, farthest is still first,
        // and under a negative tolerance the loop would never end.
        if (largest <= 0.0f || largest <= tolerance) return;
        kept.push_back(farthest);
        ReduceRange(points, first, farthest, tolerance, kept);
        first = farthest;
    }
}

}  // namespace

// Does not return; callers such as CopyPipe::Initialize use the checked pointer right after it.
void PipeData::Fail(std::string_view problem) const {
    throw std::runtime_error(std::string(TypeName()) + " on \"" + sceneObject()->name() +
                             "\": " + std::string(problem));
}

// The shape must not be null, and its cut values are overwritten here. A mismatched cut count
// throws before anything is stored, so the previous pipe and polygon stay in place.
void PipeData::SetPipe(std::shared_ptr<PipeShape> shape) {
    std::vector<PipePoint>& points = shape->points;
    const std::size_t n = points.size();
    if (advancedCut && advancedCutData.cuts.size() != 1 && advancedCutData.cuts.size() != n)
        Fail("advancedCutData has " + std::to_string(advancedCutData.cuts.size()) + " cuts for " +
             std::to_string(n) + " points; give one cut or one per point");
    // Maps the cut to fractions of the width: 0 keeps 0 to 1, 0.5 keeps 0.25 to 1, and -0.5 keeps
    // 0 to 0.75.
    const float left = (std::clamp(cut - 1.0f, -1.0f, 1.0f) + 1.0f) / 2.0f;
    const float right = (std::clamp(cut + 1.0f, -1.0f, 1.0f) + 1.0f) / 2.0f;
    std::vector<Vector2> outline(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        PipePoint& point = points[i];
        if (advancedCut) {
            const AdvancedCut::Cut& c = advancedCutData.cuts[advancedCutData.cuts.size() == 1 ? 0 : i];
            point.cutLeft = c.left;
            point.cutRight = c.right;
        } else {
            point.cutLeft = left;
            point.cutRight = right;
        }
        // Fractions 0 to 1 become positions -1 to 1 across the section, so 0.25 becomes -0.5.
        outline[i] = point.GetPoint(2.0f * point.cutLeft - 1.0f);
        // Right ends fill the array from the back, which makes one continuous loop: with n = 2,
        // left ends take slots 0 and 1, right ends slots 3 and 2.
        outline[2 * n - 1 - i] = point.GetPoint(2.0f * point.cutRight - 1.0f);
    }
    // Stored before SetPolygon, so code reached from that call that reads `pipe` finds the new
    // cross-sections.
    pipe = std::move(shape);
    if (reduceResolution && outline.size() > 4) {
        // The reduction has to read the outline before the next statement moves it away.
        std::vector<Vector2> reduced = ReducePoints(outline, kReduceTolerance);
        SetPolygon(std::make_shared<const Polygon>(std::move(outline)),
                   std::make_shared<const Polygon>(std::move(reduced)));
    } else {
        SetPolygon(std::make_shared<const Polygon>(std::move(outline)));
    }
}

std::vector<Vector2> PipeData::ReducePoints(const std::vector<Vector2>& points, float tolerance) {
    const std::size_t n = points.size();
    if (n < 3) return points;
    std::vector<std::size_t> kept{0, n - 1};
    // A closed outline repeats its first point at the end: measure the chords to the last distinct one.
    std::size_t last = n - 1;
    while (last > 0 && (points[last] - points[0]).SqrMagnitude() < Vector2::kEqualSqrDistance) --last;
    // The last distinct point is a corner of the outline too: keep it, or a closed outline loses it.
    kept.push_back(last);
    ReduceRange(points, 0, last, tolerance, kept);
    // Indices were added in the order of the splits, and last may equal n - 1; sorting restores
    // the outline order and lets unique drop repeats.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    std::vector<Vector2> out;
    out.reserve(kept.size());
    for (std::size_t index : kept) out.push_back(points[index]);
    return out;
}

// Finds the first slice between neighbouring cross-sections that contains the point, its border
// included. Before a pipe is set, or on a miss, it returns false with depth 0.
bool PipeData::Raycast(Vector2 point, float& depth) {
    if (pipe) {
        const std::vector<PipePoint>& points = pipe->points;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const PipePoint& below = points[i - 1];
            const PipePoint& above = points[i];
            const Vector2 aboveLeft = above.GetPoint(-1.0f);
            const Vector2 belowLeft = below.GetPoint(-1.0f);
            const Vector2 belowRight = below.GetPoint(1.0f);
            const Vector2 aboveRight = above.GetPoint(1.0f);
            const Polygon slice({aboveLeft, belowLeft, belowRight, aboveRight});
            // A slice without convex pieces is skipped, since front() needs at least one.
            if (slice.convexPolygons().empty() ||
                slice.convexPolygons().front().GetSignedDistance(point) > 0.0f)
                continue;
            const Vector2 uv =
                QuadMapping::InverseBilinear(aboveLeft, aboveRight, belowRight, belowLeft, point);
            const float halfAbove = above.width.x / 2.0f;
            const float halfBelow = below.width.x / 2.0f;
            // Blends the half widths by height: uv.y = 1 gives the upper one, 0 the lower.
            const float h = halfAbove + (halfBelow - halfAbove) * Clamp01(1.0f - uv.y);
            // The depth is greatest halfway across and falls to BaseDepth() at both sides. With uv
            // = (0.25, 0.5) and half widths 1 above and 2 below, h is 1.5 and the factor 0.5, so
            // 0.75 * depthMultiplier is added.
            depth = BaseDepth() + depthMultiplier * Clamp01(2.0f * std::min(uv.x, 1.0f - uv.x)) * h;
            return true;
        }
    }
    depth = 0.0f;
    return false;
}

}  // namespace Tavo
