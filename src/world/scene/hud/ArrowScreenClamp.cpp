/*
 * Shortens an arrow so that its end stays inside the safe area and stops before the touch targets
 * in its way. It keeps the direction and only ever reduces the length, by casting rays against
 * upright boxes taken from the rectangles' world corners. The origin, the offset and those corners
 * must therefore share one space.
 */
#include "src/world/scene/hud/ArrowScreenClamp.h"

#include "src/input/Pointcast.h"
#include "src/input/RaycastTarget.h"
#include "src/input/Raycastable.h"
#include "src/input/Touchable.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavo::World {

using engine::Vector2;

// A turned rectangle gets the upright box around it. A negative `grow` shrinks the box on each
// side.
ArrowScreenClamp::Box ArrowScreenClamp::WorldBox(const engine::RectTransform& rect, float grow) {
    const auto corners = rect.GetWorldCorners();
    Box box{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const engine::Vector3& corner : corners) {
        box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
        box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
    box.min = {box.min.x - grow, box.min.y - grow};
    box.max = {box.max.x + grow, box.max.y + grow};
    return box;
}

// Intersects the ray's spans within the box's x and y limits. From (0, 0) along (1, 0), a box from
// (100, -10) to (150, 10) gives 100. A start inside gives 0; a miss, or a box wholly behind, gives
// -1. The result is a distance only for a unit direction.
float ArrowScreenClamp::RayEnter(Vector2 from, Vector2 direction, const Box& box) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    const float p[2] = {from.x, from.y}, d[2] = {direction.x, direction.y};
    const float lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis's limits never crosses them: it misses if it starts outside,
        // else the other axis decides.
        if (d[axis] == 0.0f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return -1.0f;
            continue;
        }
        float t1 = (lo[axis] - p[axis]) / d[axis];
        float t2 = (hi[axis] - p[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    enter = std::max(enter, 0.0f);
    return leave >= enter ? enter : -1.0f;
}

Vector2 ArrowScreenClamp::Clamp(Vector2 origin, Vector2 offset, const engine::RectTransform& safeArea,
                                float margin) {
    float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Written as a negation so that a NaN length is caught along with zero, before the division.
    if (!(length > 0.0f) || !std::isfinite(length)) return origin;
    const Vector2 direction{offset.x / length, offset.y / length};

    // An end outside the safe area comes back to where the ray from it enters the area; an area lying
    // behind the origin leaves the arrow at the origin, not turned round.
    const Box area = WorldBox(safeArea, -margin);
    const Vector2 end{origin.x + offset.x, origin.y + offset.y};
    const float h = RayEnter(end, {-direction.x, -direction.y}, area);
    // With the origin at 0, an offset of 500 and the area's shrunken edge at 380, the ray back
    // from the end enters after 120 and leaves 380. An end already inside gives 0 and changes
    // nothing.
    if (h > 0.0f) length = std::max(length - h, 0.0f);

    auto stopBefore = [&](const RaycastTarget& target) {
        const engine::RectTransform* rect = target.GetRect();
        if (!rect) return;
        const float c = RayEnter(origin, direction, WorldBox(*rect, margin));
        // Taking the minimum makes the order of the targets irrelevant. An origin within a
        // target's grown box gives 0, which brings the arrow's end back to the origin.
        if (c >= 0.0f) length = std::min(length, c);
    };
    for (const Raycastable* target : Raycastable::raycastables)
        if (target) stopBefore(*target);
    // Touchables that are not raycast targets fail the cast and do not stop the arrow.
    for (Touchable* touchable : Pointcast::touchables)
        if (const auto* target = dynamic_cast<const RaycastTarget*>(touchable);
            target && !target->SkipRaycast())
            stopBefore(*target);
    return {origin.x + direction.x * length, origin.y + direction.y * length};
}

}  // namespace Tavo::World
