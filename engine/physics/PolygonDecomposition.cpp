/*
 * Turns an outline into convex pieces in stages, each relying on the one before. Cleaning leaves
 * corners that really turn, the signed area then decides whether the order is reversed to
 * counter-clockwise, and only after that do the tests for ears and convexity read a positive cross
 * product as a left turn. Until the last step pieces are lists of indexes into the cleaned
 * outline, so a shared edge is found by comparing integers instead of coordinates. Nothing is kept
 * between calls.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Corners whose turn has a sine below this are treated as straight.
constexpr float kStraightSine = 1e-5f;

// Twice the signed area of triangle o, a, b, positive when the path turns left: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops repeated points, straight-run points and zero-width spikes, until none is left.
std::vector<Vector2> Clean(std::span<const Vector2> outline) {
    std::vector<Vector2> points(outline.begin(), outline.end());
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        // After an erase `i` stays put, since the next point has moved into its place. The corner
        // before it has a new neighbour too, which is why another full pass follows any removal.
        for (size_t i = 0; i < points.size() && points.size() >= 3;) {
            const size_t n = points.size();
            const Vector2 prev = points[(i + n - 1) % n];
            const Vector2 cur = points[i];
            const Vector2 next = points[(i + 1) % n];
            const float turn = Cross(prev, cur, next);
            const float lengths = (cur - prev).Magnitude() * (next - cur).Magnitude();
            // The cross product is both lengths times the sine of the turn, so the test does not
            // depend on the outline's scale. A repeated point gives 0 <= 0 and goes; `<` would
            // keep it.
            if (std::fabs(turn) <= kStraightSine * lengths) {
                points.erase(points.begin() + static_cast<long>(i));
                removed = true;
            } else {
                ++i;
            }
        }
    }
    if (points.size() < 3) points.clear();
    return points;
}

// Inclusive: a point on an edge counts, so an ear never swallows a vertex that touches its diagonal.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

using Piece = std::vector<int>;  // indexes into the cleaned outline, counter-clockwise

// Each round cuts one corner from the ring, so n points give at most n - 2 triangles. Expects a
// counter-clockwise outline of at least three points.
std::vector<Piece> Triangulate(const std::vector<Vector2>& p) {
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<Piece> triangles;
    auto corner = [&](size_t k) {
        const size_t m = ring.size();
        return std::array<int, 3>{ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]};
    };
    while (ring.size() > 3) {
        const size_t m = ring.size();
        size_t ear = m;
        for (size_t k = 0; k < m && ear == m; ++k) {
            const auto [i0, i1, i2] = corner(k);
            // Reflex and straight corners cannot be ears.
            if (Cross(p[i0], p[i1], p[i2]) <= 0.0f) continue;
            bool blocked = false;
            for (int j : ring) {
                if (j == i0 || j == i1 || j == i2) continue;
                if (InTriangle(p[j], p[i0], p[i1], p[i2])) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked) ear = k;
        }
        if (ear == m) {
            // Rounding (or a crossing outline) left no clean ear: cut the sharpest convex corner so the
            // loop still ends.
            ear = 0;
            float best = -std::numeric_limits<float>::infinity();
            for (size_t k = 0; k < m; ++k) {
                const auto [i0, i1, i2] = corner(k);
                const float turn = Cross(p[i0], p[i1], p[i2]);
                if (turn > best) {
                    best = turn;
                    ear = k;
                }
            }
        }
        const auto [i0, i1, i2] = corner(ear);
        // A forced cut may have no positive area; its corner still leaves the ring, but no
        // triangle is stored.
        if (Cross(p[i0], p[i1], p[i2]) > 0.0f) triangles.push_back({i0, i1, i2});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0.0f) triangles.push_back(ring);
    return triangles;
}

// Checks only the turn at each corner; a straight corner passes, so merging may leave one.
bool IsConvex(const std::vector<Vector2>& p, const Piece& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]) < 0.0f) return false;
    return true;
}

// Joins `a` and `b` across their shared edge when the union is convex and small enough.
bool TryMerge(const std::vector<Vector2>& p, const Piece& a, const Piece& b, size_t maxCorners,
              Piece& merged) {
    // The two ends of the shared edge are counted in both pieces: two triangles make 3 + 3 - 2 = 4
    // corners.
    if (a.size() + b.size() - 2 > maxCorners) return false;
    const size_t na = a.size(), nb = b.size();
    for (size_t ea = 0; ea < na; ++ea) {
        const int u = a[ea], v = a[(ea + 1) % na];
        for (size_t eb = 0; eb < nb; ++eb) {
            // Both pieces run counter-clockwise, so the shared edge appears in opposite
            // directions. For {0,1,2} and {0,2,3} it is 2 to 0 in the first and 0 to 2 in the
            // second, and the union becomes {0,1,2,3}.
            if (b[eb] != v || b[(eb + 1) % nb] != u) continue;
            merged.clear();
            for (size_t k = 1; k <= na; ++k) merged.push_back(a[(ea + k) % na]);  // v .. u
            for (size_t k = 2; k < nb; ++k) merged.push_back(b[(eb + k) % nb]);   // after u .. before v
            return IsConvex(p, merged);
        }
    }
    return false;
}

}  // namespace

float PolygonDecomposition::SignedArea(std::span<const Vector2> outline) {
    if (outline.size() < 3) return 0.0f;
    // Relative to the first point: keeps outlines far from the origin accurate.
    const Vector2 o = outline[0];
    float twice = 0.0f;
    // Sums a fan of triangles; those outside a concave outline count negative and cancel. A unit
    // square gives 1 + 1, halved to 1.
    for (size_t i = 1; i + 1 < outline.size(); ++i) twice += Cross(o, outline[i], outline[i + 1]);
    return twice * 0.5f;
}

void PolygonDecomposition::Decompose(std::span<const Vector2> outline, int maxCorners,
                                     std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    std::vector<Vector2> p = Clean(outline);
    if (p.empty()) return;
    const float area = SignedArea(p);
    // Written as a negated `>` so that a NaN area is turned away as well.
    if (!(std::fabs(area) > 0.0f)) return;
    if (area < 0.0f) std::reverse(p.begin(), p.end());

    std::vector<Piece> parts = Triangulate(p);
    // Raised to 3 before the cast, as a negative value would become a huge unsigned limit.
    const size_t limit = static_cast<size_t>(std::max(maxCorners, 3));
    Piece merged;
    // A grown piece may now fit one that was refused earlier, so passes repeat until one merges
    // nothing.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                if (TryMerge(p, parts[i], parts[j], limit, merged)) {
                    parts[i].swap(merged);
                    parts.erase(parts.begin() + static_cast<long>(j));
                    again = true;
                    // The erase moved the next piece into slot j, and this cancels the loop's
                    // increment so it is not skipped. j is at least 1 here, so it cannot wrap.
                    --j;
                }
    }
    pieces.reserve(parts.size());
    for (const Piece& part : parts) {
        std::vector<Vector2>& out = pieces.emplace_back();
        out.reserve(part.size());
        for (int index : part) out.push_back(p[static_cast<size_t>(index)]);
    }
}

}  // namespace engine
