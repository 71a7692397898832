/*
 * Adds surfaces one at a time to an envelope of pieces that runs left to right and holds what
 * faces the flow so far. Exposed sorts its own copy first, because the sweep counts on each edge
 * ending no further left than those before it. Each edge then rebuilds the pieces it reaches,
 * right to left: Compare decides who is in front, and PushLeft cuts and joins the results.
 */
#pragma once
#include "src/world/aero/DragSurface.h"

#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tavo::testing {

// The exposure sweep written plainly, to hold the game's own against: the surfaces themselves Shell sorted
// by end x (gap halved from half the count), and every piece the edge reaches rebuilt for every edge.
class PlainExposureSweep {
public:
    using DragSurface = World::Drag::DragSurface;

    static std::vector<DragSurface> Exposed(std::vector<DragSurface> surfaces) {
        std::vector<DragSurface> out;
        if (surfaces.empty()) return out;
        Sort(surfaces);
        std::vector<Piece> envelope = {{surfaces.front(), 0}};
        for (std::size_t ci = 1; ci < surfaces.size(); ++ci) {
            const DragSurface& c = surfaces[ci];
            const Line2& cl = c.line;
            const int source = static_cast<int>(ci);
            std::vector<Piece> reversed;
            const float lastEnd = envelope.back().surface.line.end.x;
            // Only the newest edge can reach past the envelope's right end, so that stretch is its
            // own without a comparison.
            if (cl.end.x > lastEnd + kTolerance)
                PushLeft(reversed, c, source, std::max(lastEnd, cl.start.x), cl.end.x);
            // Pieces up to `stop` end at or before the edge's start, within the tolerance, and
            // stay untouched.
            int stop = static_cast<int>(envelope.size()) - 1;
            while (stop >= 0 && !(cl.start.x > At(envelope, stop).surface.line.end.x - kTolerance)) --stop;
            for (int i = static_cast<int>(envelope.size()) - 1; i > stop; --i) {
                const Piece p = At(envelope, i);
                const Line2& pl = p.surface.line;
                const float ps = pl.start.x;
                const float pe = pl.end.x;
                const bool startsInside = cl.start.x >= ps + kTolerance;
                const float xs = startsInside ? cl.start.x : ps;
                const int atEnd = Compare(cl.GetYAtX(pe), pl.end.y);
                const int atStart = Compare(cl.GetYAtX(xs), xs == ps ? pl.start.y : pl.GetYAtX(xs));
                // A level tie goes to the newer edge unless it starts inside the piece. Of two
                // identical edges, the later in sorted order therefore faces the flow.
                const auto owns = [&](int r) { return r > 0 || (r == 0 && !startsInside); };
                const bool ownsStart = owns(atStart);
                const bool ownsEnd = owns(atEnd);
                float split = pe;
                if (ownsStart != ownsEnd) {
                    engine::Vector2 crossing;
                    // Edges from (0,0) to (2,2) and from (0,2) to (2,0) split at x = 1. Without an
                    // intersection, the fallback gives the newer edge the whole stretch from xs to
                    // pe.
                    split = Line2::Intersect(cl, pl, crossing) ? std::clamp(crossing.x, xs, pe)
                                                               : (ownsStart ? pe : xs);
                }
                if (ownsEnd)
                    PushLeft(reversed, c, source, split, pe);
                else
                    PushLeft(reversed, p.surface, p.source, split, pe);
                if (ownsStart)
                    PushLeft(reversed, c, source, xs, split);
                else
                    PushLeft(reversed, p.surface, p.source, xs, split);
                // The piece keeps what lies left of the edge's start, and there is no gap further
                // left for the edge to fill.
                if (startsInside) {
                    PushLeft(reversed, p.surface, p.source, ps, xs);
                    continue;
                }
                const float previousEnd =
                    i > 0 ? At(envelope, i - 1).surface.line.end.x : -std::numeric_limits<float>::infinity();
                // The gap runs from the previous piece's end, or from the edge's start if that is
                // further right. An edge from -1 to 4 fills 1 to 2 between pieces 0 to 1 and 2 to
                // 3 even where it lies behind them.
                const float gapStart = std::max(previousEnd, cl.start.x);
                if (gapStart < ps &&
                    (ownsStart || (ps - gapStart > kTolerance && cl.start.x < ps - kTolerance)))
                    PushLeft(reversed, c, source, gapStart, ps);
            }
            envelope.resize(static_cast<std::size_t>(stop + 1));
            // The pieces were collected right to left, so they are appended in reverse.
            envelope.insert(envelope.end(), reversed.rbegin(), reversed.rend());
        }
        for (const Piece& piece : envelope) out.push_back(piece.surface);
        return out;
    }

    static void Sort(std::vector<DragSurface>& surfaces) {
        const int n = static_cast<int>(surfaces.size());
        // Seven surfaces use gaps 3 and 1; none or one gives gap 0 and no pass.
        for (int a = n;; a /= 2) {
            const int gap = a / 2;
            for (int i = gap; gap > 0 && i < n; ++i) {
                DragSurface moving = surfaces[static_cast<std::size_t>(i)];
                int j = i;
                // The strict comparison never shifts an equal end, but passes with a wider gap can
                // still carry equal ends past each other.
                for (; j >= gap && surfaces[static_cast<std::size_t>(j - gap)].line.end.x > moving.line.end.x;
                     j -= gap)
                    surfaces[static_cast<std::size_t>(j)] = surfaces[static_cast<std::size_t>(j - gap)];
                surfaces[static_cast<std::size_t>(j)] = moving;
            }
            if (a < 4) break;
        }
    }

private:
    static constexpr float kTolerance = 0.001f;

    struct Piece {
        DragSurface surface;
        // The edge's index in sorted order, which tells pieces of one edge from those of another
        // with the same module.
        int source;
    };

    static const Piece& At(const std::vector<Piece>& pieces, int i) {
        return pieces[static_cast<std::size_t>(i)];
    }

    // 1 in front, 0 level, -1 behind.
    static int Compare(float front, float back) {
        const float difference = front - back;
        if (std::abs(difference) <= kTolerance) return 0;
        return difference > 0 ? 1 : -1;
    }

    static Line2 Stretch(const Line2& line, float x0, float x1) {
        // Original end points are reused exactly where x matches, so an uncut edge picks up no
        // rounding.
        const engine::Vector2 a = x0 == line.start.x ? line.start
                                  : x0 == line.end.x ? line.end
                                                     : line.ClampedPointAtX(x0);
        const engine::Vector2 b = x1 == line.end.x     ? line.end
                                  : x1 == line.start.x ? line.start
                                                       : line.ClampedPointAtX(x1);
        return {a, b};
    }

    static void PushLeft(std::vector<Piece>& reversed, const DragSurface& surface, int source, float x0,
                         float x1) {
        const Line2 line = Stretch(surface.line, x0, x1);
        // Written as a negation so that NaN ends are dropped along with empty pieces.
        if (!(line.end.x > line.start.x)) return;
        // Touching pieces of the same edge become one by moving the start left, which relies on
        // pushes arriving right to left.
        if (!reversed.empty() && reversed.back().source == source &&
            reversed.back().surface.line.start.x == line.end.x) {
            reversed.back().surface.line.start = line.start;
            return;
        }
        reversed.push_back({DragSurface(surface.heatModule, surface.valid, line), source});
    }
};

}  // namespace Tavo::testing
