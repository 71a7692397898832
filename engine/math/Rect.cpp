/*
 * Point and overlap tests that first order the two edges on each axis into a low-to-high span, so
 * negative sizes need no special case later.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {

struct Span {
    float lo;
    float hi;
};

// An inverted rect still covers the space between its two edges.
Span Ordered(float edgeA, float edgeB) {
    // With x = 5 and width = -3 the edges 5 and 2 become the span 2 to 5.
    return edgeA <= edgeB ? Span{edgeA, edgeB} : Span{edgeB, edgeA};
}

}  // namespace

bool Rect::Contains(Vector2 p) const {
    const Span sx = Ordered(xMin(), xMax());
    const Span sy = Ordered(yMin(), yMax());
    return p.x >= sx.lo && p.x < sx.hi && p.y >= sy.lo && p.y < sy.hi;
}

bool Rect::Overlaps(Rect other) const {
    const Span ax = Ordered(xMin(), xMax());
    const Span ay = Ordered(yMin(), yMax());
    const Span bx = Ordered(other.xMin(), other.xMax());
    const Span by = Ordered(other.yMin(), other.yMax());
    return bx.hi > ax.lo && bx.lo < ax.hi && by.hi > ay.lo && by.lo < ay.hi;
}

}  // namespace engine
