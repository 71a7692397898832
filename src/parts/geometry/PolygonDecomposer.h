#pragma once
#include "src/parts/geometry/ConvexPolygon.h"
#include "src/parts/geometry/Vertices.h"

#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace Tavo {

// Splits a part outline into convex pieces, once when the outline is made: recursive splitting at the
// first reflex corner, towards the nearest crossing of its edge extensions or the best visible corner
// between them (Bayazit's decomposition). Comparisons are exact; ties go to the first candidate found,
// so the same outline always gives the same pieces in the same order.
class PolygonDecomposer {
public:
    struct Crossing {
        bool found = false;
        engine::Vector2 point;
    };

    // The caller's points are copied, never changed. Fewer than 3 points give no pieces.
    static std::vector<ConvexPolygon> Decompose(std::span<const engine::Vector2> points);
    // Makes `vertices` counter-clockwise in place, then splits it.
    static std::vector<Vertices> ConvexPartition(Vertices& vertices);

    // The vertices from index i through j, both included, going forward and wrapping.
    static Vertices Copy(int i, int j, const Vertices& vertices);
    // Where the infinite lines p1p2 and q1q2 cross; (0, 0) when they are parallel.
    static engine::Vector2 LineIntersect(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 q1,
                                         engine::Vector2 q2);
    // Crossing of p1p2 and p3p4, each bounded to its segment when asked. Parallel lines and a crossing
    // at p1 = p3 exactly do not count.
    static Crossing SegmentIntersect(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                     engine::Vector2 p4, bool firstIsSegment, bool secondIsSegment);
    // Whether corner j can be seen from corner i inside the outline.
    static bool CanSee(int i, int j, const Vertices& vertices);
    // Drops every vertex that lies on the line of its neighbours in the input, within `tolerance` of
    // twice the triangle's area. Lists of fewer than 4 points come back unchanged.
    static Vertices CollinearSimplify(const Vertices& vertices, float tolerance);

    // Twice the signed area of the triangle; positive when a, b, c turn counter-clockwise.
    static float Area(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
    static bool Collinear(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float tolerance);
    static bool InRange(float value, float min, float max) { return value >= min && value <= max; }
    static bool FloatEquals(float a, float b);
    // i wrapped into [0, n).
    static int WrapIndex(int i, int n);

private:
    struct Guard;
    static std::vector<Vertices> ConvexPartition(Vertices& vertices, int depth, Guard& guard);
};

}  // namespace Tavo
