#pragma once
#include "src/foundation/util/Line2.h"

#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace Tavo {

class Part;
class SurfaceData;

// The contact rule for surfaces: two segments touch when they are nearly parallel, lie close together (or
// cross) and share enough length. Each overload yields the overlap length and its centre.
class SurfaceUtility {
public:
    static constexpr float kMinOverlap = 0.05f;
    static constexpr float kMaxDistance = 0.05f;
    static constexpr float kMaxAngleDegrees = 5.0f;

    static bool SurfacesConnect(const Line2& a, const Line2& b, float& overlap, engine::Vector2& point);
    // The first touching pair (a's segments outside, b's inside) ends the search.
    static bool SurfacesConnect(std::span<const Line2> a, std::span<const Line2> b, float& overlap,
                                engine::Vector2& point);
    // The world segments of all chains of both modules.
    static bool SurfacesConnect(const SurfaceData& a, const SurfaceData& b, float& overlap,
                                engine::Vector2& point);
    // The part's world attachment segments against the segments.
    static bool SurfacesConnect(Part& part, std::span<const Line2> segments, float& overlap,
                                engine::Vector2& point);
    static bool SurfacesConnect(Part& part, const SurfaceData& module, float& overlap,
                                engine::Vector2& point);

    // The larger of the common x and common y extents of the two segments; `point` is the centre of the
    // common box.
    static float GetOverlap(const Line2& a, const Line2& b, engine::Vector2& point);
    // The segments cross or touch.
    static bool Intersect(const Line2& a, const Line2& b);
    // The point of the segment nearest to p; the start for a segment of no length.
    static engine::Vector2 ClosestPointOnSegment(const Line2& segment, engine::Vector2 p);
    static float PointSegmentDistance(const Line2& segment, engine::Vector2 p);
    static float SegmentDistance(const Line2& a, const Line2& b);

    // All segments of every chain of the module, in world space.
    static std::vector<Line2> GetSegmentsWorld(const SurfaceData& module);
};

}  // namespace Tavo
