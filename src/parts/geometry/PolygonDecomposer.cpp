/*
 * Cuts an outline into convex pieces by recursion. Decompose hands the points to ConvexPartition,
 * which makes them counter-clockwise, finds the first reflex corner, cuts from it to another
 * corner or to a new point, and treats both halves the same way. A piece without reflex corners
 * loses its nearly straight corners and is returned. The left and right tests take their meaning
 * from the winding, so it has to be set before any of them run.
 */
#include "src/parts/geometry/PolygonDecomposer.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace Tavo {

using engine::Vector2;

namespace {

// An exact-zero test in effect: only lines that are truly parallel count as parallel.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
// Pieces keep corners whose turn is above this (twice the triangle's area).
constexpr float kSimplifyTolerance = 1e-5f;

// Treats the corners as a ring, so callers can pass i - 1 or j + 1 unchecked. The list must not be
// empty, since the index is taken modulo its size.
Vector2 At(const Vertices& v, int i) {
    return v[PolygonDecomposer::WrapIndex(i, static_cast<int>(v.size()))];
}

bool Left(Vector2 a, Vector2 b, Vector2 c) {
    return PolygonDecomposer::Area(a, b, c) > 0.0f;
}
bool LeftOn(Vector2 a, Vector2 b, Vector2 c) {
    return PolygonDecomposer::Area(a, b, c) >= 0.0f;
}
bool Right(Vector2 a, Vector2 b, Vector2 c) {
    return PolygonDecomposer::Area(a, b, c) < 0.0f;
}
bool RightOn(Vector2 a, Vector2 b, Vector2 c) {
    return PolygonDecomposer::Area(a, b, c) <= 0.0f;
}

// In a counter-clockwise outline a right turn means an inner angle above 180 degrees. A straight
// corner has area 0 and does not count, so no cut starts there.
bool Reflex(const Vertices& v, int i) {
    return Right(At(v, i - 1), At(v, i), At(v, i + 1));
}

float SquareDistance(Vector2 a, Vector2 b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

bool SameCoordinates(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// The nearest crossing found so far on one side of the reflex corner; ties keep the first one.
struct Nearest {
    double distance = std::numeric_limits<double>::max();
    int index = 0;
    Vector2 point;

    void Offer(Vector2 candidate, int candidateIndex, float squareDistance) {
        if (static_cast<double>(squareDistance) < distance) {
            distance = squareDistance;
            index = candidateIndex;
            point = candidate;
        }
    }
};

}  // namespace

// Self-crossing outlines (from custom packs) can make a split hand back a piece as large as its parent;
// a branch deeper than any simple outline needs keeps its piece whole instead.
struct PolygonDecomposer::Guard {
    int maxDepth;
    std::size_t pointCount;
    bool warned = false;
};

std::vector<ConvexPolygon> PolygonDecomposer::Decompose(std::span<const Vector2> points) {
    Vertices vertices(points);
    std::vector<ConvexPolygon> pieces;
    for (Vertices& piece : ConvexPartition(vertices)) pieces.emplace_back(piece.points());
    return pieces;
}

std::vector<Vertices> PolygonDecomposer::ConvexPartition(Vertices& vertices) {
    // One guard serves all branches, so an outline warns at most once. With 6 points, a branch
    // stops cutting beyond depth 12.
    Guard guard{2 * static_cast<int>(vertices.size()), vertices.size()};
    return ConvexPartition(vertices, 0, guard);
}

std::vector<Vertices> PolygonDecomposer::ConvexPartition(Vertices& vertices, int depth, Guard& guard) {
    vertices.ForceCounterClockWise();
    const int n = static_cast<int>(vertices.size());
    if (n < 3) return {};

    int i = 0;
    while (i < n && !Reflex(vertices, i)) ++i;
    if (i == n || depth > guard.maxDepth) {
        if (i < n && !guard.warned) {
            guard.warned = true;
            engine::Log::Warning(
                "An outline of " + std::to_string(guard.pointCount) +
                " points could not be split into convex pieces; a concave piece is kept whole");
        }
        std::vector<Vertices> whole;
        whole.push_back(CollinearSimplify(vertices, kSimplifyTolerance));
        return whole;
    }

    const Vector2 before = At(vertices, i - 1);
    const Vector2 corner = At(vertices, i);
    const Vector2 after = At(vertices, i + 1);
    Nearest lower;
    Nearest upper;
    for (int j = 0; j < n; ++j) {
        if (j == WrapIndex(i - 1, n) || j == i || j == WrapIndex(i + 1, n)) continue;
        const Vector2 here = At(vertices, j);
        const Vector2 previous = At(vertices, j - 1);
        const Vector2 next = At(vertices, j + 1);

        // Extension of the edge into the corner, beyond the corner.
        const float s = Area(before, corner, here);
        const float w = Area(before, corner, previous);
        if (s == 0.0f || w == 0.0f) {
            lower.Offer(here, j - 1, SquareDistance(here, corner));
            lower.Offer(previous, j, SquareDistance(previous, corner));
        } else if (s > 0.0f && w < 0.0f) {
            // The edge passes from the right of the line to its left. The line runs both ways, so
            // the Right test keeps only crossings beyond the corner.
            const Vector2 p = LineIntersect(before, corner, here, previous);
            if (Right(after, corner, p)) lower.Offer(p, j, SquareDistance(corner, p));
        }

        // Extension of the edge out of the corner, backwards beyond the corner.
        const float y = Area(after, corner, here);
        const float z = Area(after, corner, next);
        if (y == 0.0f || z == 0.0f) {
            upper.Offer(next, j + 1, SquareDistance(next, corner));
            upper.Offer(here, j, SquareDistance(here, corner));
        } else if (y < 0.0f && z > 0.0f) {
            const Vector2 p = LineIntersect(after, corner, here, next);
            if (Left(before, corner, p)) upper.Offer(p, j, SquareDistance(corner, p));
        }
    }

    Vertices first;
    Vertices second;
    if (lower.index == (upper.index + 1) % n) {
        // No corner lies between the two crossings: cut to their midpoint.
        const Vector2 mid = (lower.point + upper.point) / 2.0f;
        // Each half gets corner i and the midpoint, so the two share the cut as an edge and the
        // midpoint is a new corner of both.
        first = Copy(i, upper.index, vertices);
        first.Add(mid);
        second = Copy(lower.index, i, vertices);
        second.Add(mid);
    } else {
        // Unwraps the range so that it can run past the end of the list: with n = 6, lower 5 and
        // upper 1, upperIndex becomes 7 and corners 5, 0 and 1 are tried.
        int upperIndex = upper.index;
        while (upperIndex < lower.index) upperIndex += n;
        int best = lower.index;
        double bestScore = 0.0;
        // For the L shape (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) the reflex corner is 3. Its
        // edge extensions hit (0,1) and (1,0), both stored with index 0, so only corner 0 is
        // tried. It is visible and the cut gives two quadrilaterals: corners 3, 4, 5, 0 and
        // corners 0, 1, 2, 3. If no corner is visible, best stays at lower.index.
        for (int j = lower.index; j <= upperIndex; ++j) {
            if (!CanSee(i, j, vertices)) continue;
            // Prefer corners that also resolve a reflex corner of their own, then the nearer ones.
            double base = 1.0;
            if (Reflex(vertices, j))
                base = RightOn(At(vertices, j - 1), At(vertices, j), corner) &&
                               LeftOn(At(vertices, j + 1), At(vertices, j), corner)
                           ? 3.0
                           : 2.0;
            // The distance term is at most 1, so it only ranks corners with the same base: at
            // squared distance 1, base 2 scores 2.5 and base 1 scores 1.5.
            const double score = base + 1.0f / (SquareDistance(corner, At(vertices, j)) + 1.0f);
            if (score > bestScore) {
                best = j;
                bestScore = score;
            }
        }
        first = Copy(i, best, vertices);
        second = Copy(best, i, vertices);
    }

    const bool firstFirst = first.size() < second.size();
    std::vector<Vertices> result = ConvexPartition(firstFirst ? first : second, depth + 1, guard);
    std::vector<Vertices> rest = ConvexPartition(firstFirst ? second : first, depth + 1, guard);
    for (Vertices& piece : rest) result.push_back(std::move(piece));
    return result;
}

// Both ends are included, so the two halves of a cut each keep its end corners. With n = 6,
// Copy(3, 0) raises j to 6 and takes corners 3, 4, 5, 0.
Vertices PolygonDecomposer::Copy(int i, int j, const Vertices& vertices) {
    const int n = static_cast<int>(vertices.size());
    while (j < i) j += n;
    Vertices result(static_cast<std::size_t>(j - i + 1));
    for (int k = i; k <= j; ++k) result.Add(At(vertices, k));
    return result;
}

// Solves a*x + b*y = c for two endless lines. Parallel lines give (0, 0), which cannot be told
// from a real crossing there; ConvexPartition calls this only for an edge with ends strictly on
// opposite sides of the line, which cannot be parallel to it.
Vector2 PolygonDecomposer::LineIntersect(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2) {
    const float a1 = p2.y - p1.y;
    const float b1 = p1.x - p2.x;
    const float c1 = a1 * p1.x + b1 * p1.y;
    const float a2 = q2.y - q1.y;
    const float b2 = q1.x - q2.x;
    const float c2 = a2 * q1.x + b2 * q1.y;
    const float det = a1 * b2 - a2 * b1;
    if (std::fabs(det) <= kEpsilon) return {0.0f, 0.0f};
    return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

PolygonDecomposer::Crossing PolygonDecomposer::SegmentIntersect(Vector2 p1, Vector2 p2, Vector2 p3,
                                                                Vector2 p4, bool firstIsSegment,
                                                                bool secondIsSegment) {
    const float denom = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    if (denom >= -kEpsilon && denom <= kEpsilon) return {};
    // ua and ub are the fractions along the first and second line where they cross; 0 to 1 lies
    // within the segment. Both being 0 means the lines start at the same point, which is not
    // counted as a crossing.
    const float ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / denom;
    if (firstIsSegment && (ua < 0.0f || ua > 1.0f)) return {};
    const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / denom;
    if (secondIsSegment && (ub < 0.0f || ub > 1.0f)) return {};
    if (ua == 0.0f && ub == 0.0f) return {};
    return {true, p1 + ua * (p2 - p1)};
}

bool PolygonDecomposer::CanSee(int i, int j, const Vertices& vertices) {
    // Tells whether the way to the target leaves the outline right at the corner. At a convex
    // corner, being on the outer side of either edge is enough; at a reflex one the outside is the
    // narrow wedge, so both must hold. Targets in line with an edge count as outer.
    const auto hiddenFrom = [&](int from, int to) {
        const Vector2 corner = At(vertices, from);
        const Vector2 target = At(vertices, to);
        if (Reflex(vertices, from))
            return LeftOn(corner, At(vertices, from - 1), target) &&
                   RightOn(corner, At(vertices, from + 1), target);
        return RightOn(corner, At(vertices, from + 1), target) ||
               LeftOn(corner, At(vertices, from - 1), target);
    };
    if (hiddenFrom(i, j) || hiddenFrom(j, i)) return false;

    const Vector2 a = At(vertices, i);
    const Vector2 b = At(vertices, j);
    const int n = static_cast<int>(vertices.size());
    for (int k = 0; k < n; ++k) {
        const Vector2 p = At(vertices, k);
        const Vector2 q = At(vertices, k + 1);
        // Edges at either end of the cut touch it by construction.
        if (SameCoordinates(p, a) || SameCoordinates(q, a) || SameCoordinates(p, b) || SameCoordinates(q, b))
            continue;
        if (SegmentIntersect(a, b, p, q, true, true).found) return false;
    }
    return true;
}

Vertices PolygonDecomposer::CollinearSimplify(const Vertices& vertices, float tolerance) {
    // A triangle is returned as it is, so it cannot lose a corner here. In larger pieces each
    // corner is judged against its original neighbours, even if those are dropped too.
    if (vertices.size() < 4) return vertices;
    Vertices result(vertices.size());
    const int n = static_cast<int>(vertices.size());
    for (int k = 0; k < n; ++k)
        if (!Collinear(At(vertices, k - 1), At(vertices, k), At(vertices, k + 1), tolerance))
            result.Add(At(vertices, k));
    return result;
}

float PolygonDecomposer::Area(Vector2 a, Vector2 b, Vector2 c) {
    // Twice the signed area, positive when c lies left of the line from a to b: (0,0), (1,0),
    // (0,1) gives 1.
    return a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y);
}

bool PolygonDecomposer::Collinear(Vector2 a, Vector2 b, Vector2 c, float tolerance) {
    return std::fabs(Area(a, b, c)) <= tolerance;
}

bool PolygonDecomposer::FloatEquals(float a, float b) {
    return std::fabs(a - b) <= kEpsilon;
}

int PolygonDecomposer::WrapIndex(int i, int n) {
    // The remainder takes the sign of i in C++, so -1 with n = 6 gives -1 and is moved up to 5.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

}  // namespace Tavo
