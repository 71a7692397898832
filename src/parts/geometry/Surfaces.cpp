/*
 * Turns a chain of local points into world-space segments through the transform that owns it.
 */
#include "src/parts/geometry/Surfaces.h"

#include "engine/core/Transform.h"

namespace Tavo {

Surfaces::Surfaces(std::vector<engine::Vector2> chainPoints, engine::Transform* chainOwner, bool chainLoop)
    : points(std::move(chainPoints)), owner(chainOwner), loop(chainLoop) {}

engine::Vector2 Surfaces::ToWorld(engine::Vector2 point) const {
    // Looked up on each call, so the segments follow the owner as it moves.
    const engine::Transform* t = owner.Get();
    if (!t) return point;
    return t->TransformPoint({point.x, point.y, 0.0f}).XY();
}

std::vector<Line2> Surfaces::GetSurfacesWorld() const {
    std::vector<Line2> out;
    if (points.size() < 2) return out;
    out.reserve(points.size());
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        out.emplace_back(ToWorld(points[i]), ToWorld(points[i + 1]));
    // Three looped points give three segments, the last running from the third point back to the
    // first.
    if (loop) out.emplace_back(ToWorld(points.back()), ToWorld(points.front()));
    return out;
}

}  // namespace Tavo
